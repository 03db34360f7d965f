#pragma once

#include <tovrane/concurrent/future_interface.h>
#include <tovrane/concurrent/thread_pool.h>
#include <tovrane/core/mutex.h>
#include <tovrane/core/wait_condition.h>

namespace Tovrane::YxConcurrent {

/// Counts the threads that work on one algorithm. All members are thread-safe.
class Y_CORE_EXPORT EngineBarrier {
public:
    /// Count a thread in or out, and return the new count.
    int acquire();
    int release();
    /// Counts a thread out unless it is the last, and returns whether it did.
    bool releaseUnlessLast();
    /// Waits until the count is 0.
    void wait();

private:
    YMutex m_mutex;
    int m_count = 0;
    YWaitCondition m_emptied;
};

enum ThreadFunctionResult {
    ThrottleThread, ///< Work is left, but this thread should step back.
    ThreadFinished, ///< No work is left for this thread to take.
};

/// The base of a parallel algorithm: runs threadFunction() on as many threads as the pool grants.
/// The pool never deletes an engine, which must live until its last thread has left.
class Y_CORE_EXPORT ThreadEngineBase : public YRunnable {
public:
    ThreadEngineBase();

    /// Runs the whole algorithm on the calling thread.
    void startSingleThreaded();
    /// Runs the algorithm on the calling thread and the pool's, and returns when it is done.
    void startBlocking();
    /// Adds a thread if the pool has one free. The first thread of an engine with a future is
    /// queued otherwise, so that the future always comes to its end.
    void startThread();

    /// Go to the future; without one they return false or do nothing.
    bool isCanceled() const;
    void waitForResume();
    bool isProgressReportingEnabled() const { return m_future; }
    void setProgressValue(int value);
    void setProgressRange(int minimum, int maximum);

protected:
    /// Called before and after the work by startSingleThreaded() and startBlocking().
    virtual void start();
    virtual void finish();
    /// Does work until none is left or the thread should step back. Runs on many threads at once.
    virtual ThreadFunctionResult threadFunction();
    /// By default threads are added unless the future is paused, and step back while it is.
    virtual bool shouldStartThread();
    virtual bool shouldThrottleThread();
    /// Called by the last thread out when there is a future. It may delete the engine.
    virtual void completeAsynchronously() = 0;

    /// Set, before the start, by an algorithm that reports to a future.
    YFutureInterfaceBase *m_future = nullptr;
    YThreadPool *m_pool = YThreadPool::globalInstance();
    EngineBarrier m_barrier;

private:
    void run() override;

    bool startThreadInternal();
    void startThreads();
    bool workUnlessThrottled();
    void threadExit();
};

} // namespace Tovrane::YxConcurrent
