#pragma once

#include "windows/critical_section.h"
#include "windows/handle.h"

#include <tovrane/concurrent/thread_pool.h>
#include <tovrane/object/private/object_private.h>
#include <tovrane/object/thread.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <vector>

namespace Tovrane {

class YThreadPoolThread;

/// Each thread of a pool is busy, idle or expired. Whoever hands a thread a task counts it as busy
/// in the same step, so the counts are exact and no task waits for a thread that is leaving.
/// Members need `mutex` held unless they say otherwise.
class YThreadPoolPrivate : public YObjectPrivate {
public:
    static YThreadPoolPrivate *get(YThreadPool *pool) { return pool->d_func(); }

    int activeThreadCount() const { return busyCount + reservedCount; }

    void start(YRunnable *task, int priority);
    bool tryStart(YRunnable *task);
    /// Hands queued tasks to threads while the limit allows.
    void startMoreThreads();

    /// These take the mutex themselves.
    void work(YThreadPoolThread &thread);
    void waitForDone();
    /// Runs `task` on the calling thread if it is still queued.
    void runInCaller(YRunnable *task);

    mutable windows::CriticalSection mutex;
    std::atomic<int> expiryTimeout = DefaultExpiryTimeout;
    int maxThreadCount = std::abs(YThread::idealThreadCount());
    int reservedCount = 0;

private:
    struct Queued {
        YRunnable *task;
        int priority;
    };
    using Threads = std::vector<YThreadPoolThread *>;

    static constexpr int DefaultExpiryTimeout = 30'000;

    bool hasRoom() const { return threads.empty() || activeThreadCount() < maxThreadCount; }
    bool tooManyActive() const { return busyCount > 1 && activeThreadCount() > maxThreadCount; }

    static void countRun(YRunnable *task);
    void runAndRelease(YRunnable *task, windows::SectionLocker &locker);
    bool handOver(YRunnable *task);
    YThreadPoolThread *launchThread();
    YRunnable *nextTask(YThreadPoolThread &thread, windows::SectionLocker &locker);
    YRunnable *waitAsIdle(YThreadPoolThread &thread, windows::SectionLocker &locker);
    void wakeDoneWaiters();
    void waitUntilNoneBusy(windows::SectionLocker &locker);

    std::deque<Queued> queue; ///< By descending priority.
    Threads threads;          ///< Owned.
    Threads idleThreads;
    Threads expiredThreads;
    int busyCount = 0;
    int doneWaiters = 0;
    const windows::Handle noneBusy = windows::createEvent(windows::Reset::Manual);
};

} // namespace Tovrane
