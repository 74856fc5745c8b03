// SHA-256 through OpenSSL's libcrypto.

#include "ini/Sha256.h"

#include "util/Errors.h"

#include <openssl/evp.h>

namespace ini {

struct Sha256::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(context); }
};

namespace {

void check(bool done) {
    if (!done)
        throw Exception(QStringLiteral("OpenSSL kon geen SHA-256 berekenen"));
}

} // namespace

Sha256::Sha256() : m_state(std::make_unique<State>()) {
    check(m_state->context && EVP_DigestInit_ex(m_state->context, EVP_sha256(), nullptr) == 1);
}

Sha256::~Sha256() = default;

void Sha256::addToLibrary(QByteArrayView bytes) {
    check(bytes.isEmpty() || EVP_DigestUpdate(m_state->context, bytes.data(), bytes.size()) == 1);
}

QByteArray Sha256::finishInLibrary() {
    QByteArray sum(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    check(EVP_DigestFinal_ex(m_state->context, reinterpret_cast<unsigned char*>(sum.data()),
                             &size) == 1);
    sum.truncate(size);
    return sum;
}

} // namespace ini
