/*
 * Lets threads sleep until another thread wakes them, each on a Windows event of its own. A wait
 * puts an entry in a queue sorted by thread priority, releases the caller's lock, blocks on the
 * event, takes the lock back and removes the entry. Waking marks the first entry that is not yet
 * woken, or all of them, and sets their events. The private mutex guards both lists and the flags,
 * and wait() does not hold it while the thread sleeps.
 */
#include <tovrane/core/wait_condition.h>

#include "windows/handle.h"

#include <tovrane/core/messages.h>
#include <tovrane/core/mutex.h>
#include <tovrane/core/read_write_lock.h>

#include <algorithm>
#include <list>

namespace Tovrane {

struct YWaitConditionPrivate {
    struct Waiter {
        void wake()
        {
            woken = true;
            SetEvent(event.get());
        }

        int priority = 0;
        bool woken = false;
        windows::Handle event = windows::createEvent(windows::Reset::Automatic);
    };
    using Waiters = std::list<Waiter>;

    /// Joins the queue before `release` lets another thread in, so that no wake is missed.
    template <typename Release, typename Reacquire>
    bool wait(ulong timeout, Release release, Reacquire reacquire)
    {
        const Waiters::iterator waiter = enqueue();
        release();
        const bool signalled = WaitForSingleObject(waiter->event.get(), timeout) == WAIT_OBJECT_0;
        reacquire();
        dequeue(waiter, signalled);
        return signalled;
    }

    Waiters::iterator enqueue();
    void dequeue(Waiters::iterator waiter, bool signalled);
    void wakeFirstSleeper();

    YMutex mutex;
    Waiters queue; ///< By descending priority.
    Waiters spare; ///< Kept for their events.
};

YWaitConditionPrivate::Waiters::iterator YWaitConditionPrivate::enqueue()
{
    const int priority = GetThreadPriority(GetCurrentThread());
    const YMutexLocker locker(&mutex);
    if (spare.empty())
        spare.emplace_back();

    const Waiters::iterator waiter = spare.begin();
    waiter->priority = priority;
    waiter->woken = false;
    const auto lessUrgent = [&](const Waiter &other) { return other.priority < priority; };
    // Goes in before the first entry of lower priority, so equals keep their order: in a queue of
    // 2, 0 a new 0 goes last and a new 1 between them. Splicing moves the node itself, which keeps
    // `waiter` valid.
    queue.splice(std::ranges::find_if(queue, lessUrgent), spare, waiter);
    return waiter;
}

void YWaitConditionPrivate::dequeue(Waiters::iterator waiter, bool signalled)
{
    const YMutexLocker locker(&mutex);
    spare.splice(spare.end(), queue, waiter);

    // A wake that came after the time-out belongs to the next waiter.
    if (waiter->woken && !signalled) {
        // The event is still set and would at once end the next wait that reuses this entry.
        ResetEvent(waiter->event.get());
        wakeFirstSleeper();
    }
}

void YWaitConditionPrivate::wakeFirstSleeper()
{
    // Woken entries stay queued until their threads run again. Skipping them lets two calls of
    // wakeOne() wake two threads.
    const auto sleeper = std::ranges::find(queue, false, &Waiter::woken);
    if (sleeper != queue.end())
        sleeper->wake();
}

YWaitCondition::YWaitCondition() : d(std::make_unique<YWaitConditionPrivate>()) {}

YWaitCondition::~YWaitCondition()
{
    if (!d->queue.empty())
        yWarning("YWaitCondition: Destroyed while threads are still waiting");
}

bool YWaitCondition::wait(YMutex *mutex, ulong timeout)
{
    if (!mutex)
        return false;
    if (mutex->isRecursive()) {
        yWarning("YWaitCondition::wait: Cannot wait on recursive mutexes");
        return false;
    }
    return d->wait(
        timeout, [=] { mutex->unlock(); }, [=] { mutex->lock(); });
}

bool YWaitCondition::wait(YReadWriteLock *lock, ulong timeout)
{
    const int accessCount = lock ? lock->accessCount() : 0;
    if (accessCount == 0)
        return false;
    // A write lock held once counts -1. At -2 or lower, the single unlock() below would leave it
    // locked while this thread sleeps.
    if (accessCount < -1) {
        yWarning("YWaitCondition: cannot wait on YReadWriteLocks with recursive lockForWrite()");
        return false;
    }
    return d->wait(
        timeout, [=] { lock->unlock(); },
        [=] { accessCount < 0 ? lock->lockForWrite() : lock->lockForRead(); });
}

void YWaitCondition::wakeOne()
{
    const YMutexLocker locker(&d->mutex);
    d->wakeFirstSleeper();
}

void YWaitCondition::wakeAll()
{
    const YMutexLocker locker(&d->mutex);
    for (YWaitConditionPrivate::Waiter &waiter : d->queue) {
        if (!waiter.woken)
            waiter.wake();
    }
}

} // namespace Tovrane
