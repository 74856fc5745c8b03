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
// before the next file is saved (see AppendOnlyFile): a crash in the middle of "all
// profiles" leaves a point of the files saved until then, and a record cut short by the
// crash is never trusted. A record holds the file's path, its old content and a SHA-256 of
// the content the save wrote, so that a restore touches only what holds this program's own
// content.

// The points kept: the newest this many, and of those only as many as fit in
// kMaxRestorePointBytes together; the oldest go first, and the one being written stays.
constexpr int kMaxRestorePoints = 20;
constexpr qint64 kMaxRestorePointBytes = qint64(50) << 20;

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

    // Keeps what a save of `path` replaced, on disk before it returns, and then drops the
    // oldest points beyond the bounds. Throws ENotInRestorePoint when it
    // cannot; the file itself stays saved.
    void add(const QString& path, const FileChange& change);

private:
    QString folder_;
    QString genarboFolder_;
    QDateTime time_;
    std::unique_ptr<AppendOnlyFile> file_;
    bool holdsRecord_ = false;
    // The other points kept when the first record was added, newest first; looked at once,
    // as a command may save thousands of profiles.
    QFileInfoList olderPoints_;
};

struct RestorePoint {
    QString file; // the point's own file
    QDateTime time;
    QString genarboFolder;
    int fileCount = 0; // the files it can put back
};

// The whole points of the settings folder, newest first; a point cut short before its
// first record was whole is left out.
std::vector<RestorePoint> ListRestorePoints(const QString& settingsFolder);

struct RestoreReport {
    QStringList restored; // hold their old content again
    // Written by another program (Genarbo) since: left as they are.
    QStringList changedSince;
    struct Failure {
        QString path;
        QString message;
    };
    std::vector<Failure> failed; // left as they were
};

// Puts the point's files back as they were before its save, each through the safe save (see
// SaveFileBytes: owner, group, permissions and other names kept; whole or not at all). A
// file gets its old content again where it holds what this program gave it since: what
// that save wrote, or what a newer save (or restore) made of that; a file that another
// program (Genarbo) wrote in between is left alone. A file that fails is reported and the
// others go on; the point stays, so that a restore cut short can be run again. Throws
// EIniFileException, having changed nothing, for a point (or a newer one) that cannot be
// read whole or is damaged, and for a disk without room for the restore.
RestoreReport Restore(const RestorePoint& point);

} // namespace ini
