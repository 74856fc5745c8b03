#pragma once

#include "ini/ByteSpans.h"
#include "ini/IniEncoding.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace ini {

// The bytes of an INI file with the private-profile rules of Windows, and the values
// written into it. The bytes are never edited or copied: the section headers are looked
// for only as far as the sections asked for, a section's keys are indexed when it is first
// used, and content() gives the file as pieces of the bytes read, with the written values
// and added lines between them. So a handful of keys costs at most one pass for the
// headers, whatever the file's size, and the part of the file after the last section used
// is never looked at.
//
// Lines end at CRLF, LF or a lone CR. A line whose first non-blank character is "[" is
// a section header; its name runs to the first "]" (to the line end when there is none)
// and is trimmed. Lines before the first header belong to no section. In a section, a
// line whose first non-blank character is ";" is a comment, and a line without "=" is
// no key; otherwise the key is the trimmed text before the first "=" and its value the
// trimmed text after it. The first section of a name and the first key of a name in it
// win; later ones are never seen. Names match without regard to case.
class IniDocument {
public:
    // No bytes make a new file: UTF-8 without a byte order mark, CRLF line ends.
    explicit IniDocument(QByteArray bytes);

    // The value, without one pair of enclosing quotes; nothing when the section or the
    // key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // An existing key keeps every byte of its line but the value itself (the trimmed
    // text after "=", quotes and all): the file's spelling of the key, the blanks around
    // the value and the line end stay. A new key goes right after the last key line of
    // its section, a new section at the end of the file. Line breaks in the value become
    // blanks, as a value has one line. Writing the value that is there (as it reads, so
    // also "5" over "\"5\"") changes nothing.
    void setValue(const QString& section, const QString& key, const QString& value);

    // Whether the file's encoding can store the text (only Windows-1252 cannot store all).
    bool canHold(const QString& text) const;
    // The same text with the same writes, as UTF-16 LE with a byte order mark: a lossless
    // change of encoding for a value that Windows-1252 cannot hold. Counts as modified.
    IniDocument asUtf16() const;

    // Whether a write has changed the bytes since they were read or marked saved.
    bool isModified() const { return m_modified; }
    void markSaved() { m_modified = false; }

    // The file's bytes with the writes in place.
    ByteSpans content() const;

private:
    struct Key {
        qsizetype valueBegin = -1; // the value's bytes, -1 for a key added here
        qsizetype valueEnd = -1;
        QByteArray name;                   // encoded, for a key added here
        std::optional<QByteArray> written; // encoded
    };
    struct Section {
        QString name;             // for a section added here
        qsizetype bodyBegin = -1; // after the header's line, -1 for a section added here
        qsizetype bodyEnd = -1;
        bool indexed = false;
        qsizetype insertAt = -1;            // after the last key line
        QHash<QString, qsizetype> keyIndex; // folded name of the first key of that name
        std::vector<Key> keys;              // in file order, then the added ones
    };

    // A section header's line: the trimmed name in [nameBegin, nameEnd).
    struct Header {
        qsizetype lineBegin;
        qsizetype nameBegin;
        qsizetype nameEnd;
        qsizetype bodyBegin; // the next line
    };

    bool scanNextHeader() const;
    bool isNamed(const Header& header, const QString& folded) const;
    Section* findSection(const QString& name) const;
    void indexKeys(Section& section) const;
    QByteArrayView current(const Key& key) const;
    QString valueOf(const Key& key) const;
    IniEncoding encoding() const;
    QString decode(const char* data, qsizetype size) const;
    QByteArray encode(const QString& text) const;
    void appendLine(ByteSpans& out, const QByteArray& line) const;
    void appendAddedKeys(ByteSpans& out, const Section& section) const;

    QByteArray m_bytes;
    IniLayout m_layout;
    // Settled by the byte order mark, else when text that is not ASCII is first met.
    mutable std::optional<IniEncoding> m_encoding;
    QByteArray m_lineEnd; // the file's first line end (CRLF in a new file), in its encoding
    // Headers are found as far as the sections asked for, in file order; a profile has
    // thousands, so they are only positions until their section is used.
    mutable std::vector<Header> m_headers;
    mutable qsizetype m_scanFrom; // where the next header is looked for; -1 when all are found
    // The sections used, their keys indexed on first use, also by reading; a deque, as
    // they never move.
    mutable std::deque<Section> m_sections;
    // Folded name of the first section of that name; -1 when there is none.
    mutable QHash<QString, qsizetype> m_sectionIndex;
    bool m_modified = false;
};

} // namespace ini
