// SHA-256 through Windows' own cryptography (CNG).

#include "ini/Sha256.h"

#include "util/Errors.h"

#include <windows.h>

#include <bcrypt.h>

namespace ini {

namespace {

constexpr ULONG kSumSize = 32;

void check(NTSTATUS status) {
    if (!BCRYPT_SUCCESS(status))
        throw Exception(QStringLiteral("Windows kon geen SHA-256 berekenen (0x%1)")
                            .arg(ulong(status), 8, 16, QLatin1Char('0')));
}

BCRYPT_ALG_HANDLE algorithm() {
    static const BCRYPT_ALG_HANDLE handle = [] {
        BCRYPT_ALG_HANDLE opened = nullptr;
        check(BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
        return opened;
    }();
    return handle;
}

} // namespace

struct Sha256::State {
    BCRYPT_HASH_HANDLE hash = nullptr;
    ~State() {
        if (hash)
            BCryptDestroyHash(hash);
    }
};

Sha256::Sha256() : m_state(std::make_unique<State>()) {
    check(BCryptCreateHash(algorithm(), &m_state->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256::~Sha256() = default;

void Sha256::addToLibrary(QByteArrayView bytes) {
    // A view may be longer than one call takes.
    while (!bytes.isEmpty()) {
        const qsizetype size = qMin<qsizetype>(bytes.size(), 1 << 30);
        check(BCryptHashData(m_state->hash,
                             reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())), ULONG(size),
                             0));
        bytes = bytes.sliced(size);
    }
}

QByteArray Sha256::finishInLibrary() {
    QByteArray sum(kSumSize, Qt::Uninitialized);
    check(BCryptFinishHash(m_state->hash, reinterpret_cast<PUCHAR>(sum.data()), kSumSize, 0));
    return sum;
}

} // namespace ini
