#include "ini/ByteSpans.h"

#include <cstring>

namespace ini {

void ByteSpans::append(const QByteArray& bytes, qsizetype from, qsizetype length) {
    if (length <= 0)
        return;
    m_pieces.push_back({bytes, from, length});
    m_size += length;
}

void ByteSpans::append(const ByteSpans& other) {
    m_pieces.insert(m_pieces.end(), other.m_pieces.begin(), other.m_pieces.end());
    m_size += other.m_size;
}

QByteArrayView ByteSpans::piece(qsizetype i) const {
    const Piece& p = m_pieces[static_cast<std::size_t>(i)];
    return QByteArrayView(p.bytes).sliced(p.from, p.length);
}

ByteSpans ByteSpans::mid(qsizetype from, qsizetype length) const {
    from = qBound<qsizetype>(0, from, m_size);
    qsizetype left = length < 0 ? m_size - from : qMin(length, m_size - from);
    ByteSpans part;
    for (const Piece& p : m_pieces) {
        if (left == 0)
            break;
        if (from >= p.length) {
            from -= p.length;
            continue;
        }
        const qsizetype take = qMin(p.length - from, left);
        part.append(p.bytes, p.from + from, take);
        left -= take;
        from = 0;
    }
    return part;
}

QByteArray ByteSpans::right(qsizetype n) const {
    n = qMin(n, m_size);
    QByteArray tail(n, Qt::Uninitialized);
    qsizetype at = n;
    for (auto it = m_pieces.rbegin(); at > 0; ++it) {
        const qsizetype take = qMin(at, it->length);
        at -= take;
        std::memcpy(tail.data() + at, it->bytes.constData() + it->from + it->length - take, take);
    }
    return tail;
}

QByteArray ByteSpans::joined() const {
    // One piece that is a whole array is that array, shared.
    if (m_pieces.size() == 1 && m_pieces.front().from == 0 &&
        m_pieces.front().length == m_pieces.front().bytes.size())
        return m_pieces.front().bytes;
    QByteArray all;
    all.reserve(m_size);
    for (const Piece& p : m_pieces)
        all.append(p.bytes.constData() + p.from, p.length);
    return all;
}

} // namespace ini
