#include "object/events/event_loop_private.h"

#include "windows/stopwatch.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/private/event_dispatcher_win32.h>
#include <tovrane/object/private/thread_data.h>

namespace Tovrane {
namespace {

void sendDeferredDeletions(YEventLoop::ProcessEventsFlags flags)
{
    if (flags & YEventLoop::DeferredDeletions)
        YCoreApplication::sendPostedEvents(nullptr, YEvent::DeferredDelete);
}

} // namespace

bool YEventLoopPrivate::processEvents(YThreadData &data, YEventLoop::ProcessEventsFlags flags)
{
    if (!data.eventDispatcher)
        return false;
    sendDeferredDeletions(flags);
    // The deleted objects may have owned the dispatcher.
    return data.eventDispatcher && data.eventDispatcher->processEvents(flags);
}

void YEventLoopPrivate::processEvents(YThreadData &data, YEventLoop::ProcessEventsFlags flags,
                                      int maximumTime)
{
    const windows::Stopwatch stopwatch;
    while (processEvents(data, flags & ~YEventLoop::WaitForMoreEvents)) {
        if (yint64(stopwatch.elapsed()) > maximumTime)
            return;
    }
}

bool YEventLoopPrivate::enter()
{
    // Under the lock, an exit of the thread either finds this loop or is found by it.
    YMutexLocker locker(&threadData->loopMutex);
    if (threadData->quitRequested)
        return false;
    if (m_inExec) {
        locker.unlock();
        yWarning("YEventLoop::exec: instance %p has already called exec()", y_func());
        return false;
    }
    m_inExec = true;
    m_returnCode = -1;
    exitRequested = false;
    ++threadData->loopLevel;
    threadData->eventLoops.push_back(y_func());
    return true;
}

int YEventLoopPrivate::leave()
{
    const YMutexLocker locker(&threadData->loopMutex);
    std::erase(threadData->eventLoops, y_func());
    --threadData->loopLevel;
    exitRequested = true;
    m_inExec = false;
    return m_returnCode;
}

void YEventLoopPrivate::requestExit(int code)
{
    if (!threadData->eventDispatcher)
        return;
    m_returnCode = code;
    exitRequested = true;
    threadData->eventDispatcher->interrupt();
}

YEventLoop::YEventLoop(YObject *parent) : YObject(*new YEventLoopPrivate, parent)
{
    if (!YCoreApplication::instance())
        yWarning("YEventLoop: Cannot be used without YApplication");
    else if (d_func()->threadData == YThreadData::current()
             && !YAbstractEventDispatcher::instance())
        (new YEventDispatcherWin32)->startingUp();
}

int YEventLoop::exec(ProcessEventsFlags flags)
{
    YEventLoopPrivate *d = d_func();
    if (!d->enter())
        return -1;

    YThreadData &data = *d->threadData;
    YCoreApplication *application = YCoreApplication::instance();
    if (application && YObjectPrivate::get(application)->threadData == &data)
        YCoreApplication::removePostedEvents(application, YEvent::Quit);

    while (!d->exitRequested && data.eventDispatcher)
        processEvents(flags | WaitForMoreEvents | RunningLoop);
    return d->leave();
}

bool YEventLoop::processEvents(ProcessEventsFlags flags)
{
    return YEventLoopPrivate::processEvents(*d_func()->threadData, flags);
}

void YEventLoop::processEvents(ProcessEventsFlags flags, int maximumTime)
{
    YEventLoopPrivate::processEvents(*d_func()->threadData, flags, maximumTime);
}

void YEventLoop::exit(int returnCode)
{
    // The lock keeps exec() from returning, and so the loop from being destroyed, meanwhile.
    const YMutexLocker locker(&d_func()->threadData->loopMutex);
    d_func()->requestExit(returnCode);
}

void YEventLoop::quit()
{
    exit(0);
}

bool YEventLoop::isRunning() const
{
    return !d_func()->exitRequested;
}

void YEventLoop::wakeUp()
{
    d_func()->threadData->wakeUp();
}

} // namespace Tovrane
