#include "ini/IniDocument.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace ini {

namespace {

// A line of the text: its characters lie in [begin, end); the next line starts at next.
struct Line {
    qsizetype begin;
    qsizetype end;
    qsizetype next;
};

// The code units of the text at byte offsets: bytes, or UTF-16 LE units of two bytes.
// Every character that the rules look at is ASCII, so the scan needs no decoding.
template <int UnitSize> struct Units {
    static constexpr int kSize = UnitSize;
    const char* data;

    uint at(qsizetype pos) const {
        if constexpr (UnitSize == 1)
            return static_cast<uchar>(data[pos]);
        else
            return qFromLittleEndian<quint16>(data + pos);
    }
    bool isBlank(qsizetype pos) const { return at(pos) == u' ' || at(pos) == u'\t'; }
    qsizetype skipBlanks(qsizetype pos, qsizetype end) const {
        while (pos < end && isBlank(pos))
            pos += UnitSize;
        return pos;
    }
    qsizetype trimEnd(qsizetype begin, qsizetype end) const {
        while (end > begin && isBlank(end - UnitSize))
            end -= UnitSize;
        return end;
    }
    qsizetype find(uint unit, qsizetype pos, qsizetype end) const {
        if constexpr (UnitSize == 1) {
            const void* hit = std::memchr(data + pos, static_cast<int>(unit), end - pos);
            return hit ? static_cast<const char*>(hit) - data : end;
        }
        while (pos < end && at(pos) != unit)
            pos += UnitSize;
        return pos;
    }
    bool isLineEnd(qsizetype pos) const { return at(pos) == u'\r' || at(pos) == u'\n'; }
    // The start of the line that holds pos, when only blanks stand before pos on it;
    // else -1.
    qsizetype lineStartBefore(qsizetype pos, qsizetype textBegin) const {
        while (pos > textBegin && isBlank(pos - UnitSize))
            pos -= UnitSize;
        return pos == textBegin || isLineEnd(pos - UnitSize) ? pos : -1;
    }
    // The line from pos; a line ends at CRLF, LF or a lone CR, or at the text's end.
    Line line(qsizetype pos, qsizetype textEnd) const {
        qsizetype end = pos;
        while (end < textEnd && !isLineEnd(end))
            end += UnitSize;
        qsizetype next = end;
        if (next < textEnd) {
            next += UnitSize;
            if (at(end) == u'\r' && next < textEnd && at(next) == u'\n')
                next += UnitSize;
        }
        return {pos, end, next};
    }
};

template <typename Scan> auto withUnits(const IniLayout& layout, const char* data, Scan scan) {
    if (layout.unitSize() == 2)
        return scan(Units<2>{data});
    return scan(Units<1>{data});
}

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto isBlank = [&](qsizetype i) { return text.at(i) == u' ' || text.at(i) == u'\t'; };
    while (begin < end && isBlank(begin))
        ++begin;
    while (end > begin && isBlank(end - 1))
        --end;
    return text.mid(begin, end - begin);
}

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

QString withoutQuotes(const QString& text) {
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
        text.back() == text.front())
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

IniDocument::IniDocument(QByteArray bytes)
    : m_bytes(std::move(bytes)), m_layout(markedIniLayout(m_bytes)),
      m_scanFrom(m_layout.textBegin) {
    if (m_layout.textBegin > 0)
        m_encoding = m_layout.encoding;
    const Line first = withUnits(m_layout, m_bytes.constData(), [this](auto units) {
        return units.line(m_layout.textBegin, m_layout.textEnd);
    });
    if (first.next > first.end)
        m_lineEnd = m_bytes.mid(first.end, first.next - first.end);
    else
        m_lineEnd = encode(QStringLiteral("\r\n"));
}

// Headers are found by their "[", which is rare elsewhere: the file is passed over at the
// speed of memchr, and only as far as the sections asked for.
bool IniDocument::scanNextHeader() const {
    if (m_scanFrom < 0)
        return false;
    return withUnits(m_layout, m_bytes.constData(), [this](auto units) {
        constexpr int step = decltype(units)::kSize;
        const qsizetype begin = m_layout.textBegin;
        const qsizetype end = m_layout.textEnd;
        for (qsizetype open = units.find(u'[', m_scanFrom, end); open < end;
             open = units.find(u'[', open + step, end)) {
            const qsizetype lineBegin = units.lineStartBefore(open, begin);
            if (lineBegin < 0)
                continue;
            const Line line = units.line(lineBegin, end);
            const qsizetype nameBegin = units.skipBlanks(open + step, line.end);
            const qsizetype nameEnd =
                units.trimEnd(nameBegin, units.find(u']', nameBegin, line.end));
            m_headers.push_back({line.begin, nameBegin, nameEnd, line.next});
            m_scanFrom = line.next;
            return true;
        }
        m_scanFrom = -1;
        return false;
    });
}

