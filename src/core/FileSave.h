#pragma once

#include "ByteSpans.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace core {

// The operating system's side of reading and replacing a settings file whole: only
// regular files, never more than kMaxFileSize, and a save that either puts the whole new
// content in place or leaves the old file byte for byte as it was, whatever fails on the
// way (a full disk, a file size limit, a crash).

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

// Reads a file; a missing file reads as empty and whole. Throws EIniFileException for
// anything but a regular file (a FIFO is never waited on) and for a file larger than
// kMaxFileSize.
FileRead ReadFileBytes(const QString& path);

// Reads a device to its end; nothing when it fails on the way, so that a file read in
// part is never taken for the whole file.
std::optional<QByteArray> ReadAll(QIODevice& device);

// One gathering write of the content's first bytes to the descriptor, straight from their
// pieces: the number of bytes the system took, which may be fewer than all, or -1 with
// errno set. A save calls it until the whole content is written, again after EINTR, and
// fails on any other error or on a write that takes nothing.
qint64 WriteSome(int fd, const ByteSpans& content);
// What a save calls in place of WriteSome; tests use it to make writes come short, fail
// part-way or change the file meanwhile.
using ContentWriter = std::function<qint64(int fd, const ByteSpans& content)>;

enum class SaveOutcome { Saved, ChangedOnDisk };

// Replaces the content of the file at `path`, which was read as `oldContent` when it had
// `stamp`. Normally the new content goes into a new file beside it, is synced, takes the
// old file's permission bits, owner and group, and is renamed over it. Where that would
// change the file's identity (other hard links, an owner or group that cannot be given
// back) or the folder refuses new files, the file is written in place instead: its space
// reserved first and a copy of the old content kept in the recovery folder until the
// write is whole (see RecoverInterruptedSaves). A symbolic link is written through.
// Returns ChangedOnDisk, writing nothing, when the file no longer has `stamp`. Throws
// EIniFileException ("Unable to write to %s") on any failure; the file is then as it was.
SaveOutcome SaveFileBytes(const QString& path, const ByteSpans& oldContent, const FileStamp& stamp,
                          const ByteSpans& newContent, const ContentWriter& writer = {});

// Where in-place saves keep the copy of the old content: a folder the program may always
// write (its settings folder). Without one, an in-place save fails.
void SetRecoveryFolder(const QString& folder);
QString RecoveryFolder();

// What the recovery found of a save that was interrupted.
struct InterruptedSave {
    QString path;  // the file that was being saved
    bool restored; // its old content is back; else it changed since and was left alone
    QString copy;  // where the old content still is, when not restored
};

// Run at start: every in-place save of the recovery folder that never finished is undone
// (the file gets its old content back) when the file holds what that save left; a file
// that changed since is left as it is and its copy kept.
std::vector<InterruptedSave> RecoverInterruptedSaves();

} // namespace core
