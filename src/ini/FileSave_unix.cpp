// Reading and saving files with the POSIX calls that let every step be checked.

#include "ini/FileSave.h"
#include "ini/FileSaveShared.h"

#include "util/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace ini {

class WritableFile {
public:
    int fd;
};

struct AppendOnlyFile::Handle {
    int fd;
};

namespace {

// A descriptor closed on every way out.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { close(); }
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }
    void close() {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }

private:
    int m_fd;
};

int openFile(const QByteArray& path, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

using Clock = std::chrono::steady_clock;

// Opens without blocking (a FIFO is never waited on), waiting meanwhile while another save
// holds a lease on the file while it writes it in place.
int openWaiting(const QByteArray& path, int flags, Clock::time_point deadline) {
    for (;;) {
        const int fd = openFile(path, flags | O_NONBLOCK);
        if (fd >= 0 || errno != EWOULDBLOCK || Clock::now() >= deadline)
            return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FileStamp stampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<qint64>(st.st_dev);
    stamp.inode = static_cast<qint64>(st.st_ino);
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return stamp;
}

FileStamp stampOfFd(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? stampOf(st) : FileStamp();
}

using shared::OwnSaves;
using shared::QuietCheck;

// Takes an fcntl lock on the whole file, as Wine takes one for Windows' file locks; it is
// bound to the open file, so that closing another descriptor of the same file in this
// process never drops it. Another's lock is waited for until the deadline.
bool lockFile(int fd, short type, Clock::time_point deadline) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return true;
        // A file system without locks has no other program's lock to respect either.
        if (errno == ENOLCK || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
            return true;
        if ((errno != EAGAIN && errno != EACCES && errno != EINTR) || Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The system signals a broken lease with SIGIO, which would end the program.
void ignoreLeaseSignal() {
    static const bool ignored = [] {
        struct sigaction current {};
        if (::sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGIO, SIG_IGN);
        return true;
    }();
    Q_UNUSED(ignored);
}

// Whether another process has a file open for writing, as the system itself tells: a read
// lease is granted only on a file that nobody has open for writing, and is broken as soon
// as somebody opens it for writing (who then waits until it is given up). Where no lease
// is to be had (another user's file, a network file system), only the file's stamp tells.
class ReadLease {
public:
    enum State { Held, Writing, Unavailable };

    // `fd` must be open for reading only.
    explicit ReadLease(int fd) : m_fd(fd) {
        ignoreLeaseSignal();
        if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
            m_state = Held;
        else
            m_state = errno == EAGAIN ? Writing : Unavailable;
    }
    ~ReadLease() { release(); }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;

    State state() const { return m_state; }
    // Somebody opened the file for writing since the lease was taken.
    bool broken() const { return m_state == Held && ::fcntl(m_fd, F_GETLEASE) != F_RDLCK; }
    // Given up at once: a program that opens the file for writing waits as long as it is held.
    void release() {
        if (m_state == Held)
            ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
        m_state = Unavailable;
    }

private:
    int m_fd;
    State m_state = Unavailable;
};

QString& recoveryFolder() {
    static QString folder;
    return folder;
}

// Save files are named after the file they replace: ".Name.ini.tintorel-XXXXXXXX".
const QByteArray kSaveFileMarker(".tintorel-");
constexpr qsizetype kRandomNameLength = 8;

QByteArray randomName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name(kRandomNameLength, Qt::Uninitialized);
    for (char& c : name)
        c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

// A new file of a random name with the prefix; the descriptor is locked, so that a
// cleanup by another save of the same file never takes it while it is in use. It is open
// for reading as well, so that it can take a shared fcntl lock. The system's umask applies
// to the mode.
Fd createUnique(const QByteArray& prefix, const QByteArray& suffix, mode_t mode, QByteArray& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix + randomName() + suffix;
        Fd fd(openFile(path, O_RDWR | O_CREAT | O_EXCL, mode));
        if (fd.valid()) {
            ::flock(fd.get(), LOCK_EX);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    return Fd();
}

// Syncs a folder, so that a rename or an unlink in it lasts. Some file systems cannot
// sync a folder; the file's own content is synced in any case, so that is no failure.
void syncFolder(const QByteArray& folder) {
    const Fd fd(openFile(folder, O_RDONLY | O_DIRECTORY));
    if (fd.valid())
        ::fsync(fd.get());
}

// The FolderSyncs living on this thread (one inside another ends with the outer), and the
// folders whose sync they were left.
thread_local int folderSyncsOpen = 0;
thread_local std::set<QByteArray> foldersToSync;

// The sync of a save's new name in its folder: now, or at the end of a FolderSyncs.
void syncNewName(const QByteArray& folder) {
    if (folderSyncsOpen > 0)
        foldersToSync.insert(folder);
    else
        syncFolder(folder);
}

// Writes the whole content from the descriptor's position: a write may take fewer bytes
// than it was given (a signal, a file size limit reached), and the rest follows.
bool writeWhole(int fd, const ByteSpans& content, const ContentWriter& writer) {
    WritableFile file{fd};
    for (qsizetype done = 0; done < content.size();) {
        const ByteSpans rest = content.mid(done);
        const qint64 wrote = writer ? writer(file, rest) : WriteSome(file, rest);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

bool writeAt(int fd, const ByteSpans& content, const ContentWriter& writer) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeWhole(fd, content, writer);
}

// Puts bytes back as a file's whole content, in place; it needs no new space, as the
// file is at least that long.
bool putBack(int fd, const ByteSpans& content) {
    return writeAt(fd, content, {}) && ::ftruncate(fd, content.size()) == 0 && ::fsync(fd) == 0;
}

struct PathParts {
    QByteArray target; // the file itself, links followed
    QByteArray folder;
    QByteArray name;
};

PathParts partsOf(const QString& path) {
    const QFileInfo info(path);
    QString target = info.absoluteFilePath();
    if (info.isSymLink())
        target = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
    const QFileInfo resolved(target);
    return {QFile::encodeName(target), QFile::encodeName(resolved.absolutePath()),
            QFile::encodeName(resolved.fileName())};
}

// Save files are named after the file they replace: ".Name.ini.tintorel-XXXXXXXX".
QByteArray saveFilePrefix(const PathParts& parts) {
    return parts.folder + "/." + parts.name + kSaveFileMarker;
}

// The name of the file a save file belongs to; empty for any other name.
QByteArray savedFileName(const QByteArray& saveFile) {
    const qsizetype marker = saveFile.size() - kRandomNameLength - kSaveFileMarker.size();
    if (!saveFile.startsWith('.') || marker <= 1 ||
        saveFile.mid(marker, kSaveFileMarker.size()) != kSaveFileMarker)
        return QByteArray();
    return saveFile.mid(1, marker - 1);
}

// Removes a regular file in the folder unless a running save or writer holds it (see
// createUnique).
bool removeUnlessHeld(int folderFd, const char* name) {
    const Fd fd(::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    return fd.valid() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::unlinkat(folderFd, name, 0) == 0;
}

// The save files in the folder, which killed saves or running ones left there.
QList<QByteArray> saveFilesIn(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        QByteArray name(entry->d_name);
        if (!savedFileName(name).isEmpty())
            names.append(std::move(name));
    }
    ::closedir(dir);
    return names;
}

// What saves that were killed left behind among the save files of the folder: every one (of
// the one file named, or of any) that no running save holds. Returns the names removed and
// takes them, and those of the file named, from `saveFiles`.
QList<QByteArray> removeLeftovers(const QByteArray& folder, QList<QByteArray>& saveFiles,
                                  const QByteArray& ofName = {}) {
    QList<QByteArray> removed;
    saveFiles.removeIf([&](const QByteArray& name) {
        if (!ofName.isEmpty() && savedFileName(name) != ofName)
            return false;
        if (removeUnlessHeld(AT_FDCWD, (folder + '/' + name).constData()))
            removed.append(name);
        return true;
    });
    return removed;
}

// The save files that each folder held when a FolderSyncs saved into it first: listing a
// folder of thousands of profiles before each save would take time in their number squared.
// A save file that a save killed after that listing leaves is found by the next command.
thread_local std::map<QByteArray, QList<QByteArray>> saveFilesSeen;

// Removes what killed saves of the file left beside it, before it is saved.
void removeLeftoversOf(const PathParts& parts) {
    if (folderSyncsOpen == 0) {
        QList<QByteArray> saveFiles = saveFilesIn(parts.folder);
        removeLeftovers(parts.folder, saveFiles, parts.name);
        return;
    }
    const auto [seen, first] = saveFilesSeen.try_emplace(parts.folder);
    if (first)
        seen->second = saveFilesIn(parts.folder);
    removeLeftovers(parts.folder, seen->second, parts.name);
}

// What a file system says to a change of permission bits it does not have.
bool keepsNoModes(int error) {
    return error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// Copies every extended attribute of one file to another, the ACLs among them; false when
// one cannot be read or given to the new file. A file system without them has none to copy.
bool copyAttributes(int from, int to) {
    QByteArray names;
    for (;;) {
        const ssize_t size = ::flistxattr(from, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        names.resize(size);
        const ssize_t got = size == 0 ? 0 : ::flistxattr(from, names.data(), size_t(size));
        if (got >= 0) {
            names.resize(got);
            break;
        }
        if (errno != ERANGE) // ERANGE: they grew meanwhile
            return false;
    }
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value;
        ssize_t got;
        do {
            const ssize_t size = ::fgetxattr(from, name.constData(), nullptr, 0);
            if (size < 0)
                return false;
            value.resize(size);
            got = ::fgetxattr(from, name.constData(), value.data(), size_t(size));
        } while (got < 0 && errno == ERANGE);
        if (got < 0 || ::fsetxattr(to, name.constData(), value.constData(), size_t(got), 0) != 0)
            return false;
    }
    return true;
}

// Reads an open file from its start, the stamp taken before; the bytes are empty and
// `whole` false when a read fails.
FileRead readOpenFile(int fd, qint64 limit) {
    FileRead read;
    read.stamp = stampOfFd(fd);
    QFile file;
    if (::lseek(fd, 0, SEEK_SET) != 0 ||
        !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return read;
    std::optional<QByteArray> bytes = ReadAll(file, limit);
    read.whole = bytes.has_value();
    read.bytes = bytes.value_or(QByteArray());
    return read;
}

// One try at reading an open file (for reading only) while nobody writes it: nothing when
// another program has it open for writing, opens it meanwhile or changed it lately; the
// check has then waited for the next try.
std::optional<FileRead> readWhileQuiet(int fd, qint64 limit, QuietCheck& quiet) {
    ReadLease lease(fd);
    if (lease.state() == ReadLease::Writing) {
        quiet.waitWhileWritten();
        return std::nullopt;
    }
    FileRead read = readOpenFile(fd, limit);
    const bool opened = lease.broken();
    lease.release();
    if (opened) {
        quiet.waitWhileWritten();
        return std::nullopt;
    }
    if (!read.whole || quiet.settled(read, stampOfFd(fd)))
        return read;
    return std::nullopt;
}

// An open file read once it is quiet (what another program wrote into it).
FileRead readQuietly(int fd, const QString& path) {
    QuietCheck quiet(path);
    for (;;) {
        if (std::optional<FileRead> read = readWhileQuiet(fd, kMaxFileSize, quiet))
            return *read;
    }
}

enum class Replaced { Done, ChangedOnDisk, NeedsInPlace };

SaveResult changedOnDisk() {
    SaveResult result;
    result.outcome = SaveOutcome::ChangedOnDisk;
    return result;
}

struct Replacement {
    Replaced replaced;
    SaveResult result;
};

// Puts the save file at the target's place, atomically. Over an old file, the names are
// exchanged, so that the file that stood there is then at the save file's name; a new
// file never replaces one that another program made meanwhile (EEXIST). Where the system
// can do neither, a plain rename.
bool putInPlace(const QByteArray& savePath, const QByteArray& target, bool overOld,
                bool& exchanged) {
    exchanged = overOld && ::renameat2(AT_FDCWD, savePath.constData(), AT_FDCWD, target.constData(),
                                       RENAME_EXCHANGE) == 0;
    if (exchanged)
        return true;
    if (!overOld && ::renameat2(AT_FDCWD, savePath.constData(), AT_FDCWD, target.constData(),
                                RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    return ::rename(savePath.constData(), target.constData()) == 0;
}

// The new content in a save file beside the old one, put in its place once it is whole
// on disk. `old` is the open old file (none when the file is made anew).
Replacement replaceByRename(const QString& path, const PathParts& parts, int oldFd,
                            const struct stat* old, const FileStamp& stamp,
                            const ByteSpans& content, const ContentWriter& writer) {
    // Held shared, so that another save's cleanup never takes the old file for a
    // leftover while it stands at a save file's name.
    if (oldFd >= 0)
        ::flock(oldFd, LOCK_SH);
    removeLeftoversOf(parts);
    QByteArray savePath;
    const Fd fd = createUnique(saveFilePrefix(parts), QByteArray(), old ? 0600 : 0666, savePath);
    if (!fd.valid()) {
        if (old)
            return {Replaced::NeedsInPlace, {}};
        throw EIniFileException::unableToWrite(path);
    }
    const auto discard = [&] { ::unlink(savePath.constData()); };
    // Locked before it takes the file's place, so that it is never without a lock.
    lockFile(fd.get(), F_RDLCK, Clock::now());
    if (old) {
        struct stat mine;
        if (::fstat(fd.get(), &mine) != 0) {
            discard();
            throw EIniFileException::unableToWrite(path);
        }
        // The replacement must belong to whom the file belonged and carry its attributes;
        // where it cannot, the file is kept and written in place.
        if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
            ::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
            discard();
            return {Replaced::NeedsInPlace, {}};
        }
        // A file system without permission bits (FAT, exFAT, some shares) has none to keep.
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0 && !keepsNoModes(errno)) {
            discard();
            throw EIniFileException::unableToWrite(path);
        }
        if (!copyAttributes(oldFd, fd.get())) {
            discard();
            return {Replaced::NeedsInPlace, {}};
        }
    }
    if (!writeAt(fd.get(), content, writer) || ::fsync(fd.get()) != 0) {
        discard();
        throw EIniFileException::unableToWrite(path);
    }
    // Held over the exchange: a program that opens the old file for writing meanwhile shows,
    // and one that has it open for writing now is waited for by reading it again.
    ReadLease lease(oldFd);
    if (lease.state() == ReadLease::Writing || FileStamp::of(path) != stamp ||
        (old && stampOfFd(oldFd) != stamp)) {
        discard();
        return {Replaced::ChangedOnDisk, {}};
    }
    bool exchanged = false;
    if (!putInPlace(savePath, parts.target, old != nullptr, exchanged)) {
        discard();
        if (errno == EEXIST)
            return {Replaced::ChangedOnDisk, {}};
        throw EIniFileException::unableToWrite(path);
    }
    // After an exchange the file that stood at the target is at the save file's name; it
    // goes back where another program's content must not be missing.
    const auto putBackWhatStoodThere = [&] {
        bool back = false;
        if (!putInPlace(savePath, parts.target, true, back))
            throw EIniFileException::unableToWrite(path);
        if (back)
            discard(); // ours
        syncNewName(parts.folder);
        return Replacement{Replaced::ChangedOnDisk, {}};
    };
    struct stat displaced;
    if (exchanged && old && ::stat(savePath.constData(), &displaced) == 0 &&
        (displaced.st_dev != old->st_dev || displaced.st_ino != old->st_ino))
        return putBackWhatStoodThere(); // another program put a new file there just now
    syncNewName(parts.folder);
    // A write into the old file after it was read, by a program that had it open or opened
    // it before the exchange was done: its content wins. Looked at last, so that a program
    // that found the old file just before the exchange has had all the time the save took
    // to open it.
    const bool openedMeanwhile = lease.broken();
    lease.release();
    const bool writtenMeanwhile = old && (openedMeanwhile || stampOfFd(oldFd) != stamp);
    if (writtenMeanwhile && exchanged)
        return putBackWhatStoodThere(); // and the save starts again from it
    if (exchanged)
        discard(); // the old file, still open
    SaveResult result;
    result.stamp = stampOfFd(fd.get());
    OwnSaves::instance().remember(result.stamp);
    if (writtenMeanwhile) { // already gone: what it holds is handed back to be saved
        result.outcome = SaveOutcome::WrittenMeanwhile;
        result.theirs = readQuietly(oldFd, path).bytes;
    }
    return {Replaced::Done, result};
}

using shared::Journal;
using shared::kMaxJournalSize;
using shared::ParsedJournal;

// Writes the journal of an in-place save and syncs it; the descriptor stays locked
// until the save is over, so that a recovery run meanwhile leaves it alone.
Fd writeJournal(const QString& path, const PathParts& parts, const ByteSpans& oldContent,
                const ByteSpans& newContent, QByteArray& journalPath) {
    const QString folder = RecoveryFolder();
    if (folder.isEmpty())
        throw EIniFileException::unableToWrite(path);
    const QByteArray folderBytes = QFile::encodeName(folder);
    Fd fd = createUnique(folderBytes + "/" + QFile::encodeName(shared::kJournalPrefix),
                         QFile::encodeName(shared::kJournalSuffix), 0600, journalPath);
    const ByteSpans journal = shared::JournalBytes(parts.target, oldContent, newContent);
    const bool written = fd.valid() && writeWhole(fd.get(), journal, {}) && ::fsync(fd.get()) == 0;
    if (!written) {
        if (fd.valid())
            ::unlink(journalPath.constData());
        throw EIniFileException::unableToWrite(path);
    }
    syncFolder(folderBytes);
    return fd;
}

// A lease that makes every other open of the file wait until it is given up, held while a
// file is written in place: nobody reads it half-written, and a program that comes to
// write it meanwhile waits until the save is whole, and shows. It is granted only while
// the holder's descriptor (open for reading and writing) is the file's only one, and only
// on a file of the holder's own (or to root) on a file system that has leases.
class WriteLease {
public:
    // Tries until `until` while another program has the file open.
    WriteLease(int fd, Clock::time_point until) : m_fd(fd) {
        ignoreLeaseSignal();
        for (;;) {
            if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
                m_held = true;
                m_taken = Clock::now();
                return;
            }
            m_openElsewhere = errno == EAGAIN;
            if (!m_openElsewhere || Clock::now() >= until)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Not granted because another program kept the file open all the while: one that may
    // write into it at any moment, unseen.
    bool openElsewhere() const { return !m_held && m_openElsewhere; }
    ~WriteLease() { release(); }
    WriteLease(const WriteLease&) = delete;
    WriteLease& operator=(const WriteLease&) = delete;

    enum class Since {
        Untouched,     // nobody wrote the file; a reader may wait to read it
        WriterWaiting, // a program waits to write it once the lease is given up
        Unknown,       // no lease, or the system took it back after its break time
    };
    Since since() const {
        if (!m_held)
            return Since::Unknown;
        const int now = ::fcntl(m_fd, F_GETLEASE);
        if (now == F_WRLCK || now == F_RDLCK)
            return Since::Untouched;
        // A lease broken for that long is taken away and the program let in.
        return Clock::now() - m_taken < breakTime() - std::chrono::seconds(1) ? Since::WriterWaiting
                                                                              : Since::Unknown;
    }
    void release() {
        if (m_held)
            ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
        m_held = false;
    }

private:
    static std::chrono::seconds breakTime() {
        static const std::chrono::seconds seconds = [] {
            QFile file(QStringLiteral("/proc/sys/fs/lease-break-time"));
            bool ok = false;
            const int value =
                file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt(&ok) : 0;
            return std::chrono::seconds(ok ? value : 45);
        }();
        return seconds;
    }

    int m_fd;
    bool m_held = false;
    bool m_openElsewhere = false;
    Clock::time_point m_taken;
};

// The file is overwritten where it stands, as a system does that keeps a file's identity,
// and with the same care about another writer as a replacement: the journal (a copy of the
// old content and the new) is on disk first; then, holding a write lease where one is to
// be had (every other open waits meanwhile), the file is checked to be as it was read right
// before the first byte goes in, the new content's space reserved and the content
// written; and it is read back whole. A program that waited to write it meanwhile writes
// once the save is done, and what it writes is handed back. Where another program wrote
// into the file while it was written (no lease was to be had), what it left is taken only
// where it cannot hold bytes of ours; otherwise the journal is the truth, and the file gets
// the old content back, to be saved anew. Never a mix.
SaveResult writeInPlace(const QString& path, const PathParts& parts, Fd readOnly,
                        const struct stat& st, const FileStamp& stamp, const ByteSpans& oldContent,
                        const ByteSpans& content, const ContentWriter& writer) {
    Fd writable(openFile(parts.target, O_RDWR | O_NONBLOCK));
    struct stat now;
    if (!writable.valid() || ::fstat(writable.get(), &now) != 0 || now.st_ino != st.st_ino ||
        now.st_dev != st.st_dev)
        throw EIniFileException::unableToWrite(path);
    const int fd = writable.get();
    QByteArray journalPath;
    const Fd journal = writeJournal(path, parts, oldContent, content, journalPath);
    const auto forget = [&] {
        ::unlink(journalPath.constData());
        syncFolder(QFile::encodeName(RecoveryFolder()));
    };
    // The read lock goes with the file's other descriptor (a lease is had by the only one),
    // and a write lock takes its place; whoever wrote in between shows in the check below.
    readOnly.close();
    if (!lockFile(fd, F_WRLCK, Clock::now() + kBusyLimit)) {
        forget();
        throw EIniFileException::busy(path);
    }
    // A file that another program keeps open is not written in place: it could write into
    // it between the last check and the first byte, and what it wrote would be gone. Where
    // leases are not to be had at all, the checks alone guard the file.
    WriteLease lease(fd, Clock::now() + kBusyLimit);
    if (lease.openElsewhere()) {
        forget();
        throw EIniFileException::busy(path);
    }
    const auto holds = [fd](const FileStamp& expected, const ByteSpans& bytes) {
        const FileRead read = readOpenFile(fd, kMaxFileSize);
        return read.whole && read.stamp == expected && shared::SameBytes(bytes, read.bytes);
    };
    if (!holds(stamp, oldContent)) {
        forget();
        return changedOnDisk();
    }
    if (content.size() > st.st_size) {
        int result;
        do
            result = ::posix_fallocate(fd, 0, content.size());
        while (result == EINTR);
        if (result != 0) {
            // Nothing of the content was touched; a failed reservation may have made the
            // file longer, which the old length undoes.
            if (::ftruncate(fd, st.st_size) == 0)
                forget();
            throw EIniFileException::unableToWrite(path);
        }
    }
    if (!writeAt(fd, content, writer) || ::ftruncate(fd, content.size()) != 0 || ::fsync(fd) != 0) {
        // The old content goes back at once; where even that fails, the next start does it.
        if (putBack(fd, oldContent))
            forget();
        throw EIniFileException::unableToWrite(path);
    }
    SaveResult result;
    result.stamp = stampOfFd(fd);
    const WriteLease::Since since = lease.since();
    const bool ours = holds(result.stamp, content);
    // Given up, and our descriptor closed, so that only another program's writing shows.
    lease.release();
    writable.close();
    if (ours && since != WriteLease::Since::WriterWaiting) {
        OwnSaves::instance().remember(result.stamp);
        forget();
        return result;
    }
    // Another program writes (or wrote) the file: what it leaves, once quiet.
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const Fd reader(openWaiting(parts.target, O_RDONLY, Clock::now() + kBusyLimit));
        if (!reader.valid())
            break;
        const FileRead theirs = readQuietly(reader.get(), path);
        if (!theirs.whole)
            break;
        if (ours || !shared::MayHoldOurs(theirs.bytes, content, oldContent)) {
            forget();
            return {SaveOutcome::WrittenMeanwhile, theirs.stamp, theirs.bytes, true};
        }
        // It may be torn between their write and ours: the content it had before, which
        // the journal holds, goes back unless it changed again meanwhile.
        const Fd back(openFile(parts.target, O_RDWR | O_NONBLOCK));
        if (back.valid() && lockFile(back.get(), F_WRLCK, Clock::now() + kBusyLimit) &&
            stampOfFd(back.get()) == theirs.stamp) {
            if (!putBack(back.get(), oldContent))
                break;
            const FileStamp restored = stampOfFd(back.get());
            forget();
            return {SaveOutcome::WrittenMeanwhile, restored, oldContent.joined(), true};
        }
    }
    // Left to the recovery at the next start, which keeps the old content for the user.
    throw EIniFileException::changedMeanwhile(path);
}

// Keeps the old content of a file that changed after an interrupted save as a plain
// file beside the journal, for the user.
QString keepCopy(const QString& folder, const Journal& journal) {
    const QString copy = shared::KeptCopyPath(folder, journal);
    const Fd fd(openFile(QFile::encodeName(copy), O_WRONLY | O_CREAT | O_EXCL, 0666));
    if (!fd.valid() || !writeWhole(fd.get(), ByteSpans(journal.oldBytes), {}))
        return QString();
    return copy;
}

} // namespace

FileStamp FileStamp::of(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return stampOf(st);
}

namespace {

// Reads a file; where `quiet` is given, only once the file is quiet and under a shared
// lock. `limit` bounds the file's size.
FileRead readFile(const QString& path, qint64 limit, QuietCheck* quiet) {
    for (;;) {
        // Not blocking, so that a FIFO is never waited on; a regular file reads the same.
        const Fd fd(openWaiting(QFile::encodeName(path), O_RDONLY,
                                quiet ? quiet->deadline() : Clock::now() + kBusyLimit));
        if (!fd.valid()) {
            if (errno == EWOULDBLOCK)
                throw EIniFileException::busy(path);
            // A missing file reads as empty; one that is there but cannot be opened does
            // not read whole, so that it is never replaced by what was made of nothing.
            FileRead read;
            read.whole = errno == ENOENT || errno == ENOTDIR;
            return read;
        }
        struct stat st;
        if (::fstat(fd.get(), &st) != 0)
            return FileRead();
        if (!S_ISREG(st.st_mode))
            throw EIniFileException::notARegularFile(path);
        const qint64 limitMegabytes = limit >> 20;
        if (st.st_size > limit)
            throw EIniFileException::tooLarge(path, limitMegabytes);
        if (!quiet)
            return readOpenFile(fd.get(), limit);
        // A program that writes the file holding a lock is waited for.
        if (!lockFile(fd.get(), F_RDLCK, quiet->deadline()))
            throw EIniFileException::busy(path);
        if (std::optional<FileRead> read = readWhileQuiet(fd.get(), limit, *quiet)) {
            // A file that grew past the limit while it was read is refused all the same.
            if (read->bytes.size() > limit)
                throw EIniFileException::tooLarge(path, limitMegabytes);
            return *read;
        }
    }
}

} // namespace

FileRead ReadFileBytes(const QString& path) {
    QuietCheck quiet(path);
    return readFile(path, kMaxFileSize, &quiet);
}

SaveResult SaveFileBytes(const QString& path, const ByteSpans& oldContent, const FileStamp& stamp,
                         const ByteSpans& newContent, IfMissing missing,
                         const ContentWriter& writer) {
    const PathParts parts = partsOf(path);
    // The old file, open for reading only, so that a read lease on it can tell another
    // program's writing from our own.
    Fd fd(openWaiting(parts.target, O_RDONLY, Clock::now() + kBusyLimit));
    if (!fd.valid()) {
        if (errno == EWOULDBLOCK)
            throw EIniFileException::busy(path);
        if (errno != ENOENT && errno != ENOTDIR)
            throw EIniFileException::unableToWrite(path);
        // Gone, or never there: a file that must exist is not made anew, neither in its
        // folder nor where a dangling link points.
        if (missing == IfMissing::Refuse)
            throw EIniFileException::vanished(path);
        if (stamp.exists)
            return changedOnDisk();
        const Replacement made =
            replaceByRename(path, parts, -1, nullptr, stamp, newContent, writer);
        return made.replaced == Replaced::Done ? made.result : changedOnDisk();
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EIniFileException::unableToWrite(path);
    // Held until the file is replaced or written: another program that takes a lock to
    // write it waits, and one that holds such a lock is waited for.
    if (!lockFile(fd.get(), F_RDLCK, Clock::now() + kBusyLimit))
        throw EIniFileException::busy(path);
    if (stampOfFd(fd.get()) != stamp)
        return changedOnDisk();
    // A file with other names keeps them only when it is written where it stands.
    if (st.st_nlink <= 1) {
        const Replacement replaced =
            replaceByRename(path, parts, fd.get(), &st, stamp, newContent, writer);
        switch (replaced.replaced) {
        case Replaced::Done:
            return replaced.result;
        case Replaced::ChangedOnDisk:
            return changedOnDisk();
        case Replaced::NeedsInPlace:
            break;
        }
    }
    return writeInPlace(path, parts, std::move(fd), st, stamp, oldContent, newContent, writer);
}

bool MayBeWritten(const QString& path) {
    const QFileInfo info(path);
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

void SetRecoveryFolder(const QString& folder) {
    recoveryFolder() = folder;
}

QString RecoveryFolder() {
    return recoveryFolder();
}

std::vector<InterruptedSave> RecoverInterruptedSaves() {
    using Kind = InterruptedSave::Kind;
    std::vector<InterruptedSave> found;
    const QString folder = RecoveryFolder();
    const QByteArray folderBytes = QFile::encodeName(folder);
    DIR* dir = folder.isEmpty() ? nullptr : ::opendir(folderBytes.constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(QFile::encodeName(shared::kJournalPrefix)) ||
            !name.endsWith(QFile::encodeName(shared::kJournalSuffix)))
            continue;
        const Fd fd(
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        // A journal that a running save holds is that save's own business.
        if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        const QString journalPath = folder + QLatin1Char('/') + QFile::decodeName(name);
        ParsedJournal parsed;
        try {
            const FileRead read = readFile(journalPath, kMaxJournalSize, nullptr);
            if (read.whole)
                parsed = shared::ParseJournal(read.bytes);
        } catch (const Exception&) {
        }
        if (!parsed.journal) {
            // Cut short while it was written: the file itself was never touched. Anything
            // else may be all that is left of the file's old content: kept, and said.
            if (parsed.cutShort)
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
            else
                found.push_back({Kind::Unreadable, QString(), journalPath});
            continue;
        }
        const Journal& journal = *parsed.journal;
        const QString target = QFile::decodeName(journal.target);
        std::optional<QByteArray> now;
        try {
            const FileRead read = ReadFileBytes(target);
            if (read.whole && read.stamp.exists)
                now = read.bytes;
        } catch (const Exception&) {
        }
        if (now && (*now == journal.newBytes || *now == journal.oldBytes)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
            continue;
        }
        if (now && shared::IsPartlyWritten(*now, journal)) {
            const Fd file(openFile(journal.target, O_RDWR | O_NONBLOCK));
            if (file.valid() && putBack(file.get(), ByteSpans(journal.oldBytes))) {
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
                found.push_back({Kind::Restored, target, QString()});
                continue;
            }
        }
        // Changed since, or it cannot be put back: the user gets the old content as a
        // plain file.
        const QString copy = keepCopy(folder, journal);
        if (!copy.isEmpty())
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        found.push_back({Kind::ChangedSince, target, copy.isEmpty() ? journalPath : copy});
    }
    ::closedir(dir);
    syncFolder(folderBytes);
    return found;
}

std::vector<InterruptedSave> RemoveLeftoverSaveFiles(const QString& folder) {
    std::vector<InterruptedSave> removed;
    const QByteArray folderBytes = QFile::encodeName(folder);
    QList<QByteArray> saveFiles = saveFilesIn(folderBytes);
    for (const QByteArray& name : removeLeftovers(folderBytes, saveFiles)) {
        const QString in = folder + QLatin1Char('/');
        removed.push_back({InterruptedSave::Kind::SaveFileRemoved,
                           in + QFile::decodeName(savedFileName(name)),
                           in + QFile::decodeName(name)});
    }
    if (!removed.empty())
        syncFolder(folderBytes);
    return removed;
}

AppendOnlyFile::AppendOnlyFile(const QString& folder, const QByteArray& prefix,
                               const QByteArray& suffix) {
    QByteArray path;
    Fd fd = createUnique(QFile::encodeName(folder) + '/' + prefix, suffix, 0600, path);
    if (!fd.valid())
        throw EIniFileException::unableToWrite(folder);
    m_path = QFile::decodeName(path);
    m_handle.reset(new Handle{fd.release()}); // kept open, and so locked, until destroyed
}

AppendOnlyFile::~AppendOnlyFile() {
    ::close(m_handle->fd);
}

bool AppendOnlyFile::append(const ByteSpans& bytes) {
    if (m_broken)
        return false;
    const int fd = m_handle->fd;
    if (::lseek(fd, m_size, SEEK_SET) == m_size && writeWhole(fd, bytes, {}) && ::fsync(fd) == 0) {
        if (m_size == 0)
            syncFolder(QFile::encodeName(QFileInfo(m_path).absolutePath()));
        m_size += bytes.size();
        return true;
    }
    // A step cut short would hide every later one from a reader.
    m_broken = ::ftruncate(fd, m_size) != 0 || ::fsync(fd) != 0;
    return false;
}

FolderSyncs::FolderSyncs() {
    ++folderSyncsOpen;
}

FolderSyncs::~FolderSyncs() {
    if (--folderSyncsOpen > 0)
        return;
    for (const QByteArray& folder : std::as_const(foldersToSync))
        syncFolder(folder);
    foldersToSync.clear();
    saveFilesSeen.clear();
}

bool RemoveUnlessHeld(const QString& path) {
    return removeUnlessHeld(AT_FDCWD, QFile::encodeName(path).constData());
}

qint64 WriteSome(WritableFile& file, const ByteSpans& content) {
    // The pieces beyond the system's limit go in the next call.
    std::vector<iovec> pieces(static_cast<std::size_t>(qMin<qsizetype>(content.count(), IOV_MAX)));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const QByteArrayView piece = content.piece(static_cast<qsizetype>(i));
        pieces[i].iov_base = const_cast<char*>(piece.data());
        pieces[i].iov_len = static_cast<std::size_t>(piece.size());
    }
    return ::writev(file.fd, pieces.data(), static_cast<int>(pieces.size()));
}

// A buffer of many megabytes in huge pages, where the system has them on request (Linux's
// transparent huge pages): reading a file into it then takes a page fault per 2 MiB
// instead of one per 4 KiB, and so does the first pass over it. Only advice: where it is
// refused, the buffer serves as well.
void shared::AdviseReadBuffer(char* data, qsizetype size) {
#ifdef MADV_HUGEPAGE
    constexpr quintptr kHugePage = quintptr(2) << 20;
    const quintptr begin = (quintptr(data) + kHugePage - 1) & ~(kHugePage - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

} // namespace ini
