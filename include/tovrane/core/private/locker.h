#pragma once

#include <tovrane/core/global.h>

namespace Tovrane::YxPrivate {

/// Holds a lock for a scope, in one word: the lock's address, with bit 0 set while it is held.
/// A locker on a null lock does nothing.
template <typename Lock, void (*acquire)(Lock &)>
class Locker {
public:
    explicit Locker(Lock *lock) : m_word(reinterpret_cast<yuintptr>(lock)) { relock(); }
    ~Locker() { unlock(); }
    Locker(const Locker &) = delete;
    Locker &operator=(const Locker &) = delete;

    /// Releases the lock, if this locker holds it.
    void unlock()
    {
        if (!(m_word & heldBit))
            return;
        m_word &= ~heldBit;
        target()->unlock();
    }

    /// Takes the lock, unless this locker holds it.
    void relock()
    {
        if (!m_word || (m_word & heldBit))
            return;
        acquire(*target());
        m_word |= heldBit;
    }

protected:
    Lock *target() const { return reinterpret_cast<Lock *>(m_word & ~heldBit); }

private:
    static constexpr yuintptr heldBit = 1;
    yuintptr m_word;
};

} // namespace Tovrane::YxPrivate
