#include "ini/RestorePoints.h"

#include "ini/Sha256.h"
#include "util/Errors.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace ini {

namespace {

// A point file is a row of frames: its body's length (8 bytes, big-endian), the body and
// the body's SHA-256. The first body holds kMagic, the version, the time and Genarbo's
// folder; each further one a file's path, the SHA-256 of what its save writes and its old
// content, in QDataStream's encoding. A frame that runs past the end of the file was cut
// short while it was written, and ends the point. In points of version 1 a record was
// written after its file was saved, in those of version 2 before.
const QByteArray kMagic("TINTOREL-HERSTELPUNT");
constexpr quint32 kVersionAfterSave = 1;
constexpr quint32 kVersion = 2;
const QByteArray kSuffix(".herstelpunt");
constexpr qint64 kLengthSize = 8;
constexpr qint64 kSumSize = 32;
// A record's path and sum stand in its first bytes; a longer beginning is no record of ours.
constexpr qint64 kHeadSize = 256 << 10;
constexpr qint64 kChunkSize = 1 << 20;
// Beside each record's old content: its frame, path and sum.
constexpr qint64 kRecordOverhead = 1024;

// The names this program gives its points: "20261215-213012-Ab3dEf9h.herstelpunt".
bool isPointName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{8}-\\d{6}-[A-Za-z0-9]{8}\\.herstelpunt$"));
    return pattern.match(name).hasMatch();
}

QString pointsFolder(const QString& settingsFolder) {
    return QDir(settingsFolder).filePath(QStringLiteral("Herstelpunten"));
}

QByteArray sha256(const ByteSpans& bytes) {
    Sha256 hash;
    for (qsizetype i = 0; i < bytes.count(); ++i)
        hash.add(bytes.piece(i));
    return hash.result();
}

QByteArray sha256(const QByteArray& bytes) {
    return Sha256::of(bytes);
}

template <typename... Values> QByteArray encode(const Values&... values) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    (out << ... << values);
    return bytes;
}

// Reads the values from the stream's beginning; false when they are not all there.
template <typename... Values> bool decodeFrom(QDataStream& in, Values&... values) {
    in.setVersion(QDataStream::Qt_6_0);
    (in >> ... >> values);
    return in.status() == QDataStream::Ok;
}

// True when the body holds exactly these values.
template <typename... Values> bool decode(const QByteArray& body, Values&... values) {
    QDataStream in(body);
    return decodeFrom(in, values...) && in.atEnd();
}

QByteArray bigEndian64(quint64 value) {
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian<quint64>(value, bytes.data());
    return bytes;
}

// A frame around a body of pieces, none of them copied.
void appendFrame(ByteSpans& out, const ByteSpans& body) {
    out.append(bigEndian64(quint64(body.size())));
    out.append(body);
    out.append(sha256(body));
}

// A record's body: the path and the sum of the new content encoded, then the old content
// as QDataStream writes a byte array (its length, then its bytes), straight from its pieces.
ByteSpans recordBody(const QString& path, const FileChange& change) {
    ByteSpans body(encode(path, sha256(change.newContent)));
    QByteArray length(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(change.oldContent.size()), length.data());
    body.append(length);
    body.append(change.oldContent);
    return body;
}

// Where a record's old content stands in its point, and the sums that tell it.
struct Record {
    QString path;
    QByteArray writtenSum; // of what the save writes
    QByteArray oldSum;     // of the content before
    qint64 oldAt = 0;
    qint64 oldSize = 0;
};

enum class Frame {
    Whole,
    End,      // the end of the file
    CutShort, // a frame that runs past the end of the file
    Damaged,  // a frame whose sum does not fit, that is no record, or a file that fails
};

// Reads the points' files frame by frame, never more than one record's old content at once.
class PointReader {
public:
    explicit PointReader(const QString& path) : m_file(path) {}

