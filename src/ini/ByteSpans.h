#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace ini {

// Bytes held as pieces of other byte arrays, in order. A file's new content is its old
// content with a few values changed: it is written piece by piece and never copied whole.
// Each piece shares its array, so it stays valid whatever its other holders do with theirs.
class ByteSpans {
public:
    ByteSpans() = default;
    explicit ByteSpans(const QByteArray& bytes) { append(bytes); }

    void append(const QByteArray& bytes, qsizetype from, qsizetype length);
    void append(const QByteArray& bytes) { append(bytes, 0, bytes.size()); }
    void append(const ByteSpans& other);

    qsizetype size() const { return m_size; }
    // The pieces, none of them empty.
    qsizetype count() const { return static_cast<qsizetype>(m_pieces.size()); }
    QByteArrayView piece(qsizetype i) const;

    // The bytes from `from` on, `length` of them (all when -1), sharing the same arrays.
    ByteSpans mid(qsizetype from, qsizetype length = -1) const;
    // The last `n` bytes, or all when there are fewer, as one array.
    QByteArray right(qsizetype n) const;
    QByteArray joined() const;

private:
    struct Piece {
        QByteArray bytes;
        qsizetype from;
        qsizetype length;
    };

    std::vector<Piece> m_pieces;
    qsizetype m_size = 0;
};

} // namespace ini
