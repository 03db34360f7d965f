#include <tovrane/concurrent/future_interface.h>

#include "concurrent/thread_pool_private.h"
#include "windows/stopwatch.h"

#include <tovrane/concurrent/private/future_call_out.h>
#include <tovrane/core/mutex.h>
#include <tovrane/core/wait_condition.h>

#include <algorithm>
#include <optional>

#include <windows.h>

namespace Tovrane {

using CallOut = YFutureCallOutEvent;

/// Everything is changed under `mutex`; the atomic fields are also read without it.
struct YFutureInterfaceBasePrivate {
    using Future = YFutureInterfaceBase;

    bool isAny(int bits) const { return state & bits; }
    bool acceptsReports() const { return !isAny(Future::Finished | Future::Canceled); }
    bool mustPause() const { return isAny(Future::Paused) && !isAny(Future::Canceled); }
    void changeState(int cleared, int set) { state = (state & ~cleared) | set; }

    void announce(const CallOut &event) const
    {
        for (YFutureCallOutInterface *output : outputs)
            output->postCallOutEvent(event);
    }

    bool isProgressDue() const
    {
        constexpr DWORD interval = 40;
        return !sinceProgress || sinceProgress->elapsed() >= interval;
    }

    void setPaused(bool paused);
    void updateProgress(int value, const YString &text);
    void replayTo(YFutureCallOutInterface &output) const;
    void runTaskIfQueued() const;

    std::atomic<int> state = Future::NoState;
    YMutex mutex;
    YWaitCondition changed; ///< Results have come, or the future was finished or canceled.
    YWaitCondition resumed;
    std::vector<YFutureCallOutInterface *> outputs;
    std::atomic<YRunnable *> task = nullptr;

    std::atomic<int> progressValue = 0;
    std::atomic<int> progressMinimum = 0;
    std::atomic<int> progressMaximum = 0;
    YString progressText;
    std::optional<windows::Stopwatch> sinceProgress;
    std::atomic<bool> isProgressManual = false;