// ASCII names compare without decoding: a name folds to lower case there, and differs
// from one of another length.
bool IniDocument::isNamed(const Header& header, const QString& folded) const {
    return withUnits(m_layout, m_bytes.constData(), [&](auto units) {
        constexpr int step = decltype(units)::kSize;
        for (qsizetype pos = header.nameBegin; pos < header.nameEnd; pos += step) {
            if (units.at(pos) >= 0x80)
                return decode(m_bytes.constData() + header.nameBegin,
                              header.nameEnd - header.nameBegin)
                           .toCaseFolded() == folded;
        }
        if ((header.nameEnd - header.nameBegin) / step != folded.size())
            return false;
        for (qsizetype i = 0; i < folded.size(); ++i) {
            uint c = units.at(header.nameBegin + i * step);
            if (c >= u'A' && c <= u'Z')
                c += u'a' - u'A';
            if (c != folded.at(i).unicode())
                return false;
        }
        return true;
    });
}

IniDocument::Section* IniDocument::findSection(const QString& name) const {
    const QString folded = name.toCaseFolded();
    const auto known = m_sectionIndex.constFind(folded);
    if (known != m_sectionIndex.cend())
        return *known < 0 ? nullptr : &m_sections[*known];
    // The first header of that name, among those found and then further on.
    std::size_t i = 0;
    for (;; ++i) {
        if (i == m_headers.size() && !scanNextHeader()) {
            m_sectionIndex.insert(folded, -1);
            return nullptr;
        }
        if (isNamed(m_headers[i], folded))
            break;
    }
    // Its body ends where the next header begins.
    if (i + 1 == m_headers.size())
        scanNextHeader();
    Section section;
    section.bodyBegin = m_headers[i].bodyBegin;
    section.bodyEnd = i + 1 < m_headers.size() ? m_headers[i + 1].lineBegin : m_layout.textEnd;
    m_sectionIndex.insert(folded, static_cast<qsizetype>(m_sections.size()));
    m_sections.push_back(std::move(section));
    return &m_sections.back();
}

void IniDocument::indexKeys(Section& section) const {
    if (section.indexed)
        return;
    section.indexed = true;
    section.insertAt = section.bodyBegin;
    withUnits(m_layout, m_bytes.constData(), [&](auto units) {
        constexpr int step = decltype(units)::kSize;
        for (qsizetype pos = section.bodyBegin; pos < section.bodyEnd;) {
            const Line line = units.line(pos, m_layout.textEnd);
            pos = line.next;
            const qsizetype first = units.skipBlanks(line.begin, line.end);
            if (first == line.end || units.at(first) == u';')
                continue;
            const qsizetype equals = units.find(u'=', first, line.end);
            if (equals == line.end)
                continue;
            const qsizetype nameEnd = units.trimEnd(first, equals);
            const QString name =
                decode(m_bytes.constData() + first, nameEnd - first).toCaseFolded();
            if (!section.keyIndex.contains(name)) {
                Key key;
                key.valueBegin = units.skipBlanks(equals + step, line.end);
                key.valueEnd = units.trimEnd(key.valueBegin, line.end);
                section.keyIndex.insert(name, section.keys.size());
                section.keys.push_back(std::move(key));
            }
            section.insertAt = line.next;
        }
    });
}

QByteArrayView IniDocument::current(const Key& key) const {
    if (key.written)
        return *key.written;
    return QByteArrayView(m_bytes).sliced(key.valueBegin, key.valueEnd - key.valueBegin);
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    indexKeys(*found);
    const auto it = found->keyIndex.constFind(key.toCaseFolded());
    if (it == found->keyIndex.cend())
        return std::nullopt;
    return valueOf(found->keys[*it]);
}

QString IniDocument::valueOf(const Key& key) const {
    const QByteArrayView raw = current(key);
    return withoutQuotes(trimBlanks(decode(raw.data(), raw.size())));
}

IniEncoding IniDocument::encoding() const {
    if (!m_encoding)
        m_encoding = ansiIniEncoding(m_bytes);
    return *m_encoding;
}

