// Reading and saving files with the POSIX calls that let every step be checked.

#include "FileSave.h"

#include "Errors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace core {

namespace {

// A descriptor closed on every way out.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

int openFile(const QByteArray& path, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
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

QString& recoveryFolder() {
    static QString folder;
    return folder;
}

QByteArray randomName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name(8, Qt::Uninitialized);
    for (char& c : name)
        c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

// A new file of a random name with the prefix; the descriptor is locked, so that a
// cleanup by another save of the same file never takes it while it is in use. The
// system's umask applies to the mode.
Fd createUnique(const QByteArray& prefix, const QByteArray& suffix, mode_t mode, QByteArray& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix + randomName() + suffix;
        Fd fd(openFile(path, O_WRONLY | O_CREAT | O_EXCL, mode));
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

// A buffer of many megabytes in huge pages, where the system has them on request (Linux's
// transparent huge pages): reading a file into it then takes a page fault per 2 MiB
// instead of one per 4 KiB, and so does the first pass over it. Only advice: where it is
// refused, the buffer serves as well.
void askForHugePages(char* data, qsizetype size) {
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

// Writes the whole content from the descriptor's position: a write may take fewer bytes
// than it was given (a signal, a file size limit reached), and the rest follows.
bool writeWhole(int fd, const ByteSpans& content, const ContentWriter& writer) {
    for (qsizetype done = 0; done < content.size();) {
        const ByteSpans rest = content.mid(done);
        const qint64 wrote = writer ? writer(fd, rest) : WriteSome(fd, rest);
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
    return parts.folder + "/." + parts.name + ".tintorel-";
}

// What a save of the same file that was killed left behind: every save file of that name
// that no running save holds.
void removeLeftovers(const PathParts& parts) {
    DIR* dir = ::opendir(parts.folder.constData());
    if (!dir)
        return;
    const QByteArray prefix = "." + parts.name + ".tintorel-";
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 8)
            continue;
        const Fd fd(
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat st;
        if (fd.valid() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

enum class Replaced { Done, ChangedOnDisk, NeedsInPlace };

// The new content in a save file beside the old one, renamed over it once it is whole
// on disk.
Replaced replaceByRename(const QString& path, const PathParts& parts, const struct stat* old,
                         const FileStamp& stamp, const ByteSpans& content,
                         const ContentWriter& writer) {
    removeLeftovers(parts);
    QByteArray savePath;
    const Fd fd = createUnique(saveFilePrefix(parts), QByteArray(), old ? 0600 : 0666, savePath);
    if (!fd.valid()) {
        if (old)
            return Replaced::NeedsInPlace;
        throw EIniFileException::unableToWrite(path);
    }
    const auto discard = [&] { ::unlink(savePath.constData()); };
    if (old) {
        struct stat mine;
        if (::fstat(fd.get(), &mine) != 0) {
            discard();
            throw EIniFileException::unableToWrite(path);
        }
        // The replacement must belong to whom the file belonged; where it cannot, the file
        // is kept and written in place.
        if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
            ::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
            discard();
            return Replaced::NeedsInPlace;
        }
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0) {
            discard();
            throw EIniFileException::unableToWrite(path);
        }
    }
    if (!writeAt(fd.get(), content, writer) || ::fsync(fd.get()) != 0) {
        discard();
        throw EIniFileException::unableToWrite(path);
    }
    if (FileStamp::of(path) != stamp) {
        discard();
        return Replaced::ChangedOnDisk;
    }
    if (::rename(savePath.constData(), parts.target.constData()) != 0) {
        discard();
        throw EIniFileException::unableToWrite(path);
    }
    syncFolder(parts.folder);
    return Replaced::Done;
}

// The copy of the old content that an in-place save keeps until it is whole:
//   "TINTOREL-HERSTEL 1\n", then "<path length> <old length> <new length>\n", then the
//   file's path, its old content and its new content.
const QByteArray kJournalMagic("TINTOREL-HERSTEL 1\n");
const QByteArray kJournalPrefix("herstel-");
const QByteArray kJournalSuffix(".journal");

struct Journal {
    QByteArray target;
    QByteArray oldBytes;
    QByteArray newBytes;
};

std::optional<Journal> parseJournal(const QByteArray& bytes) {
    if (!bytes.startsWith(kJournalMagic))
        return std::nullopt;
    const qsizetype lineEnd = bytes.indexOf('\n', kJournalMagic.size());
    if (lineEnd < 0)
        return std::nullopt;
    const QList<QByteArray> sizes =
        bytes.mid(kJournalMagic.size(), lineEnd - kJournalMagic.size()).split(' ');
    if (sizes.size() != 3)
        return std::nullopt;
    qint64 lengths[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        lengths[i] = sizes[i].toLongLong(&ok);
        if (!ok || lengths[i] < 0 || lengths[i] > kMaxFileSize)
            return std::nullopt;
    }
    const qsizetype begin = lineEnd + 1;
    if (bytes.size() != begin + lengths[0] + lengths[1] + lengths[2])
        return std::nullopt; // cut short: the save never touched the file
    return Journal{bytes.mid(begin, lengths[0]), bytes.mid(begin + lengths[0], lengths[1]),
                   bytes.mid(begin + lengths[0] + lengths[1], lengths[2])};
}

// Writes the journal of an in-place save and syncs it; the descriptor stays locked
// until the save is over, so that a recovery run meanwhile leaves it alone.
Fd writeJournal(const QString& path, const PathParts& parts, const ByteSpans& oldContent,
                const ByteSpans& newContent, QByteArray& journalPath) {
    const QString folder = RecoveryFolder();
    if (folder.isEmpty())
        throw EIniFileException::unableToWrite(path);
    const QByteArray folderBytes = QFile::encodeName(folder);
    Fd fd = createUnique(folderBytes + "/" + kJournalPrefix, kJournalSuffix, 0600, journalPath);
    ByteSpans journal(kJournalMagic + QByteArray::number(parts.target.size()) + ' ' +
                      QByteArray::number(oldContent.size()) + ' ' +
                      QByteArray::number(newContent.size()) + '\n' + parts.target);
    journal.append(oldContent);
    journal.append(newContent);
    const bool written = fd.valid() && writeWhole(fd.get(), journal, {}) && ::fsync(fd.get()) == 0;
    if (!written) {
        if (fd.valid())
            ::unlink(journalPath.constData());
        throw EIniFileException::unableToWrite(path);
    }
    syncFolder(folderBytes);
    return fd;
}

// The file is overwritten where it stands, as a system does that keeps a file's identity:
// a copy of the old content is on disk first, then the new content's space is reserved,
// and only then the new content written.
SaveOutcome writeInPlace(const QString& path, const PathParts& parts, const ByteSpans& oldContent,
                         const FileStamp& stamp, const ByteSpans& content,
                         const ContentWriter& writer) {
    const Fd fd(openFile(parts.target, O_RDWR | O_NONBLOCK));
    struct stat st;
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EIniFileException::unableToWrite(path);
    if (stampOf(st) != stamp)
        return SaveOutcome::ChangedOnDisk;
    QByteArray journalPath;
    const Fd journal = writeJournal(path, parts, oldContent, content, journalPath);
    const auto forget = [&] {
        ::unlink(journalPath.constData());
        syncFolder(QFile::encodeName(RecoveryFolder()));
    };
    if (content.size() > st.st_size) {
        int result;
        do
            result = ::posix_fallocate(fd.get(), 0, content.size());
        while (result == EINTR);
        if (result != 0) {
            // Nothing of the content was touched; a failed reservation may have made the
            // file longer, which the old length undoes.
            if (::ftruncate(fd.get(), st.st_size) == 0)
                forget();
            throw EIniFileException::unableToWrite(path);
        }
    }
    if (writeAt(fd.get(), content, writer) && ::ftruncate(fd.get(), content.size()) == 0 &&
        ::fsync(fd.get()) == 0) {
        forget();
        return SaveOutcome::Saved;
    }
    // The old content goes back at once; where even that fails, the next start does it.
    if (putBack(fd.get(), oldContent))
        forget();
    throw EIniFileException::unableToWrite(path);
}

// Whether the file holds what an in-place save leaves when it stops part-way: the new
// content up to some point, the old content after it (past the old end, the zeros of the
// reserved space), at the length of the longer of the two.
bool isPartlyWritten(const QByteArray& now, const Journal& journal) {
    const qsizetype length = qMax(journal.oldBytes.size(), journal.newBytes.size());
    if (now.size() != length)
        return false;
    qsizetype same = 0;
    while (same < journal.newBytes.size() && now.at(same) == journal.newBytes.at(same))
        ++same;
    for (qsizetype i = same; i < length; ++i) {
        const char old = i < journal.oldBytes.size() ? journal.oldBytes.at(i) : '\0';
        if (now.at(i) != old)
            return false;
    }
    return true;
}

// Keeps the old content of a file that changed after an interrupted save as a plain
// file beside the journal, for the user.
QString keepCopy(const QString& folder, const Journal& journal) {
    const QString name = QFileInfo(QFile::decodeName(journal.target)).fileName();
    const QString copy = folder + QLatin1Char('/') + name + QLatin1Char('.') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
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

bool FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modifiedNs == other.modifiedNs;
}

FileRead ReadFileBytes(const QString& path) {
    FileRead read;
    // Not blocking, so that a FIFO is never waited on; a regular file reads the same.
    const Fd fd(openFile(QFile::encodeName(path), O_RDONLY | O_NONBLOCK));
    if (!fd.valid()) {
        // A missing file reads as empty; one that is there but cannot be opened does not
        // read whole, so that it is never replaced by what was made of nothing.
        read.whole = errno == ENOENT || errno == ENOTDIR;
        return read;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return read;
    if (!S_ISREG(st.st_mode))
        throw EIniFileException::notARegularFile(path);
    if (st.st_size > kMaxFileSize)
        throw EIniFileException::tooLarge(path, kMaxFileSize >> 20);
    read.stamp = stampOf(st);
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::DontCloseHandle))
        return read;
    std::optional<QByteArray> bytes = ReadAll(file);
    // A file that grew past the limit while it was read is refused all the same.
    if (bytes && bytes->size() > kMaxFileSize)
        throw EIniFileException::tooLarge(path, kMaxFileSize >> 20);
    read.whole = bytes.has_value();
    read.bytes = bytes.value_or(QByteArray());
    return read;
}

SaveOutcome SaveFileBytes(const QString& path, const ByteSpans& oldContent, const FileStamp& stamp,
                          const ByteSpans& newContent, const ContentWriter& writer) {
    const PathParts parts = partsOf(path);
    struct stat st;
    const bool exists = ::stat(parts.target.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        throw EIniFileException::unableToWrite(path);
    if (FileStamp::of(path) != stamp)
        return SaveOutcome::ChangedOnDisk;
    // A file with other names keeps them only when it is written where it stands.
    if (!exists || st.st_nlink <= 1) {
        switch (replaceByRename(path, parts, exists ? &st : nullptr, stamp, newContent, writer)) {
        case Replaced::Done:
            return SaveOutcome::Saved;
        case Replaced::ChangedOnDisk:
            return SaveOutcome::ChangedOnDisk;
        case Replaced::NeedsInPlace:
            break;
        }
    }
    return writeInPlace(path, parts, oldContent, stamp, newContent, writer);
}

void SetRecoveryFolder(const QString& folder) {
    recoveryFolder() = folder;
}

QString RecoveryFolder() {
    return recoveryFolder();
}

std::vector<InterruptedSave> RecoverInterruptedSaves() {
    std::vector<InterruptedSave> found;
    const QString folder = RecoveryFolder();
    const QByteArray folderBytes = QFile::encodeName(folder);
    DIR* dir = folder.isEmpty() ? nullptr : ::opendir(folderBytes.constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(kJournalPrefix) || !name.endsWith(kJournalSuffix))
            continue;
        const Fd fd(
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        // A journal that a running save holds is that save's own business.
        if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        const QString journalPath = folder + QLatin1Char('/') + QFile::decodeName(name);
        std::optional<Journal> journal;
        try {
            journal = parseJournal(ReadFileBytes(journalPath).bytes);
        } catch (const Exception&) {
        }
        if (!journal) {
            // Cut short while it was written: the file itself was never touched.
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
            continue;
        }
        const QString target = QFile::decodeName(journal->target);
        std::optional<QByteArray> now;
        try {
            const FileRead read = ReadFileBytes(target);
            if (read.whole && read.stamp.exists)
                now = read.bytes;
        } catch (const Exception&) {
        }
        if (now && (*now == journal->newBytes || *now == journal->oldBytes)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
            continue;
        }
        if (now && isPartlyWritten(*now, *journal)) {
            const Fd file(openFile(journal->target, O_RDWR | O_NONBLOCK));
            if (file.valid() && putBack(file.get(), ByteSpans(journal->oldBytes))) {
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
                found.push_back({target, true, QString()});
                continue;
            }
        }
        // Changed since, or it cannot be put back: the user gets the old content as a
        // plain file.
        const QString copy = keepCopy(folder, *journal);
        if (!copy.isEmpty())
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        found.push_back({target, false, copy.isEmpty() ? journalPath : copy});
    }
    ::closedir(dir);
    syncFolder(folderBytes);
    return found;
}

std::optional<QByteArray> ReadAll(QIODevice& device) {
    constexpr qsizetype kChunk = 1 << 16;
    // A file's size is known: the first read asks for all of it and one byte more.
    qsizetype want =
        device.isSequential() ? kChunk : qMax<qsizetype>(device.size() - device.pos(), 0) + 1;
    QByteArray bytes;
    bytes.reserve(want + kChunk);
    askForHugePages(bytes.data(), bytes.capacity());
    for (;;) {
        const qsizetype had = bytes.size();
        if (had > kMaxFileSize)
            return bytes;
        bytes.resize(had + want);
        const qint64 got = device.read(bytes.data() + had, want);
        if (got < 0)
            return std::nullopt;
        bytes.resize(had + got);
        if (got == 0)
            return bytes;
        want = kChunk;
    }
}

qint64 WriteSome(int fd, const ByteSpans& content) {
    // The pieces beyond the system's limit go in the next call.
    std::vector<iovec> pieces(static_cast<std::size_t>(qMin<qsizetype>(content.count(), IOV_MAX)));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const QByteArrayView piece = content.piece(static_cast<qsizetype>(i));
        pieces[i].iov_base = const_cast<char*>(piece.data());
        pieces[i].iov_len = static_cast<std::size_t>(piece.size());
    }
    return ::writev(fd, pieces.data(), static_cast<int>(pieces.size()));
}

} // namespace core