    std::atomic<int> expectedResultCount = 0;
    YxConcurrent::ResultStoreBase results;
    YxConcurrent::internal::ExceptionStore exception;
};

void YFutureInterfaceBasePrivate::setPaused(bool paused)
{
    changeState(Future::Paused, paused ? Future::Paused : Future::NoState);
    if (!paused)
        resumed.wakeAll();
    announce(CallOut(paused ? CallOut::Paused : CallOut::Resumed));
}

void YFutureInterfaceBasePrivate::updateProgress(int value, const YString &text)
{
    if (value <= progressValue)
        return;
    progressValue = value;
    progressText = text;
    if (value == progressMaximum || isProgressDue()) {
        sinceProgress.emplace();
        announce({CallOut::Progress, value, text});
    }
}

void YFutureInterfaceBasePrivate::replayTo(YFutureCallOutInterface &output) const
{
    if (isAny(Future::Started)) {
        output.postCallOutEvent(CallOut(CallOut::Started));
        output.postCallOutEvent(CallOut(CallOut::ProgressRange, progressMinimum, progressMaximum));
        output.postCallOutEvent({CallOut::Progress, progressValue, progressText});
    }
    for (auto item = results.begin(); item != results.end(); item.batchedAdvance()) {
        const int first = item.resultIndex();
        output.postCallOutEvent(CallOut(CallOut::ResultsReady, first, first + item.batchSize()));
    }
    if (isAny(Future::Paused))
        output.postCallOutEvent(CallOut(CallOut::Paused));
    if (isAny(Future::Canceled))
        output.postCallOutEvent(CallOut(CallOut::Canceled));
    if (isAny(Future::Finished))
        output.postCallOutEvent(CallOut(CallOut::Finished));
}

/// Called without the mutex, so that waiting for a future never needs a free thread of the pool.
void YFutureInterfaceBasePrivate::runTaskIfQueued() const
{
    if (!task || !isAny(Future::Running))
        return;
    if (YThreadPool *pool = YThreadPool::globalInstance())
        YThreadPoolPrivate::get(pool)->runInCaller(task);
}

YFutureCallOutEvent *YFutureCallOutEvent::clone() const
{
    auto *copy = new YFutureCallOutEvent(callOutType, first, second);
    copy->text = text;
    return copy;
}

YFutureCallOutInterface::~YFutureCallOutInterface() = default;

YFutureInterfaceBase::YFutureInterfaceBase(State initialState)
    : d(std::make_shared<YFutureInterfaceBasePrivate>())
{
    d->state = initialState;
}

YFutureInterfaceBase::YFutureInterfaceBase(const YFutureInterfaceBase &) = default;
YFutureInterfaceBase &YFutureInterfaceBase::operator=(const YFutureInterfaceBase &) = default;
YFutureInterfaceBase::~YFutureInterfaceBase() = default;

// The state

bool YFutureInterfaceBase::queryState(State state) const
{
    return d->isAny(state);
}

void YFutureInterfaceBase::reportStarted()
{
    const YMutexLocker locker(&d->mutex);
    if (d->isAny(Started | Finished | Canceled))
        return;
    d->state = Started | Running;
    d->announce(CallOut(CallOut::Started));
}

void YFutureInterfaceBase::reportFinished()
{
    const YMutexLocker locker(&d->mutex);
    if (isFinished())
        return;
    d->changeState(Running, Finished);
    d->changed.wakeAll();
    d->announce(CallOut(CallOut::Finished));
}

void YFutureInterfaceBase::cancel()
{
    const YMutexLocker locker(&d->mutex);
    if (isCanceled())
        return;
    d->changeState(Paused, Canceled);
    d->changed.wakeAll();
    d->resumed.wakeAll();
    d->announce(CallOut(CallOut::Canceled));
}

void YFutureInterfaceBase::setPaused(bool paused)
{
    const YMutexLocker locker(&d->mutex);
    d->setPaused(paused);
}

void YFutureInterfaceBase::togglePaused()
{
    const YMutexLocker locker(&d->mutex);
    d->setPaused(!isPaused());
}

void YFutureInterfaceBase::setThrottled(bool throttled)
{
    if (isThrottled() == throttled)
        return;
    const YMutexLocker locker(&d->mutex);
    d->changeState(Throttled, throttled ? Throttled : NoState);
}

void YFutureInterfaceBase::throttle()
{
    d->changeState(NoState, Throttled);
}

// Progress

int YFutureInterfaceBase::progressValue() const
{
    return d->progressValue;
}

int YFutureInterfaceBase::progressMinimum() const
{
    return d->progressMinimum;
}

int YFutureInterfaceBase::progressMaximum() const
{
    return d->progressMaximum;
}

YString YFutureInterfaceBase::progressText() const
{
    const YMutexLocker locker(&d->mutex);
    return d->progressText;
}

void YFutureInterfaceBase::setProgressRange(int minimum, int maximum)
{
    const YMutexLocker locker(&d->mutex);
    d->progressMinimum = minimum;
    d->progressMaximum = maximum;
    d->announce(CallOut(CallOut::ProgressRange, minimum, maximum));
}

void YFutureInterfaceBase::setProgressValueAndText(int value, const YString &text)
{
    const YMutexLocker locker(&d->mutex);
    d->isProgressManual = true;
    if (d->acceptsReports())
        d->updateProgress(value, text);
}

bool YFutureInterfaceBase::isProgressUpdateNeeded() const
{
    const YMutexLocker locker(&d->mutex);
    return d->isProgressDue();
}

// Results

int YFutureInterfaceBase::expectedResultCount() const
{
    return d->expectedResultCount;
}

void YFutureInterfaceBase::setExpectedResultCount(int count)
{
    if (!d->isProgressManual)
        setProgressRange(0, count);
    d->expectedResultCount = count;
}

int YFutureInterfaceBase::resultCount() const
{
    const YMutexLocker locker(&d->mutex);
    return d->results.count();
}

bool YFutureInterfaceBase::isResultReadyAt(int index) const
{
    const YMutexLocker locker(&d->mutex);
    return d->results.contains(index);
}

void YFutureInterfaceBase::setFilterMode(bool enabled)
{
    const YMutexLocker locker(&d->mutex);
    d->results.setFilterMode(enabled);
}

void YFutureInterfaceBase::reportResultsReady(int begin, int end)
{
    if (!d->acceptsReports() || begin == end)
        return;
    d->changed.wakeAll();
    if (!d->isProgressManual)
        d->updateProgress(d->progressValue + (end - begin), YString());
    d->announce(CallOut(CallOut::ResultsReady, begin, end));
}

// Waiting

void YFutureInterfaceBase::setRunnable(YRunnable *task)
{
    d->task = task;
}

void YFutureInterfaceBase::waitForFinished()
{
    constexpr int noResult = -1;
    waitForResult(noResult);
}

void YFutureInterfaceBase::waitForResult(int index)
{
    d->runTaskIfQueued();
    const YMutexLocker locker(&d->mutex);
    while (isRunning() && !d->results.contains(index))
        d->changed.wait(&d->mutex);
}

bool YFutureInterfaceBase::waitForNextResult()
{
    const YMutexLocker locker(&d->mutex);
    if (d->results.hasNextResult())
        return true;
    while (isRunning() && !d->results.hasNextResult())
        d->changed.wait(&d->mutex);
    return !isCanceled() && d->results.hasNextResult();
}

void YFutureInterfaceBase::waitForResume()
{
    if (!d->mustPause())
        return;
    const YMutexLocker locker(&d->mutex);
    YThreadPool *const pool = YThreadPool::globalInstance();
    if (!d->mustPause() || !pool)
        return;
    pool->releaseThread();
    d->resumed.wait(&d->mutex);
    pool->reserveThread();
}

// For typed futures and watchers

YMutex *YFutureInterfaceBase::mutex() const
{
    return &d->mutex;
}

YxConcurrent::ResultStoreBase &YFutureInterfaceBase::resultStoreBase()
{
    return d->results;
}

const YxConcurrent::ResultStoreBase &YFutureInterfaceBase::resultStoreBase() const
{
    return d->results;
}

YxConcurrent::internal::ExceptionStore &YFutureInterfaceBase::exceptionStore()
{
    return d->exception;
}

bool YFutureInterfaceBase::referenceCountIsOne() const
{
    return d.use_count() == 1;
}

void YFutureInterfaceBase::connectOutput(YFutureCallOutInterface *output)
{
    const YMutexLocker locker(&d->mutex);
    d->replayTo(*output);
    d->outputs.push_back(output);
}

void YFutureInterfaceBase::disconnectOutput(YFutureCallOutInterface *output)
{
    const YMutexLocker locker(&d->mutex);
    if (std::erase(d->outputs, output) > 0)
        output->callOutInterfaceDisconnected();
}

} // namespace Tovrane
