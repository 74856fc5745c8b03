#include "ini/FileSaveShared.h"

#include "util/Errors.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <atomic>
#include <thread>

namespace ini {

namespace {

std::atomic<qint64> quietTimeMs{1000};

const QString kSaveFileMarker = QStringLiteral(".tintorel-");
constexpr qsizetype kRandomNameLength = 8;
const QByteArray kJournalMagic("TINTOREL-HERSTEL 1\n");

qsizetype commonPrefix(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a.at(i) == b.at(i))
        ++i;
    return i;
}

qsizetype commonSuffix(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a.at(a.size() - 1 - i) == b.at(b.size() - 1 - i))
        ++i;
    return i;
}

} // namespace

void SetQuietTime(std::chrono::milliseconds time) {
    quietTimeMs = time.count();
}

bool FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modifiedNs == other.modifiedNs;
}

namespace shared {

std::chrono::milliseconds QuietTime() {
    return std::chrono::milliseconds(quietTimeMs.load());
}

OwnSaves& OwnSaves::instance() {
    static OwnSaves saves;
    return saves;
}

void OwnSaves::remember(const FileStamp& stamp) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stamps.size() > 10000)
        m_stamps.clear(); // a bound: a forgotten file only waits for its quiet time
    m_stamps[{stamp.device, stamp.inode}] = stamp;
}

bool OwnSaves::holds(const FileStamp& stamp) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_stamps.find({stamp.device, stamp.inode});
    return it != m_stamps.end() && it->second == stamp;
}

QuietCheck::QuietCheck(const QString& path) : m_path(path), m_deadline(Clock::now() + kBusyLimit) {}

void QuietCheck::waitWhileWritten() {
    m_previous.reset();
    waitUntil(Clock::now() + std::chrono::milliseconds(10));
}

bool QuietCheck::settled(const FileRead& read, const FileStamp& after) {
    if (read.stamp != after) { // written while it was read
        m_previous.reset();
        waitUntil(Clock::now() + std::chrono::milliseconds(20));
        return false;
    }
    const std::chrono::milliseconds quiet = QuietTime();
    const qint64 sinceChangeMs =
        QDateTime::currentMSecsSinceEpoch() - read.stamp.modifiedNs / 1'000'000;
    if (quiet.count() == 0 || sinceChangeMs >= quiet.count() ||
        OwnSaves::instance().holds(read.stamp))
        return true;
    const Clock::time_point now = Clock::now();
    if (m_previous && m_previous->stamp == read.stamp && m_previous->bytes == read.bytes) {
        if (now - m_previousAt >= quiet)
            return true; // unchanged over the whole quiet time
        waitUntil(m_previousAt + quiet);
        return false;
    }
    m_previous = read;
    m_previousAt = now;
    // Until the change is the quiet time old; a time in the future (another clock, a
    // share) waits the whole quiet time, and only two reads that agree over it count.
    const qint64 waitMs = sinceChangeMs < 0 ? quiet.count() : quiet.count() - sinceChangeMs;
    waitUntil(now + std::chrono::milliseconds(qBound<qint64>(1, waitMs, qint64(quiet.count()))));
    return false;
}

void QuietCheck::waitUntil(Clock::time_point when) {
    if (Clock::now() >= m_deadline)
        throw EIniFileException::busy(m_path);
    std::this_thread::sleep_until(qMin(when, m_deadline));
}

PathParts PartsOf(const QString& path) {
    const QFileInfo info(path);
    QString target = info.absoluteFilePath();
    if (info.isSymbolicLink())
        target = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
    const QFileInfo resolved(target);
    return {resolved.absoluteFilePath(), resolved.absolutePath(), resolved.fileName()};
}

QString SaveFilePrefix(const QString& folder, const QString& name) {
    return folder + QStringLiteral("/.") + name + kSaveFileMarker;
}