    bool open() { return m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    qint64 size() const { return m_file.size(); }
    QString fileName() const { return m_file.fileName(); }

    // The first frame, small and read whole.
    Frame header(RestorePoint& point, quint32& version) {
        QByteArray body;
        const Frame frame = start(body, 1 << 20);
        if (frame != Frame::Whole)
            return frame;
        QByteArray magic;
        qint64 msecs = 0;
        if (!finish(body) || !decode(body, magic, version, msecs, point.genarboFolder) ||
            magic != kMagic || (version != kVersion && version != kVersionAfterSave))
            return Frame::Damaged;
        point.time = QDateTime::fromMSecsSinceEpoch(msecs);
        return Frame::Whole;
    }

    // The next record, its old content read through but not kept (and its sum taken where
    // asked); `seen` has the path where the frame's beginning holds one, also of a frame
    // that is cut short or damaged.
    Frame record(Record& record, QString& seen, bool withOldSum) {
        QByteArray head;
        const Frame frame = start(head, kHeadSize);
        QDataStream in(head);
        const bool named = decodeFrom(in, record.path, record.writtenSum);
        seen = named ? record.path : QString();
        if (frame != Frame::Whole)
            return frame;
        quint32 oldSize = 0;
        in >> oldSize;
        const qint64 oldInHead = in.device()->pos();
        if (!named || in.status() != QDataStream::Ok ||
            oldInHead + qint64(oldSize) != m_bodyEnd - m_bodyAt)
            return Frame::Damaged;
        Sha256 old;
        old.add(QByteArrayView(head).sliced(oldInHead));
        record.oldAt = m_bodyAt + oldInHead;
        record.oldSize = oldSize;
        if (!finish(head, withOldSum ? &old : nullptr))
            return Frame::Damaged;
        if (withOldSum)
            record.oldSum = old.result();
        return Frame::Whole;
    }

    // Whether the file's bytes, as far as they go, begin as a point's first frame does: a
    // file named as ours but holding anything else is no point of ours.
    bool beginsLikeAPoint() {
        const QByteArray magic = encode(kMagic);
        if (!m_file.seek(0))
            return false;
        const QByteArray bytes = m_file.read(kLengthSize + magic.size());
        // The first frame is smaller than 16 MB: its length's first five bytes are 0.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const bool fits = i < 5             ? bytes[i] == 0
                              : i < kLengthSize ? true
                                                : bytes[i] == magic[i - kLengthSize];
            if (!fits)
                return false;
        }
        return true;
    }

    // Whether the next frame is all there, judged by its length alone.
    bool nextFrameFits() {
        const qint64 at = m_file.pos();
        const QByteArray length = m_file.read(kLengthSize);
        const qint64 rest = m_file.size() - at - kLengthSize;
        return length.size() == kLengthSize && rest >= kSumSize &&
               qFromBigEndian<quint64>(length.constData()) <= quint64(rest - kSumSize) &&
               m_file.seek(at);
    }

    // A record's old content, checked again against its sum.
    std::optional<QByteArray> oldContent(const Record& record) {
        if (!m_file.seek(record.oldAt))
            return std::nullopt;
        QByteArray bytes = m_file.read(record.oldSize);
        if (bytes.size() != record.oldSize || sha256(bytes) != record.oldSum)
            return std::nullopt;
        return bytes;
    }

private:
    // Reads a frame's length and the first `limit` bytes of its body.
    Frame start(QByteArray& head, qint64 limit) {
        head.clear();
        const QByteArray length = m_file.read(kLengthSize);
        if (m_file.error() != QFileDevice::NoError)
            return Frame::Damaged;
        if (length.isEmpty())
            return Frame::End;
        const qint64 rest = m_file.size() - m_file.pos();
        m_bodyAt = m_file.pos();
        head = m_file.read(qMax<qint64>(0, qMin(rest, limit)));
        if (length.size() < kLengthSize || rest < kSumSize ||
            qFromBigEndian<quint64>(length.constData()) > quint64(rest - kSumSize))
            return Frame::CutShort;
        m_bodyEnd = m_bodyAt + qint64(qFromBigEndian<quint64>(length.constData()));
        head.truncate(m_bodyEnd - m_bodyAt);
        return Frame::Whole;
    }

    // Reads the rest of the body through `also` and checks the frame's sum.
    bool finish(const QByteArray& head, Sha256* also = nullptr) {
        Sha256 hash;
        hash.add(head);
        if (!m_file.seek(m_bodyAt + head.size()))
            return false;
        while (m_file.pos() < m_bodyEnd) {
            const QByteArray chunk = m_file.read(qMin(kChunkSize, m_bodyEnd - m_file.pos()));
            if (chunk.isEmpty())
                return false;
            hash.add(chunk);
            if (also)
                also->add(chunk);
        }
        return m_file.read(kSumSize) == hash.result();
    }

