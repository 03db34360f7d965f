#include <tovrane/concurrent/thread_engine.h>

namespace Tovrane::YxConcurrent {

int EngineBarrier::acquire()
{
    const YMutexLocker locker(&m_mutex);
    return ++m_count;
}

int EngineBarrier::release()
{
    const YMutexLocker locker(&m_mutex);
    if (--m_count == 0)
        m_emptied.wakeAll();
    return m_count;
}

bool EngineBarrier::releaseUnlessLast()
{
    const YMutexLocker locker(&m_mutex);
    if (m_count == 1)
        return false;
    --m_count;
    return true;
}

void EngineBarrier::wait()
{
    const YMutexLocker locker(&m_mutex);
    if (m_count != 0)
        m_emptied.wait(&m_mutex);
}

ThreadEngineBase::ThreadEngineBase()
{
    setAutoDeleteEnabled(false);
}

void ThreadEngineBase::startSingleThreaded()
{
    start();
    while (threadFunction() != ThreadFinished) {
    }
    finish();
}

void ThreadEngineBase::startBlocking()
{
    start();
    m_barrier.acquire();
    startThreads();
    if (workUnlessThrottled())
        m_barrier.release();
    m_barrier.wait();
    finish();
}

void ThreadEngineBase::startThread()
{
    startThreadInternal();
}

bool ThreadEngineBase::isCanceled() const
{
    return m_future && m_future->isCanceled();
}

void ThreadEngineBase::waitForResume()
{
    if (m_future)
        m_future->waitForResume();
}

void ThreadEngineBase::setProgressValue(int value)
{
    if (m_future)
        m_future->setProgressValue(value);
}

void ThreadEngineBase::setProgressRange(int minimum, int maximum)
{
    if (m_future)
        m_future->setProgressRange(minimum, maximum);
}

void ThreadEngineBase::start() {}

void ThreadEngineBase::finish() {}

ThreadFunctionResult ThreadEngineBase::threadFunction()
{
    return ThreadFinished;
}

bool ThreadEngineBase::shouldStartThread()
{
    return !m_future || !m_future->isPaused();
}

bool ThreadEngineBase::shouldThrottleThread()
{
    return m_future && m_future->isPaused();
}

void ThreadEngineBase::run()
{
    if (isCanceled())
        return threadExit();
    startThreads();
    if (workUnlessThrottled())
        threadExit();
}

/// Returns whether a thread is on its way.
bool ThreadEngineBase::startThreadInternal()
{
    // Only a thread that leaves can finish the future, so the first one must come in any case.
    if (m_barrier.acquire() == 1 && m_future) {
        m_pool->start(this);
        return true;
    }
    if (!isCanceled() && m_pool->tryStart(this))
        return true;
    threadExit();
    return false;
}

void ThreadEngineBase::startThreads()
{
    while (shouldStartThread() && startThreadInternal()) {
    }
}

/// Returns true when the work is done, and false when the thread has stepped back and is counted
/// out; the engine may then be gone. The last thread never steps back.
bool ThreadEngineBase::workUnlessThrottled()
{
    while (threadFunction() == ThrottleThread) {
        if (m_barrier.releaseUnlessLast())
            return false;
    }
    return true;
}

void ThreadEngineBase::threadExit()
{
    // Without a future, the release may let the caller of startBlocking() destroy the engine.
    const bool isAsynchronous = m_future;
    if (m_barrier.release() == 0 && isAsynchronous)
        completeAsynchronously();
}

} // namespace Tovrane::YxConcurrent
