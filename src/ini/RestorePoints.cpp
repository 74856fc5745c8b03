#include "ini/RestorePoints.h"

#include "util/Errors.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace ini {

namespace {

// A point file is a row of frames: its body's length (8 bytes, big-endian), the body and
// the body's SHA-256. The first body holds kMagic, kVersion, the time and Genarbo's folder;
// each further one a file's path, the SHA-256 of what the save wrote and the old content,
// in QDataStream's encoding. A frame that runs past the end of the file was cut short while
// it was written, and ends the point.
const QByteArray kMagic("TINTOREL-HERSTELPUNT");
constexpr quint32 kVersion = 1;
const QByteArray kSuffix(".herstelpunt");
constexpr qint64 kLengthSize = 8;
constexpr qint64 kSumSize = 32;

QString pointsFolder(const QString& settingsFolder) {
    return QDir(settingsFolder).filePath(QStringLiteral("Herstelpunten"));
}

QByteArray sha256(const ByteSpans& bytes) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qsizetype i = 0; i < bytes.count(); ++i)
        hash.addData(bytes.piece(i));
    return hash.result();
}

QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

template <typename... Values> QByteArray encode(const Values&... values) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    (out << ... << values);
    return bytes;
}

// True when the body holds exactly these values.
template <typename... Values> bool decode(const QByteArray& body, Values&... values) {
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_0);
    (in >> ... >> values);
    return in.status() == QDataStream::Ok && in.atEnd();
}

void appendFrame(ByteSpans& out, const QByteArray& body) {
    QByteArray length(kLengthSize, Qt::Uninitialized);
    qToBigEndian<quint64>(quint64(body.size()), length.data());
    out.append(length);
    out.append(body);
    out.append(sha256(body));
}

enum class Frame {
    Whole,
    End,     // no whole frame is left: the end of the file, or a frame cut short
    Damaged, // a frame whose sum does not fit, or the file could not be read
};

// The next frame; its body is read and checked where asked for, else skipped.
Frame nextFrame(QFile& file, QByteArray* body) {
    const QByteArray length = file.read(kLengthSize);
    const qint64 rest = file.size() - file.pos();
    if (file.error() != QFileDevice::NoError)
        return Frame::Damaged;
    if (length.size() < kLengthSize || rest < kSumSize ||
        qFromBigEndian<quint64>(length.constData()) > quint64(rest - kSumSize))
        return Frame::End;
    const qint64 size = qint64(qFromBigEndian<quint64>(length.constData()));
    if (!body)
        return file.seek(file.pos() + size + kSumSize) ? Frame::Whole : Frame::Damaged;
    *body = file.read(size);
    const QByteArray sum = file.read(kSumSize);
    return body->size() == size && sum == sha256(*body) ? Frame::Whole : Frame::Damaged;
}

// The time and folder of a point's first frame; false for a frame of anything else.
bool readHeader(const QByteArray& body, RestorePoint& point) {
    QByteArray magic;
    quint32 version = 0;
    qint64 msecs = 0;
    if (!decode(body, magic, version, msecs, point.genarboFolder) || magic != kMagic ||
        version != kVersion)
        return false;
    point.time = QDateTime::fromMSecsSinceEpoch(msecs);
    return true;
}

// The point a file holds, as far as a listing needs it: its first frame and the number of
// whole frames after it.
struct ScannedFile {
    enum Kind {
        Point,
        CutShort, // killed before its first record was whole: never trusted, removed
        Other,    // no point of ours, or damaged: left alone
    };
    Kind kind = Other;
    QString path;
    RestorePoint point;
    qint64 size = 0;
};

ScannedFile scan(const QString& path) {
    ScannedFile scanned;
    scanned.path = path;
    QFile file(path);
    // Unbuffered: a listing reads only the first frame and each frame's length.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return scanned;
    scanned.size = file.size();
    QByteArray body;
    const Frame first = nextFrame(file, &body);
    if (first != Frame::Whole) {
        scanned.kind = first == Frame::End ? ScannedFile::CutShort : ScannedFile::Other;
        return scanned;
    }
    if (!readHeader(body, scanned.point))
        return scanned;
    scanned.point.file = path;
    Frame next;
    while ((next = nextFrame(file, nullptr)) == Frame::Whole)
        ++scanned.point.fileCount;
    if (next == Frame::End)
        scanned.kind = scanned.point.fileCount > 0 ? ScannedFile::Point : ScannedFile::CutShort;
    return scanned;
}

// Every file of the folder that may be a point, its points newest first.
std::vector<ScannedFile> scanFolder(const QString& folder) {
    std::vector<ScannedFile> found;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList({QLatin1Char('*') + QLatin1String(kSuffix)}, QDir::Files))
        found.push_back(scan(info.absoluteFilePath()));
    std::sort(found.begin(), found.end(), [](const ScannedFile& a, const ScannedFile& b) {
        return std::pair(a.point.time, a.path) > std::pair(b.point.time, b.path);
    });
    return found;
}

