// How a pool's tasks find their threads.

#include "concurrent/thread_pool_private.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <windows.h>

namespace Tovrane {

class YThreadPoolThread : public YThread {
public:
    explicit YThreadPoolThread(YThreadPoolPrivate &pool) : m_pool(pool) {}

    /// Gives the thread its next task, or null to end it. The pool's mutex is held.
    void call(YRunnable *task)
    {
        m_task = task;
        if (m_state.exchange(Called) == Asleep)
            SetEvent(m_wakeUp.get());
    }

    /// Returns the task of a call that has come, or null. The pool's mutex is held.
    YRunnable *takeTask()
    {
        m_state = Awake;
        return std::exchange(m_task, nullptr);
    }

    /// Returns when a call has come, or after `timeout` ms. The pool's mutex is not held.
    void waitForCall(int timeout)
    {
        // Watching for some microseconds costs less than to sleep and be woken.
        constexpr int spins = 2000;
        for (int i = 0; i < spins && m_state != Called; ++i)
            YieldProcessor();

        State state = Awake;
        if (!m_state.compare_exchange_strong(state, Asleep)
            || windows::waitFor(m_wakeUp.get(), timeout))
            return;
        // A call that came just after the time-out must not leave its signal for the next sleep.
        state = Asleep;
        if (!m_state.compare_exchange_strong(state, Awake))
            windows::waitFor(m_wakeUp.get());
    }

private:
    enum State { Awake, Asleep, Called };

    void run() override { m_pool.work(*this); }

    YThreadPoolPrivate &m_pool;
    YRunnable *m_task = nullptr;
    std::atomic<State> m_state = Awake;
    const windows::Handle m_wakeUp = windows::createEvent(windows::Reset::Automatic);
};

void YThreadPoolPrivate::countRun(YRunnable *task)
{
    if (task->autoDeleteEnabled())
        ++task->m_runCount;
}

void YThreadPoolPrivate::start(YRunnable *task, int priority)
{
    countRun(task);
    queue.insert(std::ranges::upper_bound(queue, priority, std::greater(), &Queued::priority),
                 {task, priority});
    startMoreThreads();
}

bool YThreadPoolPrivate::tryStart(YRunnable *task)
{
    if (!hasRoom() || !handOver(task))
        return false;
    countRun(task);
    return true;
}

void YThreadPoolPrivate::startMoreThreads()
{
    // Whatever the limit, the queue is served by one thread; only a reservation, whose release
    // comes here again, may keep a new one from being launched.
    const auto isUnserved = [this] {
        return busyCount == 0 && (!idleThreads.empty() || reservedCount <= 0);
    };
    while (!queue.empty() && (hasRoom() || isUnserved()) && handOver(queue.front().task))
        queue.pop_front();
}

/// Gives `task` to a thread that is not busy. Returns false when the system has no thread to give.
bool YThreadPoolPrivate::handOver(YRunnable *task)
{
    YThreadPoolThread *const thread = idleThreads.empty() ? launchThread() : idleThreads.back();
    if (!thread)
        return false;
    std::erase(idleThreads, thread);
    thread->call(task);
    ++busyCount;
    return true;
}

/// Starts an expired or a new thread, which then waits for the mutex. Returns null on failure.
YThreadPoolThread *YThreadPoolPrivate::launchThread()
{
    // A thread that has only just expired is still in run(), and would ignore a start.
    auto expired = std::ranges::find(expiredThreads, false, &YThread::isRunning);
    if (expired == expiredThreads.end())
        expired =
            expiredThreads.insert(expired, threads.emplace_back(new YThreadPoolThread(*this)));

    YThreadPoolThread *const thread = *expired;
    thread->start();
    if (!thread->isRunning())
        return nullptr;
    expiredThreads.erase(expired);
    return thread;
}

void YThreadPoolPrivate::work(YThreadPoolThread &thread)
{
    windows::SectionLocker locker(&mutex);
    for (YRunnable *task = thread.takeTask(); task; task = nextTask(thread, locker))
        runAndRelease(task, locker);
}

/// Runs `task` and, after its last run, deletes it; both with the mutex released.
void YThreadPoolPrivate::runAndRelease(YRunnable *task, windows::SectionLocker &locker)
{
    // A task that the pool does not own may be gone as soon as it has run.
    const bool isOwned = task->autoDeleteEnabled();
    locker.unlock();
    task->run();
    locker.relock();
    if (isOwned && --task->m_runCount == 0) {
        locker.unlock();
        delete task;
        locker.relock();
    }
}

/// Returns what a busy thread does next, or null when it is to end.
YRunnable *YThreadPoolPrivate::nextTask(YThreadPoolThread &thread, windows::SectionLocker &locker)
{
    const bool isSurplus = tooManyActive();
    if (!isSurplus && !queue.empty()) {
        YRunnable *const task = queue.front().task;
        queue.pop_front();
        return task;
    }

    --busyCount;
    wakeDoneWaiters();
    if (!isSurplus)
        return waitAsIdle(thread, locker);
    expiredThreads.push_back(&thread);
    return nullptr;
}

YRunnable *YThreadPoolPrivate::waitAsIdle(YThreadPoolThread &thread, windows::SectionLocker &locker)
{
    idleThreads.push_back(&thread);
    locker.unlock();
    thread.waitForCall(expiryTimeout);
    locker.relock();

    // The list decides, not the wait: a call may have come just after the time-out.
    if (std::erase(idleThreads, &thread) > 0)
        expiredThreads.push_back(&thread);
    return thread.takeTask();
}

void YThreadPoolPrivate::wakeDoneWaiters()
{
    if (busyCount == 0 && doneWaiters > 0)
        SetEvent(noneBusy.get());
}

void YThreadPoolPrivate::waitUntilNoneBusy(windows::SectionLocker &locker)
{
    ++doneWaiters;
    ResetEvent(noneBusy.get());
    locker.unlock();
    windows::waitFor(noneBusy.get());
    locker.relock();
    --doneWaiters;
}

void YThreadPoolPrivate::waitForDone()
{
    windows::SectionLocker locker(&mutex);
    while (!threads.empty()) {
        if (busyCount > 0 || !queue.empty()) {
            waitUntilNoneBusy(locker);
            continue;
        }

        const Threads leaving = std::exchange(threads, {});
        expiredThreads.clear();
        for (YThreadPoolThread *thread : std::exchange(idleThreads, {}))
            thread->call(nullptr);

        locker.unlock();
        for (YThreadPoolThread *thread : leaving) {
            thread->wait();
            delete thread;
        }
        locker.relock();
    }
}

void YThreadPoolPrivate::runInCaller(YRunnable *task)
{
    windows::SectionLocker locker(&mutex);
    const auto queued = std::ranges::find(queue, task, &Queued::task);
    if (queued == queue.end())
        return;
    queue.erase(queued);
    wakeDoneWaiters();
    runAndRelease(task, locker);
}

} // namespace Tovrane
