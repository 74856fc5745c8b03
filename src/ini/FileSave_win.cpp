// Reading and saving files with the Win32 calls that let every step be checked.

#include "ini/FileSave.h"
#include "ini/FileSaveShared.h"

#include "util/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <windows.h>

#include <aclapi.h>

#include <thread>
#include <utility>

namespace ini {

class WritableFile {
public:
    HANDLE handle;
};

struct AppendOnlyFile::Handle {
    HANDLE handle;
};

namespace {

using shared::Clock;
using shared::OwnSaves;
using shared::PathParts;
using shared::QuietCheck;

// A handle closed on every way out.
class File {
public:
    explicit File(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~File() { close(); }
    File(File&& other) noexcept : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
    File& operator=(File&& other) noexcept {
        close();
        m_handle = std::exchange(other.m_handle, INVALID_HANDLE_VALUE);
        return *this;
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }
    void close() {
        if (valid())
            ::CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE));
    }

private:
    HANDLE m_handle;
};

std::wstring nativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

File openFile(const QString& path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING,
              DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return File(::CreateFileW(nativePath(path).c_str(), access, share, nullptr, disposition, flags,
                              nullptr));
}

// Another program has the file open in a way that our open's sharing refuses: for
// writing, where we deny that, or with no sharing at all.
bool heldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool missingError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Opens the file, trying again until the deadline while another program has it open in a
// way that the sharing asked for refuses.
File openWaiting(const QString& path, DWORD access, DWORD share, Clock::time_point deadline) {
    for (;;) {
        File file = openFile(path, access, share);
        if (file.valid() || !heldByAnother(::GetLastError()) || Clock::now() >= deadline)
            return file;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Windows counts file times in 100-nanosecond steps since 1601; stamps count nanoseconds
// since 1970.
qint64 nanosecondsSince1970(const FILETIME& time) {
    const qint64 ticks = (qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    constexpr qint64 k1601To1970 = 116444736000000000;
    return (ticks - k1601To1970) * 100;
}

FileStamp stampOf(const BY_HANDLE_FILE_INFORMATION& info) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = (qint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modifiedNs = nanosecondsSince1970(info.ftLastWriteTime);
    return stamp;
}

FileStamp stampOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info;
    return ::GetFileInformationByHandle(handle, &info) ? stampOf(info) : FileStamp();
}

// Only our own saves lock the file, on a range far beyond any file's end: another save of
// the same file waits for it, while Genarbo's reads and writes of the content never meet
// it.
constexpr DWORD kLockOffsetHigh = 0x40000000;

bool lockFile(HANDLE handle, bool exclusive, Clock::time_point deadline) {
    for (;;) {
        OVERLAPPED at{};
        at.OffsetHigh = kLockOffsetHigh;
        const DWORD flags =
            LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : DWORD(0));
        if (::LockFileEx(handle, flags, 0, 1, 0, &at))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool isRegularFile(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& info) {
    return ::GetFileType(handle) == FILE_TYPE_DISK &&
           !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool seekTo(HANDLE handle, qint64 offset) {
    LARGE_INTEGER at;
    at.QuadPart = offset;
    return ::SetFilePointerEx(handle, at, nullptr, FILE_BEGIN);
}

bool cutAt(HANDLE handle, qint64 length) {
    return seekTo(handle, length) && ::SetEndOfFile(handle);
}

// Writes the whole content from the handle's position: a write may take fewer bytes than
// it was given, and the rest follows.
bool writeWhole(HANDLE handle, const ByteSpans& content, const ContentWriter& writer) {
    WritableFile file{handle};
    for (qsizetype done = 0; done < content.size();) {
        const ByteSpans rest = content.mid(done);
        const qint64 wrote = writer ? writer(file, rest) : WriteSome(file, rest);
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

bool writeAt(HANDLE handle, const ByteSpans& content, const ContentWriter& writer) {
    return seekTo(handle, 0) && writeWhole(handle, content, writer);
}

// Puts bytes back as a file's whole content, in place; it needs no new space, as the
// file is at least that long.
bool putBack(HANDLE handle, const ByteSpans& content) {
    return writeAt(handle, content, {}) && cutAt(handle, content.size()) &&
           ::FlushFileBuffers(handle);
}

// Reads an open file from its start, the stamp taken before; the bytes are empty and
// `whole` false when a read fails.
FileRead readOpenFile(HANDLE handle, qint64 limit) {
    FileRead read;
    read.stamp = stampOfHandle(handle);
    if (!seekTo(handle, 0))
        return read;
    QByteArray bytes;
    bytes.reserve(read.stamp.size + 1);
    for (;;) {
        constexpr DWORD kChunk = 1 << 16;
        const qsizetype had = bytes.size();
        if (had > limit)
            break;
        bytes.resize(had + kChunk);
        DWORD got = 0;
        if (!::ReadFile(handle, bytes.data() + had, kChunk, &got, nullptr))
            return read;
        bytes.resize(had + qsizetype(got));
        if (got == 0)
            break;
    }
    read.whole = true;
    read.bytes = std::move(bytes);
    return read;
}

// Reads a file; where `quiet` is given, only once the file is quiet and under a shared
// lock of our saves. `limit` bounds the file's size. The file is opened with every sharing,
// so that a read never makes Genarbo's writes fail: the quiet check tells a file written
// meanwhile; only a file open for another program alone (a save in place) is waited for.
FileRead readFile(const QString& path, qint64 limit, QuietCheck* quiet) {
    for (;;) {
        const File file = openFile(path, GENERIC_READ, kShareAll);
        if (!file.valid()) {
            const DWORD error = ::GetLastError();
            if (heldByAnother(error) && quiet) {
                quiet->waitWhileWritten();
                continue;
            }
            if (heldByAnother(error))
                throw EIniFileException::busy(path);
            // A missing file reads as empty; one that is there but cannot be opened does
            // not read whole, so that it is never replaced by what was made of nothing.
            FileRead read;
            read.whole = missingError(error);
            return read;
        }
        BY_HANDLE_FILE_INFORMATION info;
        if (!::GetFileInformationByHandle(file.get(), &info))
            return FileRead();
        if (!isRegularFile(file.get(), info))
            throw EIniFileException::notARegularFile(path);
        const qint64 limitMegabytes = limit >> 20;
        if (stampOf(info).size > limit)
            throw EIniFileException::tooLarge(path, limitMegabytes);
        if (!quiet)
            return readOpenFile(file.get(), limit);
        if (!lockFile(file.get(), false, quiet->deadline()))
            throw EIniFileException::busy(path);
        FileRead read = readOpenFile(file.get(), limit);
        if (read.bytes.size() > limit)
            throw EIniFileException::tooLarge(path, limitMegabytes);
        if (!read.whole || quiet->settled(read, stampOfHandle(file.get())))
            return read;
    }
}

QString& recoveryFolder() {
    static QString folder;
    return folder;
}

// A new file of a random name with the prefix, open for reading and writing, that others
// may read but neither write nor remove while it is open (see RemoveUnlessHeld).
File createUnique(const QString& prefix, const QString& suffix, QString& path, DWORD& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix + shared::RandomName() + suffix;
        File file =
            openFile(path, GENERIC_READ | GENERIC_WRITE | WRITE_DAC, FILE_SHARE_READ, CREATE_NEW);
        error = ::GetLastError();
        if (file.valid() || error != ERROR_FILE_EXISTS)
            return file;
    }
    return File();
}

bool removeFile(const QString& path) {
    return ::DeleteFileW(nativePath(path).c_str());
}

// What saves that were killed left behind in the folder: every save file (of the one
// file named, or of any) that no running save holds. Returns the names removed.
QStringList removeLeftovers(const QString& folder, const QString& ofName = {}) {
    QStringList removed;
    const QStringList names = QDir(folder).entryList({QStringLiteral(".*.tintorel-*")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString savedName = shared::SavedFileName(name);
        if (savedName.isEmpty() ||
            (!ofName.isEmpty() && savedName.compare(ofName, Qt::CaseInsensitive) != 0))
            continue;
        if (RemoveUnlessHeld(folder + QLatin1Char('/') + name))
            removed.append(name);
    }
    return removed;
}

SaveResult changedOnDisk() {
    SaveResult result;
    result.outcome = SaveOutcome::ChangedOnDisk;
    return result;
}

// Folder errors that mean the folder refuses new files (a protected installation folder).
bool refusesNewFiles(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

enum class Replaced { Done, ChangedOnDisk, NeedsInPlace };

struct Replacement {
    Replaced replaced;
    SaveResult result;
};

// Gives the new file what ReplaceFileW would carry over from the old one: its attributes
// (hidden, archive, not indexed...), its creation time and its access rules (the DACL,
// inherited or protected as the old one's). False when the new file could not take them,
// or when the old file has an owner that the new one could not be given: the file is then
// written in place.
bool carryOver(HANDLE old, HANDLE replacement) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(old, &info))
        return false;
    PSID oldOwner = nullptr, newOwner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR oldSecurity = nullptr, newSecurity = nullptr;
    bool carried = false;
    if (::GetSecurityInfo(old, SE_FILE_OBJECT,
                          OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &oldOwner,
                          nullptr, &dacl, nullptr, &oldSecurity) == ERROR_SUCCESS &&
        ::GetSecurityInfo(replacement, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &newOwner,
                          nullptr, nullptr, nullptr, &newSecurity) == ERROR_SUCCESS) {
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        ::GetSecurityDescriptorControl(oldSecurity, &control, &revision);
        const SECURITY_INFORMATION protection = (control & SE_DACL_PROTECTED)
                                                    ? PROTECTED_DACL_SECURITY_INFORMATION
                                                    : UNPROTECTED_DACL_SECURITY_INFORMATION;
        carried = (!oldOwner || !newOwner || ::EqualSid(oldOwner, newOwner)) &&
                  (!dacl || ::SetSecurityInfo(replacement, SE_FILE_OBJECT,
                                              DACL_SECURITY_INFORMATION | protection, nullptr,
                                              nullptr, dacl, nullptr) == ERROR_SUCCESS);
    }
    ::LocalFree(oldSecurity);
    ::LocalFree(newSecurity);
    FILE_BASIC_INFO basic{}; // the times left at zero stay as they are
    basic.CreationTime.LowPart = info.ftCreationTime.dwLowDateTime;
    basic.CreationTime.HighPart = LONG(info.ftCreationTime.dwHighDateTime);
    basic.FileAttributes = info.dwFileAttributes;
    return carried &&
           ::SetFileInformationByHandle(replacement, FileBasicInfo, &basic, sizeof basic);
}

// Puts the save file at the target's place in one rename, through to the disk: a crash
// leaves the old file or the new one at the name, never neither. (ReplaceFileW is no such
// step: Wine's moves the old file aside first, and a crash between its two renames leaves
// no file at the name.) Windows replaces no file that anybody has open, so that no write
// can land in the old file once it is replaced; a new file never replaces one that another
// program made meanwhile.
bool putInPlace(const QString& savePath, const QString& target, bool overOld) {
    return ::MoveFileExW(nativePath(savePath).c_str(), nativePath(target).c_str(),
                         MOVEFILE_WRITE_THROUGH | (overOld ? MOVEFILE_REPLACE_EXISTING : 0));
}

// The new content in a save file beside the old one, put in its place once it is whole on
// disk. `old` is the open old file (none when the file is made anew); it is closed just
// before the rename, which no open file survives.
Replacement replaceByRename(const QString& path, const PathParts& parts, File* old,
                            const FileStamp& stamp, const ByteSpans& content,
                            const ContentWriter& writer) {
    removeLeftovers(parts.folder, parts.name);
    QString savePath;
    DWORD error = 0;
    File file =
        createUnique(shared::SaveFilePrefix(parts.folder, parts.name), QString(), savePath, error);
    if (!file.valid()) {
        if (old && refusesNewFiles(error))
            return {Replaced::NeedsInPlace, {}};
        throw EIniFileException::unableToWrite(path);
    }
    const auto discard = [&] {
        file.close();
        removeFile(savePath);
    };
    if (old && !carryOver(old->get(), file.get())) {
        discard();
        return {Replaced::NeedsInPlace, {}};
    }
    if (!writeAt(file.get(), content, writer) || !::FlushFileBuffers(file.get())) {
        discard();
        throw EIniFileException::unableToWrite(path);
    }
    // Closed before it is renamed; a running save's file is not taken for a leftover, as
    // saves of one file wait for each other's lock.
    file.close();
    // The last look before the replacement: a change since the file was read makes the
    // save read it again (once quiet) and try anew.
    if (FileStamp::of(path) != stamp || (old && stampOfHandle(old->get()) != stamp)) {
        removeFile(savePath);
        return {Replaced::ChangedOnDisk, {}};
    }
    if (old)
        old->close();
    if (!putInPlace(savePath, parts.target, old != nullptr)) {
        error = ::GetLastError();
        removeFile(savePath);
        // Another program made the file meanwhile, or has it open (Windows refuses to
        // replace an open file): read again (once it is done) and try anew. Asking which
        // of the two would itself keep Genarbo from opening the file for that moment.
        if ((!old && error == ERROR_ALREADY_EXISTS) ||
            (old && (error == ERROR_ACCESS_DENIED || heldByAnother(error))))
            return {Replaced::ChangedOnDisk, {}};
        throw EIniFileException::unableToWrite(path);
    }
    SaveResult result;
    {
        const File now = openFile(parts.target, FILE_READ_ATTRIBUTES, kShareAll);
        result.stamp = stampOfHandle(now.get());
    }
    OwnSaves::instance().remember(result.stamp);
    return {Replaced::Done, result};
}

// Writes the journal of an in-place save and flushes it; it stays open, so that a
// recovery run meanwhile leaves it alone.
File writeJournal(const QString& path, const PathParts& parts, const ByteSpans& oldContent,
                  const ByteSpans& newContent, QString& journalPath) {
    const QString folder = RecoveryFolder();
    if (folder.isEmpty())
        throw EIniFileException::unableToWrite(path);
    DWORD error = 0;
    File file = createUnique(folder + QLatin1Char('/') + shared::kJournalPrefix,
                             shared::kJournalSuffix, journalPath, error);
    const ByteSpans journal = shared::JournalBytes(parts.target.toUtf8(), oldContent, newContent);
    const bool written =
        file.valid() && writeWhole(file.get(), journal, {}) && ::FlushFileBuffers(file.get());
    if (!written) {
        if (file.valid()) {
            file.close();
            removeFile(journalPath);
        }
        throw EIniFileException::unableToWrite(path);
    }
    return file;
}

// The file is overwritten where it stands, keeping its identity (its other names, its
// security): the journal (a copy of the old content and the new) is on disk first; then,
// with the file open for us alone (every other open fails meanwhile, for as long as the
// write takes), the file is checked to be as it was read right before the first byte goes
// in, its new length set first, the content written and flushed, and read back whole.
SaveResult writeInPlace(const QString& path, const PathParts& parts, File readOnly,
                        const FileStamp& stamp, const ByteSpans& oldContent,
                        const ByteSpans& content, const ContentWriter& writer) {
    QString journalPath;
    File journal = writeJournal(path, parts, oldContent, content, journalPath);
    const auto forget = [&] {
        journal.close();
        removeFile(journalPath);
    };
    // Our lock goes with the read handle; the write handle takes it over.
    readOnly.close();
    const File writable =
        openWaiting(parts.target, GENERIC_READ | GENERIC_WRITE, 0, Clock::now() + kBusyLimit);
    if (!writable.valid()) {
        const DWORD error = ::GetLastError();
        forget();
        if (heldByAnother(error))
            throw EIniFileException::busy(path);
        throw EIniFileException::unableToWrite(path);
    }
    const HANDLE handle = writable.get();
    if (!lockFile(handle, true, Clock::now() + kBusyLimit)) {
        forget();
        throw EIniFileException::busy(path);
    }
    const auto holds = [handle](const FileStamp& expected, const ByteSpans& bytes) {
        const FileRead read = readOpenFile(handle, kMaxFileSize);
        return read.whole && read.stamp == expected && shared::SameBytes(bytes, read.bytes);
    };
    if (!holds(stamp, oldContent)) {
        forget();
        return changedOnDisk();
    }
    // The space first: a full disk shows before any byte of the content changes.
    if (content.size() > stamp.size &&
        (!cutAt(handle, content.size()) || !::FlushFileBuffers(handle))) {
        // Nothing of the content was touched; a reservation that failed part-way may have
        // made the file longer, which the old length undoes.
        if (stampOfHandle(handle).size == stamp.size || cutAt(handle, stamp.size))
            forget();
        throw EIniFileException::unableToWrite(path);
    }
    if (!writeAt(handle, content, writer) || !cutAt(handle, content.size()) ||
        !::FlushFileBuffers(handle)) {
        // The old content goes back at once; where even that fails, the next start does it.
        if (putBack(handle, oldContent))
            forget();
        throw EIniFileException::unableToWrite(path);
    }
    SaveResult result;
    result.stamp = stampOfHandle(handle);
    if (!holds(result.stamp, content)) {
        if (putBack(handle, oldContent))
            forget();
        throw EIniFileException::unableToWrite(path);
    }
    OwnSaves::instance().remember(result.stamp);
    forget();
    return result;
}

void recoverJournal(const QString& folder, const QString& journalPath,
                    std::vector<InterruptedSave>& found) {
    using Kind = InterruptedSave::Kind;
    // A journal that a running save holds is that save's own business.
    File held = openFile(journalPath, GENERIC_READ, FILE_SHARE_READ);
    if (!held.valid())
        return;
    shared::ParsedJournal parsed;
    try {
        const FileRead read = readFile(journalPath, shared::kMaxJournalSize, nullptr);
        if (read.whole)
            parsed = shared::ParseJournal(read.bytes);
    } catch (const Exception&) {
    }
    held.close();
    if (!parsed.journal) {
        // Cut short while it was written: the file itself was never touched. Anything else
        // may be all that is left of the file's old content: kept, and said.
        if (parsed.cutShort)
            removeFile(journalPath);
        else
            found.push_back({Kind::Unreadable, QString(), journalPath});
        return;
    }
    const shared::Journal& journal = *parsed.journal;
    const QString target = QString::fromUtf8(journal.target);
    std::optional<QByteArray> now;
    try {
        const FileRead read = ReadFileBytes(target);
        if (read.whole && read.stamp.exists)
            now = read.bytes;
    } catch (const Exception&) {
    }
    if (now && (*now == journal.newBytes || *now == journal.oldBytes)) {
        removeFile(journalPath);
        return;
    }
    if (now && shared::IsPartlyWritten(*now, journal)) {
        const File file = openFile(target, GENERIC_READ | GENERIC_WRITE, 0);
        if (file.valid() && putBack(file.get(), ByteSpans(journal.oldBytes))) {
            removeFile(journalPath);
            found.push_back({Kind::Restored, target, QString()});
            return;
        }
    }
    // Changed since, or it cannot be put back: the user gets the old content as a plain
    // file.
    QString copy = shared::KeptCopyPath(folder, journal);
    {
        const File file = openFile(copy, GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW);
        if (!file.valid() || !writeWhole(file.get(), ByteSpans(journal.oldBytes), {}) ||
            !::FlushFileBuffers(file.get()))
            copy.clear();
    }
    if (!copy.isEmpty())
        removeFile(journalPath);
    found.push_back({Kind::ChangedSince, target, copy.isEmpty() ? journalPath : copy});
}

} // namespace

FileStamp FileStamp::of(const QString& path) {
    const File file =
        openFile(path, FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    return file.valid() ? stampOfHandle(file.get()) : FileStamp();
}

FileRead ReadFileBytes(const QString& path) {
    QuietCheck quiet(path);
    return readFile(path, kMaxFileSize, &quiet);
}

SaveResult SaveFileBytes(const QString& path, const ByteSpans& oldContent, const FileStamp& stamp,
                         const ByteSpans& newContent, IfMissing missing,
                         const ContentWriter& writer) {
    const PathParts parts = shared::PartsOf(path);
    // The old file, shared with everybody: Genarbo may read and write it meanwhile, and a
    // write of its shows in this handle's stamp.
    File file = openFile(parts.target, GENERIC_READ, kShareAll);
    if (!file.valid()) {
        if (!missingError(::GetLastError()))
            throw EIniFileException::unableToWrite(path);
        // Gone, or never there: a file that must exist is not made anew.
        if (missing == IfMissing::Refuse)
            throw EIniFileException::vanished(path);
        if (stamp.exists)
            return changedOnDisk();
        const Replacement made = replaceByRename(path, parts, nullptr, stamp, newContent, writer);
        return made.replaced == Replaced::Done ? made.result : changedOnDisk();
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file.get(), &info) || !isRegularFile(file.get(), info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
        throw EIniFileException::unableToWrite(path);
    // Held until the file is replaced or written: another save of ours waits.
    if (!lockFile(file.get(), true, Clock::now() + kBusyLimit))
        throw EIniFileException::busy(path);
    if (stampOf(info) != stamp)
        return changedOnDisk();
    // A file with other names keeps them only when it is written where it stands.
    if (info.nNumberOfLinks <= 1) {
        const Replacement replaced = replaceByRename(path, parts, &file, stamp, newContent, writer);
        switch (replaced.replaced) {
        case Replaced::Done:
            return replaced.result;
        case Replaced::ChangedOnDisk:
            return changedOnDisk();
        case Replaced::NeedsInPlace:
            break;
        }
    }
    return writeInPlace(path, parts, std::move(file), stamp, oldContent, newContent, writer);
}

bool MayBeWritten(const QString& path) {
    const DWORD attributes = ::GetFileAttributesW(nativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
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
    if (folder.isEmpty())
        return found;
    const QStringList journals = QDir(folder).entryList(
        {shared::kJournalPrefix + QLatin1Char('*') + shared::kJournalSuffix}, QDir::Files);
    for (const QString& name : journals)
        recoverJournal(folder, folder + QLatin1Char('/') + name, found);
    return found;
}

std::vector<InterruptedSave> RemoveLeftoverSaveFiles(const QString& folder) {
    std::vector<InterruptedSave> removed;
    for (const QString& name : removeLeftovers(folder)) {
        const QString in = folder + QLatin1Char('/');
        removed.push_back(
            {InterruptedSave::Kind::SaveFileRemoved, in + shared::SavedFileName(name), in + name});
    }
    return removed;
}

AppendOnlyFile::AppendOnlyFile(const QString& folder, const QByteArray& prefix,
                               const QByteArray& suffix) {
    DWORD error = 0;
    File file = createUnique(folder + QLatin1Char('/') + QString::fromUtf8(prefix),
                             QString::fromUtf8(suffix), m_path, error);
    if (!file.valid())
        throw EIniFileException::unableToWrite(folder);
    m_handle.reset(new Handle{file.release()}); // kept open, and so held, until destroyed
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH writes each new name through at once.
FolderSyncs::FolderSyncs() = default;
FolderSyncs::~FolderSyncs() = default;

AppendOnlyFile::~AppendOnlyFile() {
    ::CloseHandle(m_handle->handle);
}

bool AppendOnlyFile::append(const ByteSpans& bytes) {
    if (m_broken)
        return false;
    const HANDLE handle = m_handle->handle;
    if (seekTo(handle, m_size) && writeWhole(handle, bytes, {}) && ::FlushFileBuffers(handle)) {
        m_size += bytes.size();
        return true;
    }
    // A step cut short would hide every later one from a reader.
    m_broken = !cutAt(handle, m_size) || !::FlushFileBuffers(handle);
    return false;
}

bool RemoveUnlessHeld(const QString& path) {
    const DWORD attributes = ::GetFileAttributesW(nativePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
        return false;
    // A file that a running save or writer holds is open without sharing its removal.
    return removeFile(path);
}

qint64 WriteSome(WritableFile& file, const ByteSpans& content) {
    // One piece at a time: Windows gathers only page-aligned buffers.
    if (content.count() == 0)
        return 0;
    const QByteArrayView piece = content.piece(0);
    const DWORD length = DWORD(qMin<qsizetype>(piece.size(), qsizetype(1) << 30));
    DWORD wrote = 0;
    if (!::WriteFile(file.handle, piece.data(), length, &wrote, nullptr))
        return -1;
    return qint64(wrote);
}

// Windows takes no advice on the pages of a heap buffer.
void shared::AdviseReadBuffer(char*, qsizetype) {}

} // namespace ini
