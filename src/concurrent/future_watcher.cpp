#include <tovrane/concurrent/future_watcher.h>

#include <tovrane/concurrent/private/future_call_out.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/private/object_private.h>
#include <tovrane/object/thread.h>

#include <atomic>
#include <deque>

namespace Tovrane {
namespace {

using CallOut = YFutureCallOutEvent;

bool isResultReadyAt(const char *signal)
{
    return ystrcmp(signal, SIGNAL(resultReadyAt(int))) == 0;
}

} // namespace

class YFutureWatcherBasePrivate : public YObjectPrivate, public YFutureCallOutInterface {
public:
    Y_PUBLIC_PART(YFutureWatcherBase)

    YFutureInterfaceBase &future() const { return y_func()->watchedFuture(); }

    void postCallOutEvent(const CallOut &event) override;
    void callOutInterfaceDisconnected() override;

    void receive(const CallOut &event);
    void sendHeldEvents();
    void sendCallOutEvent(const CallOut &event);
    void sendProgress(const CallOut &event);
    void sendResults(int begin, int end);

    std::deque<std::unique_ptr<CallOut>> heldEvents;
    /// The announcements of results that are posted and not yet delivered.
    std::atomic<int> pendingResults = 0;
    std::atomic<int> pendingResultsLimit = 2 * YThread::idealThreadCount();
    std::atomic<int> resultReadyAtConnections = 0;
    bool isFinished = false;
};

void YFutureWatcherBasePrivate::postCallOutEvent(const CallOut &event)
{
    if (event.callOutType == CallOut::ResultsReady && pendingResults++ >= pendingResultsLimit)
        future().throttle();
    YCoreApplication::postEvent(owner, event.clone());
}

void YFutureWatcherBasePrivate::callOutInterfaceDisconnected()
{
    YCoreApplication::removePostedEvents(owner, YEvent::FutureCallOut);
}

void YFutureWatcherBasePrivate::receive(const CallOut &event)
{
    // A canceled future is never resumed, so nothing may be left waiting for that.
    if (future().isCanceled()) {
        heldEvents.emplace_back(event.clone());
        sendHeldEvents();
    } else if (future().isPaused()) {
        heldEvents.emplace_back(event.clone());
    } else {
        sendCallOutEvent(event);
        if (event.callOutType == CallOut::Resumed)
            sendHeldEvents();
    }
}

void YFutureWatcherBasePrivate::sendHeldEvents()
{
    // One at a time, because a slot may switch to another future, which drops the rest.
    for (auto left = heldEvents.size(); left > 0 && !heldEvents.empty(); --left) {
        const std::unique_ptr<CallOut> event = std::move(heldEvents.front());
        heldEvents.pop_front();
        sendCallOutEvent(*event);
    }
}

void YFutureWatcherBasePrivate::sendCallOutEvent(const CallOut &event)
{
    YFutureWatcherBase *const watcher = y_func();
    const bool isCanceled = future().isCanceled();
    switch (event.callOutType) {
    case CallOut::Started:
        watcher->started();
        break;
    case CallOut::Finished:
        isFinished = true;
        watcher->finished();
        break;
    case CallOut::Canceled:
        pendingResults = 0;
        watcher->canceled();
        break;
    case CallOut::Paused:
        if (!isCanceled)
            watcher->paused();
        break;
    case CallOut::Resumed:
        if (!isCanceled)
            watcher->resumed();
        break;
    case CallOut::Progress:
        if (!isCanceled)
            sendProgress(event);
        break;
    case CallOut::ProgressRange:
        watcher->progressRangeChanged(event.first, event.second);
        break;
    case CallOut::ResultsReady:
        if (!isCanceled)
            sendResults(event.first, event.second);
        break;
    }
}

void YFutureWatcherBasePrivate::sendProgress(const CallOut &event)
{
    y_func()->progressValueChanged(event.first);
    if (!event.text.isNull())
        y_func()->progressTextChanged(event.text);
}

void YFutureWatcherBasePrivate::sendResults(int begin, int end)
{
    if (pendingResults-- <= pendingResultsLimit)
        future().setThrottled(false);
    y_func()->resultsReadyAt(begin, end);
    for (int index = begin; index < end && resultReadyAtConnections > 0; ++index)
        y_func()->resultReadyAt(index);
}

YFutureWatcherBase::YFutureWatcherBase(YObject *parent)
    : YObject(*new YFutureWatcherBasePrivate, parent)
{}

bool YFutureWatcherBase::isFinished() const
{
    return d_func()->isFinished;
}

void YFutureWatcherBase::cancel()
{
    watchedFuture().cancel();
}

void YFutureWatcherBase::setPaused(bool paused)
{
    watchedFuture().setPaused(paused);
}

void YFutureWatcherBase::pause()
{
    setPaused(true);
}

void YFutureWatcherBase::resume()
{
    setPaused(false);
}

void YFutureWatcherBase::togglePaused()
{
    watchedFuture().togglePaused();
}

void YFutureWatcherBase::waitForFinished()
{
    watchedFuture().waitForFinished();
}

void YFutureWatcherBase::setPendingResultsLimit(int limit)
{
    d_func()->pendingResultsLimit = limit;
}

bool YFutureWatcherBase::event(YEvent *event)
{
    if (event->type() != YEvent::FutureCallOut)
        return YObject::event(event);
    d_func()->receive(*static_cast<CallOut *>(event));
    return true;
}

void YFutureWatcherBase::connectNotify(const char *signal)
{
    if (isResultReadyAt(signal))
        ++d_func()->resultReadyAtConnections;
}

void YFutureWatcherBase::disconnectNotify(const char *signal)
{
    if (isResultReadyAt(signal))
        --d_func()->resultReadyAtConnections;
}

void YFutureWatcherBase::connectOutputInterface()
{
    watchedFuture().connectOutput(d_func());
}

void YFutureWatcherBase::disconnectOutputInterface(bool switchingFutures)
{
    YFutureWatcherBasePrivate *const d = d_func();
    watchedFuture().disconnectOutput(d);
    if (!switchingFutures)
        return;
    d->pendingResults = 0;
    d->heldEvents.clear();
    d->isFinished = false;
}

} // namespace Tovrane
