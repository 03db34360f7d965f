#include <tovrane/core/read_write_lock.h>

#include "core/locks/timeout.h"
#include "windows/stopwatch.h"

#include <tovrane/core/mutex.h>
#include <tovrane/core/wait_condition.h>

#include <algorithm>
#include <vector>

#include <windows.h>

namespace Tovrane {

struct YReadWriteLockPrivate {
    struct Queue {
        YWaitCondition condition;
        int length = 0;
    };

    bool isWriteLocked() const { return accessCount < 0; }
    bool isHeldByCaller() const { return std::ranges::count(holders, GetCurrentThreadId()) > 0; }

    /// Adds one level for the caller: `step` is 1 for a reader and -1 for a writer.
    void enter(int step)
    {
        accessCount += step;
        if (recursive)
            holders.push_back(GetCurrentThreadId());
    }

    void leave()
    {
        accessCount += isWriteLocked() ? 1 : -1;
        if (const auto level = std::ranges::find(holders, GetCurrentThreadId());
            level != holders.end())
            holders.erase(level);
        if (accessCount == 0)
            holders.clear();
    }

    bool waitIn(Queue &queue, int timeout)
    {
        if (timeout == 0)
            return false;
        ++queue.length;
        const bool woken = queue.condition.wait(&mutex, windows::waitTime(timeout));
        --queue.length;
        return woken;
    }

    /// Wakes whoever can go on now: one writer, or all readers when no writer waits.
    void wakeNext()
    {
        if (writers.length > 0 && accessCount == 0)
            writers.condition.wakeOne();
        else if (writers.length == 0 && readers.length > 0 && !isWriteLocked())
            readers.condition.wakeAll();
    }

    YMutex mutex;
    Queue readers;
    Queue writers;
    int accessCount = 0; ///< The number of read locks, or minus the depth of the write lock.
    bool recursive = false;
    std::vector<DWORD> holders; ///< Of a recursive lock: a thread id for each level held.
};

YReadWriteLock::YReadWriteLock(RecursionMode mode) : d(std::make_unique<YReadWriteLockPrivate>())
{
    d->recursive = mode == Recursive;
}

YReadWriteLock::~YReadWriteLock() = default;

void YReadWriteLock::lockForRead()
{
    tryLockForRead(noTimeout);
}

bool YReadWriteLock::tryLockForRead()
{
    const YMutexLocker locker(&d->mutex);
    if (d->isWriteLocked())
        return false;
    d->enter(1);
    return true;
}

bool YReadWriteLock::tryLockForRead(int timeout)
{
    const YMutexLocker locker(&d->mutex);
    while (d->isWriteLocked() || (d->writers.length > 0 && !d->isHeldByCaller())) {
        if (!d->waitIn(d->readers, timeout))
            return false;
    }
    d->enter(1);
    return true;
}

void YReadWriteLock::lockForWrite()
{
    tryLockForWrite(noTimeout);
}

bool YReadWriteLock::tryLockForWrite()
{
    return tryLockForWrite(0);
}

bool YReadWriteLock::tryLockForWrite(int timeout)
{
    const YMutexLocker locker(&d->mutex);
    while (d->accessCount != 0 && !(d->isWriteLocked() && d->isHeldByCaller())) {
        if (!d->waitIn(d->writers, timeout)) {
            // Readers may have been waiting for this writer alone.
            d->wakeNext();
            return false;
        }
    }
    d->enter(-1);
    return true;
}

void YReadWriteLock::unlock()
{
    const YMutexLocker locker(&d->mutex);
    if (d->accessCount == 0)
        return;
    d->leave();
    d->wakeNext();
}

int YReadWriteLock::accessCount() const
{
    const YMutexLocker locker(&d->mutex);
    return d->accessCount;
}

} // namespace Tovrane
