#include "IniFile.h"

#include "Errors.h"
#include "IniDocument.h"
#include "Numbers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace core {

namespace {

// How a change by another program shows: the file's size and modification time.
struct Stamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;

    static Stamp of(const QString& path) {
        const QFileInfo info(path);
        return {info.exists(), info.size(), info.lastModified()};
    }
    bool operator==(const Stamp& other) const {
        return exists == other.exists && size == other.size && modified == other.modified;
    }
};

// The owner's write bit is the file's read-only attribute: a file without it may not be
// written even where the system would let us (as root), as on Windows.
bool mayBeWritten(const QFileInfo& info) {
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

IniFile::SaveWriter& saveWriter() {
    static IniFile::SaveWriter writer;
    return writer;
}

// Each try that finds the file changed by another program reads it again; one that
// keeps changing it makes the write fail rather than loop.
constexpr int kSaveAttempts = 5;

// StrToInt also takes a bare "x" or "X" before hexadecimal digits; settings do not.
std::optional<int> toInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    if (i < text.size() && (text.at(i) == u'x' || text.at(i) == u'X'))
        return std::nullopt;
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

} // namespace

struct IniFile::Document {
    IniDocument ini;
    Stamp stamp; // taken before reading, so that a change while reading counts
    bool readable = false;
};

IniFile::IniFile(QString path) : path_(std::move(path)) {
    load();
}

IniFile::~IniFile() = default;

void IniFile::load() {
    const Stamp stamp = Stamp::of(path_);
    std::optional<QByteArray> bytes = QByteArray();
    if (stamp.exists) {
        QFile file(path_);
        bytes = file.open(QIODevice::ReadOnly) ? readAll(file) : std::nullopt;
    }
    doc_.reset(new Document{IniDocument(bytes.value_or(QByteArray())), stamp, bytes.has_value()});
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return doc_->ini.value(section, key).value_or(def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const std::optional<QString> text = doc_->ini.value(section, key);
    return text ? toInteger(*text).value_or(def) : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    writes_.push_back({section, key, value});
    doc_->ini.setValue(section, key, value);
    writeRequested_ = true;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray IniFile::content() const {
    return doc_->ini.bytes();
}

void IniFile::updateFile() {
    if (!writeRequested_)
        return;
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const QFileInfo info(path_);
        // A file we could not read whole is never replaced by what we made of it.
        if (!doc_->readable || (info.exists() && !mayBeWritten(info)))
            throw EIniFileException::unableToWrite(path_);
        if (!doc_->ini.isModified() || save(doc_->ini.bytes())) {
            if (doc_->ini.isModified()) {
                doc_->ini.markSaved();
                doc_->stamp = Stamp::of(path_);
            }
            // Saved: a later save must not apply these writes again over newer changes.
            writes_.clear();
            writeRequested_ = false;
            return;
        }
        // Another program changed the file since we read it: take its version and apply
        // our writes to that.
        load();
        for (const Write& write : writes_)
            doc_->ini.setValue(write.section, write.key, write.value);
    }
    throw EIniFileException::unableToWrite(path_);
}

bool IniFile::changedOnDisk() const {
    return !(Stamp::of(path_) == doc_->stamp);
}

// False when the file changed on disk since it was read; it is then left as it is.
bool IniFile::save(const QByteArray& bytes) {
    QSaveFile file(path_);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return saveInPlace(bytes);
    const SaveWriter& writer = saveWriter();
    // On every failure the save file is discarded and the old file stays whole.
    if (!(writer ? writer(file, bytes) : writeAll(file, bytes)))
        throw EIniFileException::unableToWrite(path_);
    if (changedOnDisk())
        return false;
    if (!file.commit())
        throw EIniFileException::unableToWrite(path_);
    return true;
}

// The folder refuses new files (a protected installation folder) while the file itself
// may be written: overwrite it, as Windows does, once the whole content is ready. It is
// not truncated first, so it is never empty on the way.
bool IniFile::saveInPlace(const QByteArray& bytes) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        throw EIniFileException::unableToWrite(path_);
    if (changedOnDisk())
        return false;
    if (!writeAll(file, bytes) || !file.flush() || !file.resize(bytes.size()))
        throw EIniFileException::unableToWrite(path_);
    return true;
}

std::optional<QByteArray> IniFile::readAll(QIODevice& device) {
    constexpr qsizetype kChunk = 1 << 16;
    // A file's size is known: the first read asks for all of it and one byte more.
    qsizetype want =
        device.isSequential() ? kChunk : qMax<qsizetype>(device.size() - device.pos(), 0) + 1;
    QByteArray bytes;
    bytes.reserve(want + kChunk);
    for (;;) {
        const qsizetype had = bytes.size();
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

bool IniFile::writeAll(QIODevice& device, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 wrote = device.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

IniFile::SaveWriter IniFile::setSaveWriter(SaveWriter writer) {
    return std::exchange(saveWriter(), std::move(writer));
}

} // namespace core
