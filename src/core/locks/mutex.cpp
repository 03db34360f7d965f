#include <tovrane/core/mutex.h>

#include "core/locks/timeout.h"
#include "windows/handle.h"
#include "windows/this_library.h"

#include <tovrane/core/messages.h>

#include <algorithm>
#include <atomic>

namespace Tovrane {

/// `contenders` counts the holder and the sleepers. A holder that leaves others counted signals
/// `handOver`, and whichever sleeper wakes holds the mutex.
struct YMutexPrivate {
    explicit YMutexPrivate(bool recursive) : recursive(recursive)
    {
        if (!handOver)
            yWarning("YMutexPrivate::YMutexPrivate: Cannot create event");
    }

    bool takeIfFree()
    {
        int free = 0;
        return contenders.compare_exchange_strong(free, 1);
    }

    bool takeBySpinning();
    bool takeBySleeping(int timeout);

    /// Waits for the mutex as long as that takes.
    [[gnu::noinline]] void lockPatiently()
    {
        acquire([this] { return takeIfFree() || takeBySpinning() || takeBySleeping(noTimeout); });
    }

    /// Runs `take` unless the calling thread holds a recursive mutex already.
    template <typename Take>
    bool acquire(Take take)
    {
        if (!recursive)
            return take();
        const DWORD self = GetCurrentThreadId();
        if (owner.load(std::memory_order_relaxed) != self && !take())
            return false;
        owner.store(self, std::memory_order_relaxed);
        ++depth;
        return true;
    }

    const bool recursive;
    std::atomic<int> contenders = 0;
    std::atomic<int> spinEstimate = 0;
    std::atomic<DWORD> owner = 0;
    int depth = 0;
    const windows::Handle handOver = windows::createEvent(windows::Reset::Automatic);
};

/// Spins a little longer than success has recently taken, and less after each failure.
bool YMutexPrivate::takeBySpinning()
{
    constexpr int extraSpins = 20;
    const int estimate = spinEstimate.load(std::memory_order_relaxed);
    for (int spins = 1; spins <= estimate + extraSpins + 1; ++spins) {
        if (contenders == 0 && takeIfFree()) {
            spinEstimate.store(std::max(estimate, spins), std::memory_order_relaxed);
            return true;
        }
    }
    spinEstimate.store(estimate - estimate / 4, std::memory_order_relaxed);
    return false;
}

bool YMutexPrivate::takeBySleeping(int timeout)
{
    // At the exit of the process the holder has been killed, and would be waited for in vain.
    if (contenders++ == 0 || windows::isProcessExiting()
        || windows::waitFor(handOver.get(), timeout))
        return true;

    // Leave only while someone else is counted. The last one has been handed the mutex meanwhile,
    // and must take the signal that is on its way.
    for (int count = contenders; count > 1;) {
        if (contenders.compare_exchange_weak(count, count - 1))
            return false;
    }
    windows::waitFor(handOver.get());
    return true;
}

YMutex::YMutex(RecursionMode mode) : YMutex(mode == Recursive) {}

YMutex::YMutex(bool recursive) : d(std::make_unique<YMutexPrivate>(recursive)) {}

YMutex::~YMutex() = default;

void YMutex::lock()
{
    // A free mutex that is not recursive is taken without setting up a frame.
    if (!d->recursive && d->takeIfFree()) [[likely]]
        return;
    d->lockPatiently();
}

bool YMutex::tryLock()
{
    return d->acquire([this] { return d->takeIfFree(); });
}

bool YMutex::tryLock(int timeout)
{
    return d->acquire([&] { return d->takeBySleeping(timeout); });
}

void YMutex::unlock()
{
    if (d->recursive) {
        if (--d->depth > 0)
            return;
        d->owner.store(0, std::memory_order_relaxed);
    }
    if (d->contenders-- > 1)
        SetEvent(d->handOver.get());
}

bool YMutex::locked()
{
    if (!tryLock())
        return true;
    unlock();
    return false;
}

bool YMutex::isRecursive() const
{
    return d->recursive;
}

} // namespace Tovrane
