#include "ini/Sha256.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Bytes that are not all alike, so that a sum of the wrong part of them shows.
QByteArray bytesOfSize(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 256) & 0xFF);
    return bytes;
}

// The sums already kept in restore points were taken by Qt's own SHA-256: the system's must
// be the same for every size, and whatever pieces the bytes are added in.
TEST(Sha256Test, EqualsQtsSumWhateverThePieces) {
    struct Case {
        qsizetype size;
        std::vector<qsizetype> cuts; // where the bytes are cut into pieces
    };
    const Case cases[] = {
        {0, {}},
        {3, {}},
        {55, {}}, // the longest message of one block
        {56, {}}, // the shortest of two
        {64, {0, 64}},
        {20'000, {1, 63, 64, 4'097}},
        {3 << 20, {1 << 20, (1 << 20) + 1}},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = bytesOfSize(c.size);
        ini::Sha256 sum;
        qsizetype at = 0;
        for (const qsizetype cut : c.cuts) {
            sum.add(QByteArrayView(bytes).sliced(at, cut - at));
            at = cut;
        }
        sum.add(QByteArrayView(bytes).sliced(at));
        const QByteArray qts = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        EXPECT_EQ(sum.result().toHex(), qts.toHex()) << "size " << c.size;
        EXPECT_EQ(sum.result().toHex(), qts.toHex()) << "size " << c.size << ", asked again";
        EXPECT_EQ(ini::Sha256::of(bytes).toHex(), qts.toHex()) << "size " << c.size;
    }
}

TEST(Sha256Test, KnownSum) {
    EXPECT_EQ(ini::Sha256::of("abc").toHex(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