// Removes what killed writers left cut short, and the points beyond the newest
// kMaxRestorePoints but `own`; returns the others kept, newest first.
QFileInfoList keepNewest(const QString& folder, const QString& own) {
    QFileInfoList kept;
    for (const ScannedFile& scanned : scanFolder(folder)) {
        if (scanned.path == own || scanned.kind == ScannedFile::Other)
            continue;
        if (scanned.kind == ScannedFile::Point && int(kept.size()) + 1 < kMaxRestorePoints)
            kept.append(QFileInfo(scanned.path));
        else
            RemoveUnlessHeld(scanned.path);
    }
    return kept;
}

// A file of a point: the content it had before the save, and the sum of what the save
// wrote.
struct Record {
    QString path;
    QByteArray writtenSum;
    QByteArray oldContent;
};

// The point's records, in the order of the saves.
std::vector<Record> readRecords(const QString& pointFile) {
    QFile file(pointFile);
    QByteArray body;
    RestorePoint header;
    if (!file.open(QIODevice::ReadOnly) || nextFrame(file, &body) != Frame::Whole ||
        !readHeader(body, header))
        throw EIniFileException::restorePointUnusable(pointFile);
    std::vector<Record> records;
    for (Frame frame; (frame = nextFrame(file, &body)) != Frame::End;) {
        Record& record = records.emplace_back();
        if (frame == Frame::Damaged ||
            !decode(body, record.path, record.writtenSum, record.oldContent))
            throw EIniFileException::restorePointUnusable(pointFile);
    }
    return records;
}

// A file of the point as a restore sees it: its old content there, and the sums of every
// content this program gave it from then on. A later save (in the point or a newer one)
// that began from one of those adds what it wrote; one that began from anything else shows
// that another program wrote the file in between, and what this program gave it after
// that is not followed, so that the other program's content is never thrown away.
struct FileToRestore {
    QString path;
    QByteArray oldContent;
    QList<QByteArray> ourSums;
    bool followed = true;
};

std::vector<FileToRestore> filesToRestore(const RestorePoint& point) {
    std::vector<FileToRestore> files;
    std::map<QString, std::size_t> index;
    const auto follow = [&](const std::vector<Record>& saves, bool ofPoint) {
        for (const Record& save : saves) {
            const auto found = index.find(save.path);
            if (found == index.end()) {
                if (ofPoint) {
                    index.emplace(save.path, files.size());
                    files.push_back(
                        {save.path, save.oldContent, {sha256(save.oldContent), save.writtenSum}});
                }
                continue;
            }
            FileToRestore& file = files[found->second];
            file.followed = file.followed && file.ourSums.contains(sha256(save.oldContent));
            if (file.followed)
                file.ourSums.append(save.writtenSum);
        }
    };
    follow(readRecords(point.file), true);
    if (files.empty())
        throw EIniFileException::restorePointUnusable(point.file);
    // The newer points come before this one, newest first.
    std::vector<QString> newer;
    for (const ScannedFile& scanned : scanFolder(QFileInfo(point.file).absolutePath())) {
        if (scanned.path == point.file)
            break;
        if (scanned.kind == ScannedFile::Point)
            newer.push_back(scanned.path);
    }
    for (auto it = newer.crbegin(); it != newer.crend(); ++it)
        follow(readRecords(*it), false);
    return files;
}

enum class Holds { OldContent, OurContent, SomethingElse };

Holds whatItHolds(const FileToRestore& file, const QByteArray& bytes) {
    if (bytes == file.oldContent)
        return Holds::OldContent;
    return file.ourSums.contains(sha256(bytes)) ? Holds::OurContent : Holds::SomethingElse;
}

// A restore needs, on each disk, room for what the files put back grow by, and beside that
// for the largest of them while it is written next to the content it replaces. Asked
// before anything is written, so that a disk without that room sees no change at all.
void checkRoom(const std::vector<FileToRestore>& files,
               const std::vector<std::optional<FileRead>>& reads) {
    struct Disk {
        QStorageInfo storage;
        QString folder;
        qint64 growth = 0;
        qint64 largest = 0;
    };
    std::map<QString, Disk> disks;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::optional<FileRead>& read = reads[i];
        if (!read || !read->whole || !read->stamp.exists ||
            whatItHolds(files[i], read->bytes) != Holds::OurContent)
            continue;
        const QStorageInfo storage(files[i].path);
        if (!storage.isValid())
            continue;
        Disk& disk = disks
                         .try_emplace(storage.rootPath(),
                                      Disk{storage, QFileInfo(files[i].path).absolutePath()})
                         .first->second;
        const qint64 block = qMax(storage.blockSize(), 1);
        const auto rounded = [block](qint64 size) { return (size + block - 1) / block * block; };
        const qint64 size = rounded(files[i].oldContent.size());
        disk.growth += qMax<qint64>(0, size - rounded(read->bytes.size()));
        disk.largest = qMax(disk.largest, size);
    }
    for (const auto& [root, disk] : disks) {
        const qint64 needed = disk.growth + disk.largest;
        const qint64 free = disk.storage.bytesAvailable();
        if (needed > free)
            throw EIniFileException::noRoomToRestore(disk.folder, (needed + 1023) / 1024,
                                                     free / 1024);
    }
}

