#pragma once

#include <tovrane/object/abstract_event_dispatcher.h>
#include <tovrane/object/private/windows_types.h>

namespace Tovrane {

class YEventDispatcherWin32Private;
class YWinEventNotifier;

/// The dispatcher on a thread's Windows message queue. Timers and sockets are reported to a hidden
/// window, so those registered before the first processEvents() take effect with that call.
///
/// Registrations of timers and handle notifiers from another thread are refused with a warning.
class Y_CORE_EXPORT YEventDispatcherWin32 : public YAbstractEventDispatcher {
    Y_META_OBJECT
    Y_PRIVATE_PART(YEventDispatcherWin32Private)

public:
    explicit YEventDispatcherWin32(YObject *parent = nullptr);
    ~YEventDispatcherWin32() override;

    bool processEvents(YEventLoop::ProcessEventsFlags flags) override;
    bool hasPendingEvents() override;

    void registerSocketNotifier(YSocketNotifier *notifier) override;
    void unregisterSocketNotifier(YSocketNotifier *notifier) override;

    using YAbstractEventDispatcher::registerTimer;
    void registerTimer(int timerId, int interval, YObject *object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(YObject *object) override;
    YList<TimerInfo> registeredTimers(YObject *object) const override;

    /// Starts watching the notifier's handle and returns whether it could: a thread can watch 62
    /// handles, of which the dispatcher takes one.
    bool registerEventNotifier(YWinEventNotifier *notifier);
    void unregisterEventNotifier(YWinEventNotifier *notifier);
    /// Activates each enabled handle notifier whose handle is signalled now.
    void activateEventNotifiers();

    void wakeUp() override;
    void interrupt() override;
    void flush() override;

    /// Lets wakeUp() end a wait.
    void startingUp() override;
    /// Drops all socket notifiers and timers.
    void closingDown() override;

    /// Runs the timers whose ticks are posted.
    bool event(YEvent *event) override;

private:
    class Pass;

    void createInternalHwnd();
};

/// Call the form of PeekMessage, PostMessage and GetMessage that this Windows has, and return
/// whether the result is not 0.
Y_CORE_EXPORT bool winPeekMessage(MSG *message, HWND window, uint first, uint last, uint removal);
Y_CORE_EXPORT bool winPostMessage(HWND window, uint message, yuintptr wParam, yintptr lParam);
Y_CORE_EXPORT bool winGetMessage(MSG *message, HWND window, uint first, uint last);

} // namespace Tovrane