// ASCII is the same in both encodings of a file without a byte order mark, so only other
// text has the whole file checked for which one it is.
QString IniDocument::decode(const char* data, qsizetype size) const {
    if (!m_encoding && isAscii(QByteArrayView(data, size)))
        return QString::fromLatin1(data, size);
    return decodeIniText(encoding(), data, size);
}

QByteArray IniDocument::encode(const QString& text) const {
    if (!m_encoding && isAscii(text))
        return text.toLatin1();
    return encodeIniText(encoding(), text);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    Section* found = findSection(section);
    if (!found) {
        Section added;
        added.name = section;
        added.indexed = true;
        m_sectionIndex.insert(section.toCaseFolded(), m_sections.size());
        m_sections.push_back(std::move(added));
        found = &m_sections.back();
    }
    indexKeys(*found);
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    QByteArray encoded = encode(oneLine);
    const QString folded = key.toCaseFolded();
    const auto it = found->keyIndex.constFind(folded);
    if (it != found->keyIndex.cend()) {
        Key& existing = found->keys[*it];
        if (current(existing) == encoded || valueOf(existing) == oneLine)
            return;
        existing.written = std::move(encoded);
    } else {
        Key added;
        added.name = encode(key);
        added.written = std::move(encoded);
        found->keyIndex.insert(folded, found->keys.size());
        found->keys.push_back(std::move(added));
    }
    m_modified = true;
}

bool IniDocument::canHold(const QString& text) const {
    return (!m_encoding && isAscii(text)) || canEncodeIniText(encoding(), text);
}

IniDocument IniDocument::asUtf16() const {
    const QByteArray current = content().joined();
    const QString text = decodeIniText(encoding(), current.constData() + m_layout.textBegin,
                                       current.size() - m_layout.textBegin);
    IniDocument converted(QByteArray("\xFF\xFE") + encodeIniText(IniEncoding::Utf16LeBom, text));
    converted.m_modified = true;
    return converted;
}

// An added line ends as the line before it, so that it can never join a line end that
// follows into one (a CR before an empty LF line). After a last line without a line end,
// or in a new file, the file's first line end serves, and goes after that last line too.
void IniDocument::appendLine(ByteSpans& out, const QByteArray& line) const {
    QByteArray end;
    const qsizetype text = out.size() - m_layout.textBegin;
    if (text > 0) {
        const QByteArray last = out.right(qMin<qsizetype>(text, 2 * m_layout.unitSize()));
        end = withUnits(m_layout, last.constData(), [&](auto units) {
            constexpr int step = decltype(units)::kSize;
            const qsizetype at = last.size() - step;
            if (!units.isLineEnd(at))
                return QByteArray();
            const bool crlf = units.at(at) == u'\n' && at > 0 && units.at(0) == u'\r';
            return crlf ? last : last.right(step);
        });
        if (end.isEmpty())
            out.append(m_lineEnd);
    }
    if (end.isEmpty())
        end = m_lineEnd;
    out.append(line + end);
}

void IniDocument::appendAddedKeys(ByteSpans& out, const Section& section) const {
    const QByteArray equals = encode(QStringLiteral("="));
    for (const Key& key : section.keys) {
        if (key.valueBegin < 0)
            appendLine(out, key.name + equals + *key.written);
    }
}

ByteSpans IniDocument::content() const {
    ByteSpans out;
    qsizetype copied = 0;
    auto copyUpTo = [&](qsizetype pos) {
        out.append(m_bytes, copied, pos - copied);
        copied = pos;
    };
    // The sections used, in file order; their keys are in file order, so the edits come in
    // file order.
    std::vector<const Section*> inFile;
    for (const Section& section : m_sections) {
        if (section.bodyBegin >= 0)
            inFile.push_back(&section);
    }
    std::sort(inFile.begin(), inFile.end(),
              [](const Section* a, const Section* b) { return a->bodyBegin < b->bodyBegin; });
    for (const Section* section : inFile) {
        bool hasAdded = false;
        for (const Key& key : section->keys) {
            if (key.valueBegin < 0) {
                hasAdded = true;
            } else if (key.written) {
                copyUpTo(key.valueBegin);
                out.append(*key.written);
                copied = key.valueEnd;
            }
        }
        if (hasAdded) {
            copyUpTo(section->insertAt);
            appendAddedKeys(out, *section);
        }
    }
    copyUpTo(m_layout.textEnd);
    for (const Section& section : m_sections) {
        if (section.bodyBegin >= 0)
            continue;
        appendLine(out, encode(QLatin1Char('[') + section.name + QLatin1Char(']')));
        appendAddedKeys(out, section);
    }
    copyUpTo(m_bytes.size());
    return out;
}

} // namespace ini
