#include "object/events/event_dispatcher_win32_private.h"

#include "windows/family.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/private/thread_data.h>

#include <algorithm>

namespace Tovrane {

YEventDispatcherWin32Private::YEventDispatcherWin32Private()
{
    wakeUpNotifier.setHandle(wakeUpEvent.get());
    if (!wakeUpEvent)
        yWarning("YEventDispatcher: Creating YEventDispatcherWin32Private wakeup event failed");
}

bool YEventDispatcherWin32Private::hasRefusedTimer(int timerId) const
{
    return !isOwnThread() || !timers.contains(timerId);
}

void YEventDispatcherWin32Private::handleMessage(const MSG &message)
{
    if (message.message == WM_TIMER)
        timers.fire(int(message.wParam));
    else
        sockets.activate(message);
}

bool YEventDispatcherWin32Private::isOwnThread(const YObject *object) const
{
    return YThreadData::currentIfAny() == threadData
           && (!object || get(object)->threadData == threadData);
}

bool YEventDispatcherWin32Private::isEnabled(const YWinEventNotifier *notifier) const
{
    return std::ranges::find(notifiers, notifier) != notifiers.end();
}

void YEventDispatcherWin32Private::activate(YWinEventNotifier *notifier)
{
    if (notifier == &wakeUpNotifier) {
        wakeUpState = WakeUp::NotAsked;
        ++wakeUpCount;
    }
    YEvent event(YEvent::HandleActivation);
    YCoreApplication::sendEvent(notifier, &event);
}

YEventDispatcherWin32::YEventDispatcherWin32(YObject *parent)
    : YAbstractEventDispatcher(parent, new YEventDispatcherWin32Private)
{
    // Only now can another thread's post call wakeUp().
    d_func()->init();
}

YEventDispatcherWin32::~YEventDispatcherWin32()
{
    YEventDispatcherWin32Private *d = d_func();
    *d->isAlive = false;
    d->leaveThread();
    d->timers.clear();
}

void YEventDispatcherWin32::startingUp()
{
    YEventDispatcherWin32Private *d = d_func();
    if (d->wakeUpEvent)
        d->wakeUpNotifier.setEnabled(true);
}

void YEventDispatcherWin32::closingDown()
{
    YEventDispatcherWin32Private *d = d_func();
    for (YSocketNotifier *notifier : d->sockets.list())
        unregisterSocketNotifier(notifier);
    if (d->isOwnThread()) {
        for (const auto &[id, interval] : d->timers.list())
            unregisterTimer(id);
    }
    d->timers.clear();
}

void YEventDispatcherWin32::createInternalHwnd()
{
    YEventDispatcherWin32Private *d = d_func();
    if (d->window.handle() || !d->window.create(*d))
        return;
    d->sockets.attach(d->window.handle());
    d->timers.attach(this, d->window.handle());
}

bool YEventDispatcherWin32::hasPendingEvents()
{
    MSG message;
    return yGlobalPostedEventsCount() > 0 || winPeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
}

void YEventDispatcherWin32::wakeUp()
{
    using WakeUp = YEventDispatcherWin32Private::WakeUp;
    YEventDispatcherWin32Private *d = d_func();
    if (d->wakeUpState.exchange(WakeUp::Asked) == WakeUp::Awaited)
        SetEvent(d->wakeUpEvent.get());
}

void YEventDispatcherWin32::interrupt()
{
    d_func()->interrupted = true;
    wakeUp();
}

void YEventDispatcherWin32::flush() {}

bool YEventDispatcherWin32::event(YEvent *event)
{
    YEventDispatcherWin32Private *d = d_func();
    if (event->type() == YEvent::ZeroTimer) {
        d->timers.fireAndRepeat(static_cast<YTimerEvent *>(event)->timerId());
        return true;
    }
    if (event->type() == YEvent::Timer) {
        const std::shared_ptr<bool> isAlive = d->isAlive;
        d->timers.fire(static_cast<YTimerEvent *>(event)->timerId());
        if (!*isAlive)
            return true;
    }
    return YAbstractEventDispatcher::event(event);
}

void YEventDispatcherWin32::registerTimer(int timerId, int interval, YObject *object)
{
    if (timerId <= 0 || interval < 0 || !object)
        yWarning("YEventDispatcherWin32::registerTimer: invalid arguments");
    else if (!d_func()->isOwnThread(object))
        yWarning("YObject::startTimer: timers cannot be started from another thread");
    else
        d_func()->timers.add(timerId, interval, object);
}

bool YEventDispatcherWin32::unregisterTimer(int timerId)
{
    if (timerId <= 0) {
        yWarning("YEventDispatcherWin32::unregisterTimer: invalid argument");
        return false;
    }
    if (!d_func()->isOwnThread()) {
        yWarning("YObject::killTimer: timers cannot be stopped from another thread");
        return false;
    }
    return d_func()->timers.remove(timerId);
}

bool YEventDispatcherWin32::unregisterTimers(YObject *object)
{
    if (!object) {
        yWarning("YEventDispatcherWin32::unregisterTimers: invalid argument");
        return false;
    }
    if (!d_func()->isOwnThread(object)) {
        yWarning("YObject::killTimers: timers cannot be stopped from another thread");
        return false;
    }

    DispatcherTimers &timers = d_func()->timers;
    if (timers.isEmpty())
        return false;
    for (const auto &[id, interval] : timers.list(object))
        timers.remove(id);
    return true;
}

YList<YAbstractEventDispatcher::TimerInfo>
YEventDispatcherWin32::registeredTimers(YObject *object) const
{
    if (!object) {
        yWarning("YEventDispatcherWin32:registeredTimers: invalid argument");
        return {};
    }
    return d_func()->timers.list(object);
}

void YEventDispatcherWin32::registerSocketNotifier(YSocketNotifier *notifier)
{
    if (!YCoreApplication::closingDown())
        d_func()->sockets.add(notifier);
}

void YEventDispatcherWin32::unregisterSocketNotifier(YSocketNotifier *notifier)
{
    d_func()->sockets.remove(notifier);
}

bool YEventDispatcherWin32::registerEventNotifier(YWinEventNotifier *notifier)
{
    YEventDispatcherWin32Private *d = d_func();
    if (!notifier) {
        yWarning("YWinEventNotifier: Internal error");
        return false;
    }
    if (!d->isOwnThread(notifier)) {
        yWarning("YWinEventNotifier: event notifiers cannot be enabled from another thread");
        return false;
    }
    if (d->isEnabled(notifier))
        return true;
    if (std::ssize(d->notifiers) >= d->MaxNotifiers) {
        yWarning("YWinEventNotifier: Cannot have more than %d enabled at one time",
                 d->MaxNotifiers);
        return false;
    }
    d->notifiers.push_back(notifier);
    return true;
}

void YEventDispatcherWin32::unregisterEventNotifier(YWinEventNotifier *notifier)
{
    if (!notifier)
        yWarning("YWinEventNotifier: Internal error");
    else if (!d_func()->isOwnThread(notifier))
        yWarning("YWinEventNotifier: event notifiers cannot be disabled from another thread");
    else
        std::erase(d_func()->notifiers, notifier);
}

void YEventDispatcherWin32::activateEventNotifiers()
{
    YEventDispatcherWin32Private *d = d_func();
    const std::shared_ptr<bool> isAlive = d->isAlive;
    const std::vector<YWinEventNotifier *> snapshot = d->notifiers;
    for (YWinEventNotifier *notifier : snapshot) {
        if (*isAlive && d->isEnabled(notifier)
            && WaitForSingleObjectEx(notifier->handle(), 0, TRUE) == WAIT_OBJECT_0) {
            d->activate(notifier);
        }
    }
}

bool winPeekMessage(MSG *message, HWND window, uint first, uint last, uint removal)
{
    return windows::callWideOrAnsi(PeekMessageW, PeekMessageA, message, window, first, last,
                                   removal);
}

bool winPostMessage(HWND window, uint message, yuintptr wParam, yintptr lParam)
{
    return windows::callWideOrAnsi(PostMessageW, PostMessageA, window, message, wParam, lParam);
}

bool winGetMessage(MSG *message, HWND window, uint first, uint last)
{
    return windows::callWideOrAnsi(GetMessageW, GetMessageA, message, window, first, last);
}

} // namespace Tovrane
