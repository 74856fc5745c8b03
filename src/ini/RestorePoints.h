#pragma once

#include "ini/FileSave.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ini {

// Restore points: the old content of every file one save command changed, kept in the
// program's settings folder, so that a later command can put it back. A point is one file
// in the folder "Herstelpunten" that grows by one record per file saved, each on disk
// BEFORE that file is touched (see AppendOnlyFile): a file whose old content could not be
// kept is not saved at all, and a crash in the middle of "all profiles" leaves a point of
// every file that may have changed. A record holds the file's path, its old content and a
// SHA-256 of the content the save is to write, so that a restore touches only what holds
// this program's own content.

// The points kept: the newest this many, all of them together within kMaxRestorePointBytes;
// the oldest go first. A point that alone would not fit is not made.
constexpr int kMaxRestorePoints = 20;
constexpr qint64 kMaxRestorePointBytes = qint64(50) << 20;

// Whether a point may be made: asked before a save command begins.
struct PointRoom {
    enum Verdict {
        Fits,
        TooLarge,    // more than kMaxRestorePointBytes on its own
        DiskTooFull, // the settings disk would keep less than its margin free
    };
    Verdict verdict = Fits;
    qint64 bytes = 0;     // what the point would take
    qint64 available = 0; // TooLarge: the bound; DiskTooFull: what the disk can spare
};

// The restore point of one save command. Nothing is written until the first file is added,
// so that a command that saved nothing leaves no point.
class RestorePointWriter {
public:
    // A point of the command that started at `time` and saves into the profiles of
    // `genarboFolder`, kept in `settingsFolder`.
    RestorePointWriter(const QString& settingsFolder, QString genarboFolder,
                       QDateTime time = QDateTime::currentDateTime());
    ~RestorePointWriter();
    RestorePointWriter(const RestorePointWriter&) = delete;
    RestorePointWriter& operator=(const RestorePointWriter&) = delete;

    // The bytes a point of these files would take, as large as they are now.
    static qint64 bytesFor(const QStringList& files);
    // Whether a point of `bytes` fits the bound and leaves the settings disk enough room:
    // what is refused here is refused before anything is written.
    PointRoom room(qint64 bytes) const;

    // Keeps the content of `path` that a save is about to replace (`change.oldContent`) with
    // the sum of what it is to write (`change.newContent`), on disk before it returns, and
    // then drops the oldest points beyond the bounds. Called before the file is touched;
    // throws ENotInRestorePoint when the record cannot be kept (a full disk, a file size
    // limit, the point beyond its bound, a folder that is no real folder of ours), and the
    // file must then not be saved.
    void add(const QString& path, const FileChange& change);

private:
    QString m_folder;
    QString m_genarboFolder;
    QDateTime m_time;
    std::unique_ptr<AppendOnlyFile> m_file;
    bool m_holdsRecord = false;
    // The other points kept when the first record was added, newest first; looked at once,
    // as a command may save thousands of profiles.
    QFileInfoList m_olderPoints;
};

struct RestorePoint {
    QString file; // the point's own file
    QDateTime time;
    QString genarboFolder; // empty where the point's beginning is damaged
    int fileCount = 0;     // the files it can put back
    // Its records end in one that was cut short (the save command was killed while it was
    // written; that file was not touched yet), or in one that is damaged.
    bool cutShort = false;
    bool damaged = false;
};

// The points of the settings folder, newest first, each standing alone: a damaged one is
// listed as such and never hides another; one cut short before its first record was whole
// (nothing was touched) is left out.
std::vector<RestorePoint> ListRestorePoints(const QString& settingsFolder);

struct RestoreReport {
    QStringList restored; // hold their old content again
    // Written by another program (Genarbo) since: left as they are.
    QStringList changedSince;
    struct Failure {
        QString path; // empty where the point no longer says which file it was
        QString message;
    };
    std::vector<Failure> failed; // left as they were
    // A newer point that is damaged: what its save wrote cannot be told from another
    // program's content, and so is left alone.
    bool newerPointDamaged = false;
};

// Puts the point's files back as they were before its save, each through the safe save (see
// SaveFileBytes: owner, group, permissions and other names kept; whole or not at all). A
// file gets its old content again where it holds what this program gave it since: what
// that save wrote, or what a newer save (or restore) made of that; a file that another
// program (Genarbo) wrote in between is left alone. Only the regular profiles ("*.ini") of
// the point's own Genarbo folder are ever written, never the program file, whatever a
// record says: any other record is refused by name. A file that fails is reported and the
// others go on; the point stays, so that a restore cut short can be run again. What a
// damaged or cut point still holds whole is restored, and the rest reported. Throws
// EIniFileException, having changed nothing, for a point whose beginning cannot be read,
// a point of another Genarbo folder than `genarboFolder`, and a disk without room for the
// restore.
RestoreReport Restore(const RestorePoint& point, const QString& genarboFolder);

} // namespace ini
