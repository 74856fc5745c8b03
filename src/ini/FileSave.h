#pragma once

#include "ini/ByteSpans.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace ini {

// The operating system's side of reading and replacing a settings file whole: only
// regular files, never more than kMaxFileSize, and a save that either puts the whole new
// content in place or leaves the old file byte for byte as it was, whatever fails on the
// way (a full disk, a file size limit, a crash). Another program (Genarbo) may write the
// same file at any moment: a file is read only when it is quiet, a save holds an fcntl
// lock and respects another's, and what the other program wrote is never thrown away.

// Far beyond any profile; a larger file is refused rather than read into memory.
constexpr qint64 kMaxFileSize = qint64(256) << 20;

// How a change by another program shows: which file it is, its size and its
// modification time to the nanosecond.
struct FileStamp {
    bool exists = false;
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    // The file a path leads to (links followed).
    static FileStamp of(const QString& path);
    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

struct FileRead {
    QByteArray bytes;
    FileStamp stamp;    // taken as the file was opened
    bool whole = false; // false when the file exists but could not be read to its end
};

// A file changed less than this long ago may be in the middle of being rewritten by
// another program (truncated, part written, the rest to follow): it is read again once it
// has been unchanged for that long, and taken only when both reads agree. A file this
// program saved itself, and nobody changed since, is read at once. Tests that are not
// about another writer set it to zero.
void SetQuietTime(std::chrono::milliseconds time);
// How long a read or a save waits for a file to become quiet, or for another program's
// lock on it, before it gives up with EIniFileException::busy.
constexpr std::chrono::milliseconds kBusyLimit{5000};

// Reads a file once it is quiet (see SetQuietTime), under a shared fcntl lock; a missing
// file reads as empty and whole. Throws EIniFileException for anything but a regular file
// (a FIFO is never waited on), for a file larger than kMaxFileSize, and for a file that
// does not become quiet or stays locked for kBusyLimit.
FileRead ReadFileBytes(const QString& path);

// Reads a device to its end; nothing when it fails on the way, so that a file read in
// part is never taken for the whole file.
std::optional<QByteArray> ReadAll(QIODevice& device, qint64 limit = kMaxFileSize);

// A file open for a save to write into, at its current position; what it holds is the
// system's own business.
class WritableFile;

// One gathering write of the content's first bytes to the file, straight from their
// pieces: the number of bytes the system took, which may be fewer than all, or -1 with
// errno set. A save calls it until the whole content is written, again after EINTR, and
// fails on any other error or on a write that takes nothing.
qint64 WriteSome(WritableFile& file, const ByteSpans& content);
// What a save calls in place of WriteSome; tests use it to make writes come short, fail
// part-way or change the file meanwhile.
using ContentWriter = std::function<qint64(WritableFile& file, const ByteSpans& content)>;

// A save that finds the file changed by another program reads it again and tries anew; one
// that keeps changing it makes the save fail after this many tries rather than loop.
constexpr int kSaveAttempts = 5;

// Whether a save may make the file when it is not there.
enum class IfMissing { Create, Refuse };

enum class SaveOutcome {
    Saved,
    // The file is not as it was read; nothing was written.
    ChangedOnDisk,
    // Another program wrote the file while it was saved; `theirs` holds what it wrote.
    WrittenMeanwhile,
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    // Saved and WrittenMeanwhile: the file at the path as the save left it, which holds
    // `theirs` where theirsOnDisk, else the new content.
    FileStamp stamp;
    QByteArray theirs;
    bool theirsOnDisk = false;
};

// Whether a save may write the file: the system lets us, and the owner's write bit, the
// file's read-only attribute, is set; a file without it is not written even where the
// system would allow it (as root), as on Windows.
bool MayBeWritten(const QString& path);

// Replaces the content of the file at `path`, which was read as `oldContent` when it had
// `stamp`, holding an fcntl write lock on it throughout. Normally the new content goes
// into a new file beside it, is synced, takes the old file's permission bits, owner,
// group and extended attributes (ACLs among them), and is exchanged for it. Where that
// would change the file's identity (other hard links, an owner, group or attribute that
// cannot be given back) or the folder refuses new files, the file is written in place
// instead: its space reserved first and a copy of the old content kept in the recovery
// folder until the write is whole (see RecoverInterruptedSaves). A symbolic link is
// written through. The old file stays open, so that a write by another program that
// lands in it after it was replaced is found and returned, read when quiet.
// Throws EIniFileException: "Unable to write to %s" on any failure (the file is then as
// it was), `vanished` for a file that is gone where IfMissing::Refuse, `busy` when
// another program holds a lock on it for kBusyLimit.
SaveResult SaveFileBytes(const QString& path, const ByteSpans& oldContent, const FileStamp& stamp,
                         const ByteSpans& newContent, IfMissing missing,
                         const ContentWriter& writer = {});

// What a save changed: the content its writes were applied to (the file as it was read, or
// as another program wrote it during the save) and the content that took its place.
struct FileChange {
    ByteSpans oldContent;
    ByteSpans newContent;
};

// Where in-place saves keep the copy of the old content: a folder the program may always
// write (its settings folder). Without one, an in-place save fails.
void SetRecoveryFolder(const QString& folder);
QString RecoveryFolder();

// What the recovery found of a save that was interrupted.
struct InterruptedSave {
    enum class Kind {
        Restored,        // the file has its old content back
        ChangedSince,    // the file changed since; its old content is kept in `copy`
        Unreadable,      // the copy of the old content (`copy`) could not be read; kept
        SaveFileRemoved, // an unfinished new file (`copy`) beside it was removed
    };
    Kind kind;
    QString path; // the file that was being saved (empty when Unreadable)
    QString copy;
};

// Run at start: every in-place save of the recovery folder that never finished is undone
// (the file gets its old content back) when the file holds what that save left; a file
// that changed since is left as it is and its copy kept. A copy that cannot be read is
// never removed.
std::vector<InterruptedSave> RecoverInterruptedSaves();

// Run at start for a folder of files that are saved: removes the new files that killed
// saves left beside them, unless a running save holds them.
std::vector<InterruptedSave> RemoveLeftoverSaveFiles(const QString& folder);

// While one lives, the saves on its thread leave the sync of their folders' new names to
// its end: a command that saves many profiles of one folder syncs the folder once, when it
// ends, before it reports. A crash before then leaves each profile old or new, as ever
// (each new file is on disk before its name changes); only which of the two stays is
// known later. Where the system writes a name through at once, there is nothing to leave.
// On Linux the save files that killed saves left in a folder are looked for once too, at
// the first save into it, and each save removes those of its own file that this found (one
// that a save killed meanwhile leaves waits for the next command); on Windows each save
// still looks through the folder.
class FolderSyncs {
public:
    FolderSyncs();
    ~FolderSyncs();
    FolderSyncs(const FolderSyncs&) = delete;
    FolderSyncs& operator=(const FolderSyncs&) = delete;
};

// A file of this program's own that grows in steps, each on disk when it returns, so that a
// crash leaves it as it was after some whole step and a reader that knows where the steps
// end can drop a step cut short (a restore point). It is made under a new name and locked
// while it is open, so that RemoveUnlessHeld, in any process, leaves it alone.
class AppendOnlyFile {
public:
    // Makes "<folder>/<prefix><random letters><suffix>", readable by its owner only;
    // throws EIniFileException::unableToWrite(folder) when it cannot.
    AppendOnlyFile(const QString& folder, const QByteArray& prefix, const QByteArray& suffix);
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    const QString& path() const { return m_path; }
    qint64 size() const { return m_size; }
    // Appends the bytes and syncs the file (and, the first time, its folder, so that the
    // name lasts as well). On any failure the file is cut back to what it held, and false
    // is returned; where even that fails, every later step fails too.
    bool append(const ByteSpans& bytes);

private:
    struct Handle; // the open file, as the system knows it
    QString m_path;
    std::unique_ptr<Handle> m_handle;
    qint64 m_size = 0;
    bool m_broken = false;
};

// Removes a regular file of this program's own unless an AppendOnlyFile (or a save) holds
// it; false when it is held or cannot be removed.
bool RemoveUnlessHeld(const QString& path);

} // namespace ini
