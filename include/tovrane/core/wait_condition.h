#pragma once

#include <tovrane/core/global.h>

#include <climits>
#include <memory>

namespace Tovrane {

class YMutex;
class YReadWriteLock;
struct YWaitConditionPrivate;

/// Lets threads sleep until another wakes them. Waiters queue by thread priority, and in order of
/// arrival among equals. There are no spurious wakes, and a wake without a waiter is forgotten.
/// All members are thread-safe; no thread may be waiting when the condition is destroyed.
class Y_CORE_EXPORT YWaitCondition {
public:
    YWaitCondition();
    ~YWaitCondition();
    YWaitCondition(const YWaitCondition &) = delete;
    YWaitCondition &operator=(const YWaitCondition &) = delete;

    /// Releases `mutex`, sleeps for at most `timeout` ms (`ULONG_MAX`: no limit), takes the mutex
    /// again and returns whether it was woken. A null or recursive mutex gives false at once.
    bool wait(YMutex *mutex, ulong timeout = ULONG_MAX);

    /// The same with a lock that is held for reading or, once, for writing.
    bool wait(YReadWriteLock *lock, ulong timeout = ULONG_MAX);

    /// Wakes the first waiter that has not been woken yet.
    void wakeOne();

    /// Wakes every waiter.
    void wakeAll();

private:
    const std::unique_ptr<YWaitConditionPrivate> d;
};

} // namespace Tovrane