    QFile m_file;
    qint64 m_bodyAt = 0;
    qint64 m_bodyEnd = 0;
};

// A file of the points' folder as far as a listing or the bounds need it.
struct ScannedFile {
    enum Kind {
        Point,
        Empty, // ours, killed before its first record was whole: nothing was touched
        Other, // no point of ours: never touched
    };
    Kind kind = Other;
    QString path;
    RestorePoint point;
    quint32 version = 0;
    qint64 size = 0;
    std::vector<Record> records; // where asked for
    QString endsAt;              // the path of the record cut short or damaged, where known
};

enum class Depth {
    Header,  // the bounds: which point, of when
    Frames,  // listing: every record checked
    Records, // restoring: every record checked, with the sum of its old content
};

// The time in a point's name, for one whose beginning is damaged.
QDateTime timeOfName(const QString& name) {
    return QDateTime::fromString(name.left(15), QStringLiteral("yyyyMMdd-HHmmss"));
}

ScannedFile scan(const QFileInfo& info, Depth depth) {
    ScannedFile scanned;
    scanned.path = info.absoluteFilePath();
    if (!isPointName(info.fileName()))
        return scanned;
    PointReader reader(scanned.path);
    if (!reader.open())
        return scanned;
    scanned.size = reader.size();
    switch (reader.header(scanned.point, scanned.version)) {
    case Frame::Whole:
        break;
    case Frame::End:
    case Frame::CutShort:
        // Made by this program and killed before its beginning was whole.
        if (reader.beginsLikeAPoint())
            scanned.kind = ScannedFile::Empty;
        return scanned;
    case Frame::Damaged:
        if (!reader.beginsLikeAPoint())
            return scanned;
        scanned.kind = ScannedFile::Point;
        scanned.point.file = scanned.path;
        scanned.point.time = timeOfName(info.fileName());
        scanned.point.damaged = true;
        return scanned;
    }
    scanned.kind = ScannedFile::Point;
    scanned.point.file = scanned.path;
    if (depth == Depth::Header) {
        if (!reader.nextFrameFits())
            scanned.kind = ScannedFile::Empty;
        return scanned;
    }
    std::set<QString> paths;
    for (;;) {
        Record record;
        const Frame frame = reader.record(record, scanned.endsAt, depth == Depth::Records);
        if (frame != Frame::Whole) {
            scanned.point.cutShort = frame == Frame::CutShort;
            scanned.point.damaged = frame == Frame::Damaged;
            break;
        }
        paths.insert(record.path);
        scanned.records.push_back(std::move(record));
    }
    scanned.point.fileCount = int(paths.size());
    // Killed before its first record was whole: nothing was touched.
    if (scanned.records.empty() && !scanned.point.damaged)
        scanned.kind = ScannedFile::Empty;
    return scanned;
}

// Every point of ours in the folder, newest first; the folder itself must be a real one,
// not a link to somewhere else.
std::vector<ScannedFile> scanFolder(const QString& folder, Depth depth) {
    std::vector<ScannedFile> found;
    if (QFileInfo(folder).isSymLink())
        return found;
    for (const QFileInfo& info : QDir(folder).entryInfoList(
             {QLatin1Char('*') + QLatin1String(kSuffix)}, QDir::Files | QDir::NoSymLinks)) {
        ScannedFile scanned = scan(info, depth);
        if (scanned.kind != ScannedFile::Other)
            found.push_back(std::move(scanned));
    }
    std::sort(found.begin(), found.end(), [](const ScannedFile& a, const ScannedFile& b) {
        return std::pair(a.point.time, a.path) > std::pair(b.point.time, b.path);
    });
    return found;
}

// Removes what killed writers left before their first record, and the points beyond the
// newest kMaxRestorePoints but `own`; returns the others kept, newest first. Only points
// of ours are ever looked at.
QFileInfoList keepNewest(const QString& folder, const QString& own) {
    QFileInfoList kept;
    for (const ScannedFile& scanned : scanFolder(folder, Depth::Header)) {
        if (scanned.path == own)
            continue;
        if (scanned.kind == ScannedFile::Point && int(kept.size()) + 1 < kMaxRestorePoints)
            kept.append(QFileInfo(scanned.path));
        else
            RemoveUnlessHeld(scanned.path);
    }
    return kept;
}

