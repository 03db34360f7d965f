#pragma once

#include "object/events/dispatcher_sockets.h"
#include "object/events/dispatcher_timers.h"
#include "object/events/hidden_window.h"
#include "windows/handle.h"

#include <tovrane/object/private/abstract_event_dispatcher_private.h>
#include <tovrane/object/private/event_dispatcher_win32.h>
#include <tovrane/object/win_event_notifier.h>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

namespace Tovrane {

class YEventDispatcherWin32Private final : public YAbstractEventDispatcherPrivate,
                                           public HiddenWindow::Client {
public:
    Y_PUBLIC_PART(YEventDispatcherWin32)

    /// The most handle notifiers that a thread can have enabled, the wake-up notifier included.
    static constexpr int MaxNotifiers = 62;

    YEventDispatcherWin32Private();

    bool hasRefusedTimer(int timerId) const override;
    void handleMessage(const MSG &message) override;

    /// Whether the caller, and `object` if one is given, are in the dispatcher's thread.
    bool isOwnThread(const YObject *object = nullptr) const;

    bool isEnabled(const YWinEventNotifier *notifier) const;
    /// Tells an enabled notifier that a wait has found its handle signalled.
    void activate(YWinEventNotifier *notifier);

    /// Becomes false with the dispatcher's destruction, which any handler may bring about. A call
    /// that runs handlers keeps a copy.
    const std::shared_ptr<bool> isAlive = std::make_shared<bool>(true);

    HiddenWindow window;
    DispatcherTimers timers;
    DispatcherSockets sockets;
    /// The enabled handle notifiers, oldest first.
    std::vector<YWinEventNotifier *> notifiers;

    /// Messages that a pass was told to exclude.
    std::deque<MSG> heldUserInput;
    std::deque<MSG> heldSocketMessages;

    std::atomic<bool> interrupted = false;
    const windows::Handle wakeUpEvent = windows::createEvent(windows::Reset::Automatic);
    YWinEventNotifier wakeUpNotifier;
    /// Only a blocked thread needs `wakeUpEvent` signalled, so most posts make no system call.
    enum class WakeUp { NotAsked, Asked, Awaited };
    std::atomic<WakeUp> wakeUpState = WakeUp::NotAsked;
    /// How many wake-ups have been answered.
    uint wakeUpCount = 0;
};

} // namespace Tovrane
