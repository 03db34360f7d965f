/*
 * Counts available units under one mutex; a thread that asks for more than there are sleeps on a
 * condition until a release makes it look again.
 */
#include <tovrane/core/semaphore.h>

#include "core/locks/timeout.h"
#include "windows/stopwatch.h"

#include <tovrane/core/mutex.h>
#include <tovrane/core/wait_condition.h>

namespace Tovrane {

struct YSemaphorePrivate {
    YMutex mutex;
    YWaitCondition released;
    int available = 0;
};

YSemaphore::YSemaphore(int available) : d(std::make_unique<YSemaphorePrivate>())
{
    d->available = available;
}

YSemaphore::~YSemaphore() = default;

void YSemaphore::acquire(int count)
{
    tryAcquire(count, noTimeout);
}

bool YSemaphore::tryAcquire(int count)
{
    return tryAcquire(count, 0);
}

bool YSemaphore::tryAcquire(int count, int timeout)
{
    const YMutexLocker locker(&d->mutex);
    // Another waiter may have taken the units before this one got the mutex back, hence the loop.
    while (d->available < count) {
        if (timeout == 0 || !d->released.wait(&d->mutex, windows::waitTime(timeout)))
            return false;
    }
    d->available -= count;
    return true;
}

void YSemaphore::release(int count)
{
    const YMutexLocker locker(&d->mutex);
    d->available += count;
    // Waiters may want different counts: waking just one that needs 3 could leave one that needs 1
    // asleep.
    d->released.wakeAll();
}

int YSemaphore::available() const
{
    const YMutexLocker locker(&d->mutex);
    return d->available;
}

} // namespace Tovrane