QString SavedFileName(const QString& saveFile) {
    const qsizetype marker = saveFile.size() - kRandomNameLength - kSaveFileMarker.size();
    if (!saveFile.startsWith(QLatin1Char('.')) || marker <= 1 ||
        saveFile.mid(marker, kSaveFileMarker.size()) != kSaveFileMarker)
        return QString();
    return saveFile.mid(1, marker - 1);
}

QString RandomName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name(kRandomNameLength, Qt::Uninitialized);
    for (QChar& c : name)
        c = QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return name;
}

const QString kJournalPrefix = QStringLiteral("herstel-");
const QString kJournalSuffix = QStringLiteral(".journal");

ByteSpans JournalBytes(const QByteArray& target, const ByteSpans& oldContent,
                       const ByteSpans& newContent) {
    ByteSpans journal(kJournalMagic + QByteArray::number(target.size()) + ' ' +
                      QByteArray::number(oldContent.size()) + ' ' +
                      QByteArray::number(newContent.size()) + '\n' + target);
    journal.append(oldContent);
    journal.append(newContent);
    return journal;
}

ParsedJournal ParseJournal(const QByteArray& bytes) {
    const bool startsRight = bytes.startsWith(kJournalMagic);
    const qsizetype lineEnd = startsRight ? bytes.indexOf('\n', kJournalMagic.size()) : -1;
    if (lineEnd < 0) // the header itself cut short, or no journal of ours
        return {std::nullopt, startsRight || kJournalMagic.startsWith(bytes)};
    const QList<QByteArray> sizes =
        bytes.mid(kJournalMagic.size(), lineEnd - kJournalMagic.size()).split(' ');
    if (sizes.size() != 3)
        return {};
    qint64 lengths[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        lengths[i] = sizes[i].toLongLong(&ok);
        if (!ok || lengths[i] < 0 || lengths[i] > kMaxFileSize)
            return {};
    }
    const qsizetype begin = lineEnd + 1;
    const qint64 expected = begin + lengths[0] + lengths[1] + lengths[2];
    if (bytes.size() != expected)
        return {std::nullopt, bytes.size() < expected};
    return {Journal{bytes.mid(begin, lengths[0]), bytes.mid(begin + lengths[0], lengths[1]),
                    bytes.mid(begin + lengths[0] + lengths[1], lengths[2])}};
}

bool IsPartlyWritten(const QByteArray& now, const Journal& journal) {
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

QString KeptCopyPath(const QString& folder, const Journal& journal) {
    const QString name = QFileInfo(QString::fromUtf8(journal.target)).fileName();
    return folder + QLatin1Char('/') + name + QLatin1Char('.') +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

bool SameBytes(const ByteSpans& content, const QByteArray& bytes) {
    if (content.size() != bytes.size())
        return false;
    qsizetype at = 0;
    for (qsizetype i = 0; i < content.count(); ++i) {
        const QByteArrayView piece = content.piece(i);
        if (QByteArrayView(bytes).sliced(at, piece.size()) != piece)
            return false;
        at += piece.size();
    }
    return true;
}

bool MayHoldOurs(const QByteArray& now, const ByteSpans& ours, const ByteSpans& old) {
    const QByteArray mine = ours.joined();
    const QByteArray before = old.joined();
    return commonPrefix(now, mine) > commonPrefix(now, before) ||
           commonSuffix(now, mine) > commonSuffix(now, before);
}

} // namespace shared

std::optional<QByteArray> ReadAll(QIODevice& device, qint64 limit) {
    constexpr qsizetype kChunk = 1 << 16;
    // A file's size is known: the first read asks for all of it and one byte more.
    qsizetype want =
        device.isSequential() ? kChunk : qMax<qsizetype>(device.size() - device.pos(), 0) + 1;
    QByteArray bytes;
    bytes.reserve(want + kChunk);
    shared::AdviseReadBuffer(bytes.data(), bytes.capacity());
    for (;;) {
        const qsizetype had = bytes.size();
        if (had > limit)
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

} // namespace ini