// Whether a record may be restored: a regular profile straight in the point's Genarbo
// folder, by a clean path (no "..") and not by a link out of it, never the program file.
bool isProfileOf(const QString& path, const QString& folder) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path ||
        QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(folder) ||
        !name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) ||
        name.compare(QLatin1String("Genarbo.iniprogram"), Qt::CaseInsensitive) == 0)
        return false;
    if (!info.isSymLink())
        return true;
    const QFileInfo target(info.canonicalFilePath());
    return target.exists() && target.absolutePath() == QFileInfo(folder).canonicalFilePath() &&
           target.fileName().endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
}

bool sameFolder(const QString& a, const QString& b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// A file of a point as a restore sees it: the record of its content before the save, and
// the sums of every content this program gave it from then on. A later save (in the point
// or a newer one) that began from one of those adds what it wrote; one that began from
// anything else shows that another program wrote the file in between, and what this
// program gave it after that is not followed, so that the other program's content is
// never thrown away.
struct FileToRestore {
    Record record;
    QList<QByteArray> ourSums;
    bool followed = true;
};

struct RestorePlan {
    QString genarboFolder; // as the point itself says
    std::vector<FileToRestore> files;
    std::vector<RestoreReport::Failure> refused;
    bool newerPointDamaged = false;
};

// The failure of what a point held beyond its last whole record.
std::optional<RestoreReport::Failure> endOf(const ScannedFile& scanned) {
    if (!scanned.point.cutShort && !scanned.point.damaged)
        return std::nullopt;
    QString message;
    if (scanned.point.damaged)
        message = scanned.endsAt.isEmpty()
                      ? QStringLiteral("een deel van het herstelpunt is beschadigd; wat daarin "
                                       "stond is niet teruggezet")
                      : QStringLiteral("zijn oude inhoud in het herstelpunt is beschadigd");
    else if (scanned.version == kVersionAfterSave)
        message = QStringLiteral("zijn oude inhoud staat niet helemaal in het herstelpunt");
    else
        message = QStringLiteral("het bewaren werd afgebroken voordat dit profiel werd gewijzigd");
    return RestoreReport::Failure{scanned.endsAt, message};
}

RestorePlan planRestore(const RestorePoint& point) {
    const QFileInfo info(point.file);
    const ScannedFile own = scan(info, Depth::Records);
    if (own.kind != ScannedFile::Point || own.point.genarboFolder.isEmpty())
        throw EIniFileException::restorePointUnusable(point.file);
    RestorePlan plan;
    plan.genarboFolder = own.point.genarboFolder;
    std::map<QString, std::size_t> index;
    for (const Record& record : own.records) {
        if (!isProfileOf(record.path, own.point.genarboFolder)) {
            plan.refused.push_back(
                {record.path, QStringLiteral("geen profiel van %1")
                                  .arg(QDir::toNativeSeparators(own.point.genarboFolder))});
            continue;
        }
        const auto found = index.find(record.path);
        if (found == index.end()) {
            index.emplace(record.path, plan.files.size());
            plan.files.push_back({record, {record.oldSum, record.writtenSum}});
            continue;
        }
        // A second record of the same file in one command: the save tried again after
        // another program wrote the file, and replaced what that program wrote.
        FileToRestore& file = plan.files[found->second];
        if (!file.ourSums.contains(record.oldSum))
            file.record = record;
        file.ourSums.append({record.oldSum, record.writtenSum});
    }
    if (const auto end = endOf(own))
        plan.refused.push_back(*end);
    // The newer points come before this one, newest first.
    std::vector<ScannedFile> newer;
    for (ScannedFile& scanned : scanFolder(info.absolutePath(), Depth::Records)) {
        if (scanned.path == own.path)
            break;
        if (scanned.kind == ScannedFile::Point)
            newer.push_back(std::move(scanned));
    }
    for (auto it = newer.crbegin(); it != newer.crend(); ++it) {
        plan.newerPointDamaged = plan.newerPointDamaged || it->point.damaged;
        for (const Record& save : it->records) {
            const auto found = index.find(save.path);
            if (found == index.end())
                continue;
            FileToRestore& file = plan.files[found->second];
            file.followed = file.followed && file.ourSums.contains(save.oldSum);
            if (file.followed)
                file.ourSums.append(save.writtenSum);
        }
    }
    return plan;
}

enum class Holds { OldContent, OurContent, SomethingElse };

Holds whatItHolds(const FileToRestore& file, const QByteArray& bytes) {
    const QByteArray sum = sha256(bytes);
    if (sum == file.record.oldSum)
        return Holds::OldContent;
    return file.followed && file.ourSums.contains(sum) ? Holds::OurContent : Holds::SomethingElse;
}

// What a file holds now, as far as the room for its restore needs it.
struct Found {
    bool ours = false;
    qint64 size = 0;
};

// A restore needs, on each disk, room for what the files put back grow by, and beside that
// for the largest of them while it is written next to the content it replaces. Asked
// before anything is written, so that a disk without that room sees no change at all.
void checkRoom(const std::vector<FileToRestore>& files, const std::vector<Found>& found) {
    struct Disk {
        QStorageInfo storage;
        QString folder;
        qint64 growth = 0;
        qint64 largest = 0;
    };
    std::map<QString, Disk> disks;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!found[i].ours)
            continue;
        const QString& path = files[i].record.path;
        const QStorageInfo storage(path);
        if (!storage.isValid())
            continue;
        Disk& disk =
            disks.try_emplace(storage.rootPath(), Disk{storage, QFileInfo(path).absolutePath()})
                .first->second;
        const qint64 block = qMax(storage.blockSize(), 1);
        const auto rounded = [block](qint64 size) { return (size + block - 1) / block * block; };
        const qint64 size = rounded(files[i].record.oldSize);
        disk.growth += qMax<qint64>(0, size - rounded(found[i].size));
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

// Puts a file's old content back; false when another program changed the file since the
// save.
bool restoreFile(const FileToRestore& file, PointReader& point) {
    const QString& path = file.record.path;
    QByteArray old; // read from the point once it is needed
    bool oldRead = false;
    for (int attempt = 1;; ++attempt) {
        const FileRead read = ReadFileBytes(path);
        if (!read.whole)
            throw EIniFileException::unreadable(path);
        if (!read.stamp.exists)
            throw EIniFileException::vanished(path);
        switch (whatItHolds(file, read.bytes)) {
        case Holds::OldContent:
            return true;
        case Holds::SomethingElse:
            return false;
        case Holds::OurContent:
            break;
        }
        if (!MayBeWritten(path))
            throw EIniFileException::unableToWrite(path);
        if (!oldRead) {
            std::optional<QByteArray> content = point.oldContent(file.record);
            if (!content)
                throw EIniFileException::restorePointUnusable(point.fileName());
            old = std::move(*content);
            oldRead = true;
        }
        const SaveResult saved = SaveFileBytes(path, ByteSpans(read.bytes), read.stamp,
                                               ByteSpans(old), IfMissing::Refuse);
        if (saved.outcome == SaveOutcome::Saved)
            return true;
        // Another program wrote the file meanwhile: what it wrote stays, and the file is
        // looked at again.
        if (saved.outcome == SaveOutcome::WrittenMeanwhile && !saved.theirsOnDisk)
            SaveFileBytes(path, ByteSpans(old), saved.stamp, ByteSpans(saved.theirs),
                          IfMissing::Refuse);
        if (attempt == kSaveAttempts)
            throw EIniFileException::busy(path);
    }
}

} // namespace

