#pragma once

#include <tovrane/core/private/locker.h>

#include <memory>

namespace Tovrane {

struct YMutexPrivate;

/// A lock for one thread at a time. Without contention, locking and unlocking are one locked
/// instruction each; under contention a thread spins briefly and then sleeps. A mutex that has
/// sleepers is handed to one of them, so that running threads cannot starve them.
///
/// Only the holder may unlock, and the mutex must be free when it is destroyed.
class Y_CORE_EXPORT YMutex {
public:
    /// A recursive mutex can be locked again by its holder, who must then unlock it as often.
    enum RecursionMode { NonRecursive, Recursive };

    explicit YMutex(RecursionMode mode = NonRecursive);
    explicit YMutex(bool recursive);
    ~YMutex();
    YMutex(const YMutex &) = delete;
    YMutex &operator=(const YMutex &) = delete;

    /// Waits until the calling thread holds the mutex.
    void lock();

    /// Takes the mutex if that needs no waiting, and returns whether it did.
    bool tryLock();

    /// Takes the mutex, or returns false after `timeout` ms (negative: no limit).
    bool tryLock(int timeout);

    /// Releases the mutex, or one level of a recursive one.
    void unlock();

    /// Returns whether `tryLock` would fail now.
    bool locked();

private:
    friend class YWaitCondition;
    bool isRecursive() const;

    const std::unique_ptr<YMutexPrivate> d;
};

namespace YxPrivate {
inline void lockMutex(YMutex &mutex)
{
    mutex.lock();
}
} // namespace YxPrivate

/// Holds a mutex, which may be null, until the end of the scope; `unlock` and `relock` let go of it
/// in between.
class YMutexLocker : public YxPrivate::Locker<YMutex, YxPrivate::lockMutex> {
public:
    using Locker::Locker;
    YMutex *mutex() const { return target(); }
};

} // namespace Tovrane
