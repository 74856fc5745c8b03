#pragma once

// What the system-specific parts of the safe save (FileSave_<system>.cpp) share: when a
// read can be trusted, the files this program saved itself, the journal of an in-place
// save and what a file left by another program may hold. No system calls.

#include "ini/FileSave.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace ini::shared {

using Clock = std::chrono::steady_clock;

// The quiet time that SetQuietTime set.
std::chrono::milliseconds QuietTime();

// The files as this program's own saves left them, by identity: a file that still has
// such a stamp was changed by nobody since, and is quiet however recent its time.
class OwnSaves {
public:
    static OwnSaves& instance();
    void remember(const FileStamp& stamp);
    bool holds(const FileStamp& stamp);

private:
    std::mutex m_mutex;
    std::map<std::pair<qint64, qint64>, FileStamp> m_stamps;
};

// Decides whether a read of a file can be trusted, and waits before the next read when it
// cannot: the file must not change while it is read, and a file changed within the quiet
// time must read the same again once that time has passed. A stamp's modification time
// counts in nanoseconds since 1970 (UTC).
class QuietCheck {
public:
    explicit QuietCheck(const QString& path);

    Clock::time_point deadline() const { return m_deadline; }

    // Waits a little while another program has the file open for writing (or throws busy
    // once the time is up).
    void waitWhileWritten();

    // True when `read` can be taken; otherwise it waits (or throws busy once the time is
    // up) and the caller reads again.
    bool settled(const FileRead& read, const FileStamp& after);

private:
    void waitUntil(Clock::time_point when);

    QString m_path;
    Clock::time_point m_deadline;
    std::optional<FileRead> m_previous;
    Clock::time_point m_previousAt;
};

// The file a save writes: a symbolic link is written through.
struct PathParts {
    QString target; // the file itself, links followed
    QString folder;
    QString name;
};
PathParts PartsOf(const QString& path);

// Save files are named after the file they replace: ".Name.ini.tintorel-XXXXXXXX".
QString SaveFilePrefix(const QString& folder, const QString& name);
// The name of the file a save file belongs to; empty for any other name.
QString SavedFileName(const QString& saveFile);
// Random letters for a new file's name.
QString RandomName();

// The copy of the old content that an in-place save keeps until it is whole:
//   "TINTOREL-HERSTEL 1\n", then "<path length> <old length> <new length>\n", then the
//   file's path, its old content and its new content; it lives in the recovery folder as
//   "herstel-XXXXXXXX.journal".
extern const QString kJournalPrefix;
extern const QString kJournalSuffix;
// A journal holds the old and the new content of a file of up to kMaxFileSize each.
constexpr qint64 kMaxJournalSize = 2 * kMaxFileSize + (qint64(1) << 20);

struct Journal {
    QByteArray target; // the file's path, UTF-8
    QByteArray oldBytes;
    QByteArray newBytes;
};

ByteSpans JournalBytes(const QByteArray& target, const ByteSpans& oldContent,
                       const ByteSpans& newContent);

// A journal as read: whole, cut short while it was written (the save never touched the
// file), or something else, which is kept for the user.
struct ParsedJournal {
    std::optional<Journal> journal;
    bool cutShort = false;
};
ParsedJournal ParseJournal(const QByteArray& bytes);

// Whether the file holds what an in-place save leaves when it stops part-way: the new
// content up to some point, the old content after it (past the old end, the zeros of the
// reserved space), at the length of the longer of the two.
bool IsPartlyWritten(const QByteArray& now, const Journal& journal);

// The name under which the old content of a file that changed after an interrupted save
// is kept in the recovery folder, for the user.
QString KeptCopyPath(const QString& folder, const Journal& journal);

bool SameBytes(const ByteSpans& content, const QByteArray& bytes);

// Whether what another program left after writing the file while it was written in place
// may hold bytes of ours: it shares more of its beginning or of its end with our content
// than with the content both began from. What a program writes whole over the file shares
// no more with ours than with the old content, which is all that ours and the old differ in.
bool MayHoldOurs(const QByteArray& now, const ByteSpans& ours, const ByteSpans& old);

// Advice to the system on a large buffer that ReadAll reads a file into; only advice.
void AdviseReadBuffer(char* data, qsizetype size);

} // namespace ini::shared
