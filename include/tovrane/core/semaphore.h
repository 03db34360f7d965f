#pragma once

#include <tovrane/core/global.h>

#include <memory>

namespace Tovrane {

struct YSemaphorePrivate;

/// A counting semaphore for the threads of one process. All members are thread-safe. Waiters do not
/// queue: small requests may keep a large one waiting.
class Y_CORE_EXPORT YSemaphore {
public:
    explicit YSemaphore(int available = 0);
    ~YSemaphore();
    YSemaphore(const YSemaphore &) = delete;
    YSemaphore &operator=(const YSemaphore &) = delete;

    /// Waits until `count` units are free, and takes them.
    void acquire(int count = 1);

    /// Takes `count` units if they are free now, and returns whether it did.
    bool tryAcquire(int count = 1);

    /// Takes `count` units, or none when `timeout` ms (negative: no limit) pass without a release.
    bool tryAcquire(int count, int timeout);

    /// Makes `count` more units free.
    void release(int count = 1);

    /// Returns the number of free units.
    int available() const;

private:
    const std::unique_ptr<YSemaphorePrivate> d;
};

} // namespace Tovrane
