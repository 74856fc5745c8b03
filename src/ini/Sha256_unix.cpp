// SHA-256 through OpenSSL's libcrypto.

#include "ini/Sha256.h"

#include <openssl/evp.h>

#include <new>

namespace ini {

struct Sha256::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(context); }
};

// The library fails only where it cannot allocate its state.
Sha256::Sha256() : m_state(std::make_unique<State>()) {
    if (!m_state->context || EVP_DigestInit_ex(m_state->context, EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
}

Sha256::~Sha256() = default;

void Sha256::add(QByteArrayView bytes) {
    if (!bytes.isEmpty() && EVP_DigestUpdate(m_state->context, bytes.data(), bytes.size()) != 1)
        throw std::bad_alloc();
}

QByteArray Sha256::result() {
    QByteArray sum(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(m_state->context, reinterpret_cast<unsigned char*>(sum.data()), &size) !=
        1)
        throw std::bad_alloc();
    sum.truncate(size);
    return sum;
}

} // namespace ini
