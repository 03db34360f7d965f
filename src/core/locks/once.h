#pragma once

#include <tovrane/core/private/mutex_pool.h>

#include <atomic>
#include <utility>

namespace Tovrane {

/// Guards a set-up that must run exactly once:
///
///     static constinit Once once;
///     once.run([] { ... });
class Once {
public:
    /// Runs `setUp` on the first call; other threads wait until it is done. A call from inside
    /// `setUp` returns at once.
    template <typename SetUp>
    void run(SetUp setUp)
    {
        if (m_done) [[likely]]
            return;
        const YMutexLocker locker(YMutexPool::globalInstanceGet(this));
        if (std::exchange(m_begun, true))
            return;
        setUp();
        m_done = true;
    }

private:
    std::atomic<bool> m_done = false;
    bool m_begun = false;
};

} // namespace Tovrane
