#include "ini/IniFile.h"

#include "ini/IniDocument.h"
#include "util/Errors.h"
#include "util/Numbers.h"

#include <QFileInfo>

#include <utility>

namespace ini {

namespace {

ContentWriter& saveWriter() {
    static ContentWriter writer;
    return writer;
}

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
    // What the writes are applied to: the file as read, as another program wrote it
    // meanwhile, or as last saved.
    ByteSpans base;
    ByteSpans onDisk; // the file's content as it was read or last saved
    FileStamp stamp;  // taken as it was opened, so that a change while reading counts
    bool readable = false;
    // The file holds another program's content, not the document's starting point.
    bool differsOnDisk = false;
};

IniFile::IniFile(QString path, Missing missing) : m_path(std::move(path)), m_missing(missing) {
    load();
}

bool IniFile::exists() const {
    return m_doc->stamp.exists;
}

bool IniFile::readWhole() const {
    return m_doc->readable;
}

IniFile::~IniFile() = default;

void IniFile::load() {
    FileRead read = ReadFileBytes(m_path);
    m_doc.reset(new Document{IniDocument(read.bytes), ByteSpans(read.bytes), ByteSpans(read.bytes),
                             read.stamp, read.whole, false});
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return m_doc->ini.value(section, key).value_or(def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const std::optional<QString> text = m_doc->ini.value(section, key);
    return text ? toInteger(*text).value_or(def) : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    m_writes.push_back({section, key, value});
    apply(m_writes.back());
    m_writeRequested = true;
}

void IniFile::apply(const Write& write) {
    IniDocument& ini = m_doc->ini;
    if (!ini.canHold(write.section) || !ini.canHold(write.key) || !ini.canHold(write.value))
        ini = ini.asUtf16();
    ini.setValue(write.section, write.key, write.value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray IniFile::content() const {
    return m_doc->ini.content().joined();
}

void IniFile::rebase(const QByteArray& bytes) {
    m_doc->ini = IniDocument(bytes);
    m_doc->base = ByteSpans(bytes);
    for (const Write& write : m_writes)
        apply(write);
}

std::optional<FileChange> IniFile::updateFile(const BeforeWrite& beforeWrite) {
    if (!m_writeRequested)
        return std::nullopt;
    // What another program wrote during a save, until it is saved with the writes.
    std::optional<QByteArray> theirs;
    std::optional<FileChange> change;
    // Where the file holds our content in place of what another program wrote meanwhile,
    // theirs goes back.
    const auto putBackTheirs = [&] {
        if (theirs && m_doc->onDisk.joined() != *theirs) {
            const SaveResult back = SaveFileBytes(m_path, m_doc->onDisk, m_doc->stamp,
                                                  ByteSpans(*theirs), m_missing, saveWriter());
            Q_UNUSED(back);
        }
    };
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const QFileInfo info(m_path);
        // A file we could not read whole is never replaced by what we made of it.
        if (!m_doc->readable || (info.exists() && !MayBeWritten(m_path)))
            throw EIniFileException::unableToWrite(m_path);
        // Nothing is said of a file that is not to be made before it is refused.
        if (!info.exists() && m_missing == Missing::Refuse)
            throw EIniFileException::vanished(m_path);
        if (!m_doc->ini.isModified() && !m_doc->differsOnDisk)
            break;
        const ByteSpans content = m_doc->ini.content();
        if (beforeWrite) {
            try {
                beforeWrite(FileChange{m_doc->base, content});
            } catch (...) {
                putBackTheirs();
                throw;
            }
        }
        const SaveResult saved =
            SaveFileBytes(m_path, m_doc->onDisk, m_doc->stamp, content, m_missing, saveWriter());
        switch (saved.outcome) {
        case SaveOutcome::Saved:
            change = FileChange{m_doc->base, content};
            m_doc->base = content;
            m_doc->ini.markSaved();
            m_doc->onDisk = content;
            m_doc->stamp = saved.stamp;
            m_doc->differsOnDisk = false;
            theirs.reset();
            break;
        case SaveOutcome::ChangedOnDisk:
            // Another program changed the file since we read it: take its version and
            // apply our writes to that.
            load();
            theirs.reset();
            rebase(m_doc->onDisk.joined());
            continue;
        case SaveOutcome::WrittenMeanwhile:
            // Another program wrote the file while it was replaced: its content wins, and
            // is saved again with our writes.
            theirs = saved.theirs;
            m_doc->onDisk = saved.theirsOnDisk ? ByteSpans(saved.theirs) : content;
            m_doc->stamp = saved.stamp;
            m_doc->differsOnDisk = true;
            rebase(saved.theirs);
            continue;
        }
        break;
    }
    if (theirs || m_doc->ini.isModified() || m_doc->differsOnDisk) {
        // The other program kept writing: theirs goes back, and the user is told that the
        // writes were not saved.
        putBackTheirs();
        throw theirs ? EIniFileException::changedMeanwhile(m_path)
                     : EIniFileException::busy(m_path);
    }
    // Saved: a later save must not apply these writes again over newer changes.
    m_writes.clear();
    m_writeRequested = false;
    return change;
}

ContentWriter IniFile::setSaveWriter(ContentWriter writer) {
    return std::exchange(saveWriter(), std::move(writer));
}

} // namespace ini