RestorePointWriter::RestorePointWriter(const QString& settingsFolder, QString genarboFolder,
                                       QDateTime time)
    : m_folder(pointsFolder(settingsFolder)), m_genarboFolder(std::move(genarboFolder)),
      m_time(std::move(time)) {}

RestorePointWriter::~RestorePointWriter() {
    if (m_file && !m_holdsRecord)
        QFile::remove(m_file->path());
}

qint64 RestorePointWriter::bytesFor(const QStringList& files) {
    qint64 bytes = kRecordOverhead;
    for (const QString& file : files)
        bytes += QFileInfo(file).size() + kRecordOverhead;
    return bytes;
}

PointRoom RestorePointWriter::room(qint64 bytes) const {
    if (bytes > kMaxRestorePointBytes)
        return {PointRoom::TooLarge, bytes, kMaxRestorePointBytes};
    // The points' folder, or the nearest folder above it that is there.
    QFileInfo existing(m_folder);
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    const QStorageInfo storage(existing.absoluteFilePath());
    if (!storage.isValid())
        return {PointRoom::Fits, bytes, 0};
    // A point never takes the last twentieth of the disk, nor its last 256 MB.
    const qint64 margin = qMin(storage.bytesTotal() / 20, qint64(256) << 20);
    const qint64 spare = qMax<qint64>(0, storage.bytesAvailable() - margin);
    if (bytes > spare)
        return {PointRoom::DiskTooFull, bytes, spare};
    return {PointRoom::Fits, bytes, spare};
}

