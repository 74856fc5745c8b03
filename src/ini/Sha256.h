#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace ini {

// SHA-256 through the system's cryptography library, which uses the processor's SHA
// instructions where it has them (Qt 6.4's own does not): a save takes two sums of a
// profile's size for its restore point. Where the library cannot give a sum, an Exception
// says so.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    // Nothing is added after the result has been asked for.
    void add(QByteArrayView bytes) {
        Q_ASSERT(m_result.isEmpty());
        addToLibrary(bytes);
    }
    // The 32 bytes of the sum of all added, as often as asked.
    QByteArray result() {
        if (m_result.isEmpty())
            m_result = finishInLibrary();
        return m_result;
    }

    static QByteArray of(QByteArrayView bytes) {
        Sha256 sum;
        sum.add(bytes);
        return sum.result();
    }

private:
    void addToLibrary(QByteArrayView bytes);
    QByteArray finishInLibrary();

    struct State;
    std::unique_ptr<State> m_state;
    QByteArray m_result;
};

} // namespace ini
