#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace ini {

// SHA-256 through the system's cryptography library, which uses the processor's SHA
// instructions where it has them: about ten times as fast as Qt 6.4's own, and a save
// takes two sums of a profile's size for its restore point.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(QByteArrayView bytes);
    // The 32 bytes of the sum of all added; the sum is not added to after this.
    QByteArray result();

    static QByteArray of(QByteArrayView bytes) {
        Sha256 sum;
        sum.add(bytes);
        return sum.result();
    }

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace ini