void RestorePointWriter::add(const QString& path, const FileChange& change) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    try {
        if (!m_file) {
            QDir().mkpath(m_folder);
            // Points are kept only in a folder of this program's own, not through a link.
            if (QFileInfo(m_folder).isSymLink() || !QFileInfo(m_folder).isDir())
                throw EIniFileException::unableToWrite(m_folder);
            m_file = std::make_unique<AppendOnlyFile>(
                m_folder, m_time.toString(QStringLiteral("yyyyMMdd-HHmmss-")).toLatin1(), kSuffix);
        }
    } catch (const EIniFileException&) {
        throw ENotInRestorePoint(absolute, m_folder);
    }
    ByteSpans step;
    if (!m_holdsRecord)
        appendFrame(
            step, ByteSpans(encode(kMagic, kVersion, m_time.toMSecsSinceEpoch(), m_genarboFolder)));
    appendFrame(step, recordBody(absolute, change));
    // The bound holds for the point itself, also where the files grew since it was asked.
    if (m_file->size() + step.size() > kMaxRestorePointBytes || !m_file->append(step))
        throw ENotInRestorePoint(absolute, m_folder);
    if (!m_holdsRecord)
        m_olderPoints = keepNewest(m_folder, m_file->path());
    m_holdsRecord = true;
    // The oldest go while all take more than the bound; this point grows as it is written.
    qint64 bytes = m_file->size();
    for (const QFileInfo& older : std::as_const(m_olderPoints))
        bytes += older.size();
    while (!m_olderPoints.isEmpty() && bytes > kMaxRestorePointBytes) {
        const QFileInfo oldest = m_olderPoints.takeLast();
        bytes -= oldest.size();
        RemoveUnlessHeld(oldest.filePath());
    }
}

std::vector<RestorePoint> ListRestorePoints(const QString& settingsFolder) {
    std::vector<RestorePoint> points;
    for (const ScannedFile& scanned : scanFolder(pointsFolder(settingsFolder), Depth::Frames))
        if (scanned.kind == ScannedFile::Point)
            points.push_back(scanned.point);
    return points;
}

RestoreReport Restore(const RestorePoint& point, const QString& genarboFolder) {
    const RestorePlan plan = planRestore(point);
    if (!sameFolder(plan.genarboFolder, genarboFolder))
        throw EIniFileException::restorePointOfOtherFolder(point.file, plan.genarboFolder);
    PointReader reader(point.file);
    if (!reader.open())
        throw EIniFileException::restorePointUnusable(point.file);
    // What each file holds now, one file in memory at a time.
    std::vector<Found> found;
    for (const FileToRestore& file : plan.files) {
        try {
            const FileRead read = ReadFileBytes(file.record.path);
            found.push_back({read.whole && read.stamp.exists &&
                                 whatItHolds(file, read.bytes) == Holds::OurContent,
                             read.bytes.size()});
        } catch (const Exception&) {
            found.push_back({}); // reported when the file's turn comes
        }
    }
    checkRoom(plan.files, found);
    RestoreReport report;
    report.failed = plan.refused;
    report.newerPointDamaged = plan.newerPointDamaged;
    for (const FileToRestore& file : plan.files) {
        const QString& path = file.record.path;
        try {
            (restoreFile(file, reader) ? report.restored : report.changedSince).append(path);
        } catch (const Exception& e) {
            report.failed.push_back({path, e.message()});
        }
    }
    return report;
}

} // namespace ini