// Puts a file's old content back, from `read` on; false when another program changed the
// file since the save.
bool restoreFile(const FileToRestore& file, FileRead read) {
    const ByteSpans old(file.oldContent);
    for (int attempt = 1;; ++attempt) {
        if (!read.whole)
            throw EIniFileException::unreadable(file.path);
        if (!read.stamp.exists)
            throw EIniFileException::vanished(file.path);
        switch (whatItHolds(file, read.bytes)) {
        case Holds::OldContent:
            return true;
        case Holds::SomethingElse:
            return false;
        case Holds::OurContent:
            break;
        }
        if (!MayBeWritten(file.path))
            throw EIniFileException::unableToWrite(file.path);
        const SaveResult saved =
            SaveFileBytes(file.path, ByteSpans(read.bytes), read.stamp, old, IfMissing::Refuse);
        if (saved.outcome == SaveOutcome::Saved)
            return true;
        // Another program wrote the file meanwhile: what it wrote stays, and the file is
        // looked at again.
        if (saved.outcome == SaveOutcome::WrittenMeanwhile && !saved.theirsOnDisk)
            SaveFileBytes(file.path, old, saved.stamp, ByteSpans(saved.theirs), IfMissing::Refuse);
        if (attempt == kSaveAttempts)
            throw EIniFileException::busy(file.path);
        read = ReadFileBytes(file.path);
    }
}

} // namespace

RestorePointWriter::RestorePointWriter(const QString& settingsFolder, QString genarboFolder,
                                       QDateTime time)
    : folder_(pointsFolder(settingsFolder)), genarboFolder_(std::move(genarboFolder)),
      time_(std::move(time)) {}

RestorePointWriter::~RestorePointWriter() {
    if (file_ && !holdsRecord_)
        QFile::remove(file_->path());
}

void RestorePointWriter::add(const QString& path, const FileChange& change) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    try {
        if (!file_) {
            QDir().mkpath(folder_);
            file_ = std::make_unique<AppendOnlyFile>(
                folder_, time_.toString(QStringLiteral("yyyyMMdd-HHmmss-")).toLatin1(), kSuffix);
        }
    } catch (const EIniFileException&) {
        throw ENotInRestorePoint(absolute, folder_);
    }
    ByteSpans step;
    if (!holdsRecord_)
        appendFrame(step, encode(kMagic, kVersion, time_.toMSecsSinceEpoch(), genarboFolder_));
    appendFrame(step, encode(absolute, sha256(change.newContent), change.oldContent.joined()));
    if (!file_->append(step))
        throw ENotInRestorePoint(absolute, folder_);
    if (!holdsRecord_)
        olderPoints_ = keepNewest(folder_, file_->path());
    holdsRecord_ = true;
    // The oldest go while all take more than the bound; this point grows as it is written.
    qint64 bytes = file_->size();
    for (const QFileInfo& older : std::as_const(olderPoints_))
        bytes += older.size();
    while (!olderPoints_.isEmpty() && bytes > kMaxRestorePointBytes) {
        const QFileInfo oldest = olderPoints_.takeLast();
        bytes -= oldest.size();
        RemoveUnlessHeld(oldest.filePath());
    }
}

std::vector<RestorePoint> ListRestorePoints(const QString& settingsFolder) {
    std::vector<RestorePoint> points;
    for (const ScannedFile& scanned : scanFolder(pointsFolder(settingsFolder)))
        if (scanned.kind == ScannedFile::Point)
            points.push_back(scanned.point);
    return points;
}

RestoreReport Restore(const RestorePoint& point) {
    const std::vector<FileToRestore> files = filesToRestore(point);
    std::vector<std::optional<FileRead>> reads;
    for (const FileToRestore& file : files) {
        try {
            reads.push_back(ReadFileBytes(file.path));
        } catch (const Exception&) {
            reads.push_back(std::nullopt); // reported when the file's turn comes
        }
    }
    checkRoom(files, reads);
    RestoreReport report;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString& path = files[i].path;
        try {
            const bool restored = restoreFile(files[i], reads[i] ? *reads[i] : ReadFileBytes(path));
            (restored ? report.restored : report.changedSince).append(path);
        } catch (const Exception& e) {
            report.failed.push_back({path, e.message()});
        }
    }
    return report;
}

} // namespace ini
