/*
 * Wraps the pool's public calls around the private object that keeps the queue, the counts and the
 * threads. Calls that touch the queue or the counts lock its mutex here, since the private
 * functions they use expect it held. Waiting goes without that lock, because the private
 * waitForDone() takes the mutex itself and lets go of it while threads finish.
 */
#include "concurrent/thread_pool_private.h"

#include "windows/this_library.h"

#include <tovrane/object/private/core_application_private.h>

namespace Tovrane {

YRunnable::~YRunnable() = default;

YThreadPool::YThreadPool(YObject *parent) : YObject(*new YThreadPoolPrivate, parent) {}

YThreadPool::~YThreadPool()
{
    // The threads work on the private object, so they must have ended before the base destructor
    // runs.
    waitForDone();
}

YThreadPool *YThreadPool::globalInstance()
{
    // Deleting it at unload waits for nobody: the library stays loaded while a thread of it runs.
    return windows::sharedStatic<YThreadPool>();
}

void YCoreApplicationPrivate::waitForGlobalPool()
{
    if (YThreadPool *pool = YThreadPool::globalInstance())
        pool->waitForDone();
}

void YThreadPool::start(YRunnable *task, int priority)
{
    if (!task)
        return;
    const windows::SectionLocker locker(&d_func()->mutex);
    d_func()->start(task, priority);
}

bool YThreadPool::tryStart(YRunnable *task)
{
    const windows::SectionLocker locker(&d_func()->mutex);
    return task && d_func()->tryStart(task);
}

int YThreadPool::expiryTimeout() const
{
    return d_func()->expiryTimeout;
}

void YThreadPool::setExpiryTimeout(int milliseconds)
{
    // Needs no lock, as the value is atomic. A thread that is already idle keeps the timeout it
    // began its wait with.
    d_func()->expiryTimeout = milliseconds;
}

int YThreadPool::maxThreadCount() const
{
    const windows::SectionLocker locker(&d_func()->mutex);
    return d_func()->maxThreadCount;
}

void YThreadPool::setMaxThreadCount(int count)
{
    const windows::SectionLocker locker(&d_func()->mutex);
    d_func()->maxThreadCount = count;
    // A higher limit may admit queued tasks at once. After a lower one, surplus busy threads leave
    // only when their current task ends.
    d_func()->startMoreThreads();
}

int YThreadPool::activeThreadCount() const
{
    const windows::SectionLocker locker(&d_func()->mutex);
    return d_func()->activeThreadCount();
}

void YThreadPool::reserveThread()
{
    const windows::SectionLocker locker(&d_func()->mutex);
    // With a limit of 4 and 3 busy threads this takes the last place, and tryStart() then returns
    // false.
    ++d_func()->reservedCount;
}

void YThreadPool::releaseThread()
{
    const windows::SectionLocker locker(&d_func()->mutex);
    --d_func()->reservedCount;
    d_func()->startMoreThreads();
}

void YThreadPool::waitForDone()
{
    // The exit of the process has killed the threads, and their tasks will never end.
    if (!windows::isProcessExiting())
        d_func()->waitForDone();
}

} // namespace Tovrane
