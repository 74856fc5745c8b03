#pragma once

#include <QByteArray>
#include <QString>

#include "ini/FileSave.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ini {

// An INI file with the private-profile rules of Windows (see IniDocument.h): every byte of
// every line that is not written stays as it was, and the file is saved whole or not at
// all (see FileSave.h).
//
// One operation reads the file once, when the IniFile is made, and writes it once, in
// updateFile(), however many keys it handles. Writes are applied in memory in call order;
// a write that leaves the value as it is changes nothing.
class IniFile {
public:
    // Whether a save may make the file when it is not there: a profile is only ever
    // written where it exists, a palette or the program's own settings are made anew.
    using Missing = IfMissing;

    // Reads the file at once, once it is quiet (see ReadFileBytes); a missing or unreadable
    // file reads as empty. Throws EIniFileException for what is no regular file or too
    // large to be a settings file, or a file another program keeps writing.
    explicit IniFile(QString path, Missing missing = Missing::Create);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& fileName() const { return m_path; }
    // Whether the file was there when it was read, and could be read to its end.
    bool exists() const;
    bool readWhole() const;

    // The value of the first key of that name in the first section of that name (both
    // matched without regard to case), trimmed and without one pair of enclosing quotes;
    // the default when either is missing.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // An integer read leniently: decimal, "$" hexadecimal, "0x"/"0X" hexadecimal;
    // anything else gives the default.
    int readInteger(const QString& section, const QString& key, int def) const;
    // readInteger(…, def ? 1 : 0) != 0.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // A value that the file's encoding cannot hold (Windows-1252) turns the whole file into
    // UTF-16 with a byte order mark, which holds every character and which the Windows
    // profile functions read as they read the old file: nothing becomes "?".
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    // Called before each write of the file with the content it is about to replace and the
    // content that takes its place (again when another program wrote the file meanwhile and
    // the writes are applied to that); what it throws ends the save before the file is
    // touched.
    using BeforeWrite = std::function<void(const FileChange& change)>;

    // Writes the pending changes to disk once, whole or not at all. Throws
    // EIniFileException ("Unable to write to %s") when the file may not be written or
    // any step of the save fails; the file on disk is then left as it was. With
    // Missing::Refuse, a file that is not there (any more) throws EIniFileException::vanished
    // and nothing is created. Does nothing
    // when no write was asked for; leaves the file untouched when the writes changed
    // nothing (but still fails for a file that may not be written). Returns what the save
    // changed, nothing when the file was left untouched.
    std::optional<FileChange> updateFile(const BeforeWrite& beforeWrite = {});

    // The in-memory content as bytes, in the file's own encoding and line ends.
    QByteArray content() const;

    // The write call that puts the new content into the file (see ContentWriter). Tests
    // replace it to fail part-way or to change the file meanwhile; an empty function
    // brings back WriteSome.
    // Returns the one replaced.
    static ContentWriter setSaveWriter(ContentWriter writer);

private:
    struct Document; // the bytes as read, with the writes applied, and the file's stamp
    struct Write {
        QString section;
        QString key;
        QString value;
    };

    void load();
    // The document made again from `bytes` with every write of this operation applied.
    void rebase(const QByteArray& bytes);
    void apply(const Write& write);

    QString m_path;
    Missing m_missing;
    std::unique_ptr<Document> m_doc;
    std::vector<Write> m_writes; // in call order, to apply again onto a file changed meanwhile
    bool m_writeRequested = false;
};

} // namespace ini
