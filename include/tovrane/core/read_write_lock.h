#pragma once

#include <tovrane/core/private/locker.h>

#include <memory>

namespace Tovrane {

struct YReadWriteLockPrivate;

/// A lock for any number of readers or one writer. Waiting writers go before new readers.
///
/// A reader must not ask for the write lock. Time-outs are in milliseconds (negative: no limit)
/// and start anew whenever the thread wakes to find the lock taken again.
class Y_CORE_EXPORT YReadWriteLock {
public:
    /// The holder of a recursive lock can take it again in the same mode.
    enum RecursionMode { NonRecursive, Recursive };

    explicit YReadWriteLock(RecursionMode mode = NonRecursive);
    ~YReadWriteLock();
    YReadWriteLock(const YReadWriteLock &) = delete;
    YReadWriteLock &operator=(const YReadWriteLock &) = delete;

    /// Waits until no writer holds the lock or waits for it, and takes a read lock.
    void lockForRead();

    /// Takes a read lock unless a writer holds the lock, passing any writers that wait.
    bool tryLockForRead();

    /// As `lockForRead`, but returns false when `timeout` ms (negative: no limit) pass without a
    /// wake-up. Each wake-up that finds the lock still taken waits the whole time-out again.
    bool tryLockForRead(int timeout);

    /// Waits until the lock is free, and takes it for writing.
    void lockForWrite();

    /// Takes the write lock if that needs no waiting, and returns whether it did.
    bool tryLockForWrite();

    /// As `lockForWrite`, but returns false when `timeout` ms (negative: no limit) pass without a
    /// wake-up. Each wake-up that finds the lock still taken waits the whole time-out again.
    bool tryLockForWrite(int timeout);

    /// Releases one read or write lock. Does nothing when the lock is free.
    void unlock();

private:
    friend class YWaitCondition;
    int accessCount() const;

    const std::unique_ptr<YReadWriteLockPrivate> d;
};

namespace YxPrivate {
inline void lockForRead(YReadWriteLock &lock)
{
    lock.lockForRead();
}
inline void lockForWrite(YReadWriteLock &lock)
{
    lock.lockForWrite();
}
} // namespace YxPrivate

/// Holds a lock, which may be null, for reading until the end of the scope.
class YReadLocker : public YxPrivate::Locker<YReadWriteLock, YxPrivate::lockForRead> {
public:
    using Locker::Locker;
    YReadWriteLock *readWriteLock() const { return target(); }
};

/// Holds a lock, which may be null, for writing until the end of the scope.
class YWriteLocker : public YxPrivate::Locker<YReadWriteLock, YxPrivate::lockForWrite> {
public:
    using Locker::Locker;
    YReadWriteLock *readWriteLock() const { return target(); }
};

} // namespace Tovrane
