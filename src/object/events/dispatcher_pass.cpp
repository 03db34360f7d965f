// YEventDispatcherWin32::processEvents().

#include "object/events/event_dispatcher_win32_private.h"

#include "windows/family.h"

#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/private/thread_data.h>

#include <algorithm>
#include <optional>

namespace Tovrane {
namespace {

bool isUserInput(UINT message)
{
    constexpr UINT lastKeyMessage = WM_SYSDEADCHAR + 1;
    return (message >= WM_KEYFIRST && message <= lastKeyMessage)
           || (message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL);
}

MSG takeFirst(std::deque<MSG> &messages)
{
    const MSG first = messages.front();
    messages.pop_front();
    return first;
}

} // namespace

/// One call of processEvents(). The dispatcher may be gone after any handler or signal.
class YEventDispatcherWin32::Pass {
public:
    Pass(YEventDispatcherWin32Private &dispatcher, YEventLoop::ProcessEventsFlags flags)
        : d(dispatcher), m_flags(flags)
    {}

    /// Returns whether anything was done.
    bool run();

private:
    using WakeUp = YEventDispatcherWin32Private::WakeUp;

    struct WaitResult {
        bool hasInput = false;
        YWinEventNotifier *signalled = nullptr;
    };

    bool mayGoOn() const { return *m_isAlive && !d.interrupted; }
    bool drainMessages();
    std::optional<MSG> takeMessage();
    bool holdBack(const MSG &message);
    bool isRepeatedTimer(const MSG &message);
    void dispatch(MSG &message);
    bool shouldBlock() const;
    void block();
    YWinEventNotifier *waitUnlessWoken();
    WaitResult wait(DWORD timeout) const;
    void activate(YWinEventNotifier *notifier);

    YEventDispatcherWin32Private &d;
    const YEventLoop::ProcessEventsFlags m_flags;
    const std::shared_ptr<bool> m_isAlive = d.isAlive;
    const uint m_wakeUpCount = d.wakeUpCount;
    std::vector<MSG> m_handledTimers;
    bool m_didWork = false;
};

bool YEventDispatcherWin32::Pass::run()
{
    d.interrupted = false;
    d.y_func()->awake();
    while (*m_isAlive) {
        YCoreApplicationPrivate::sendPostedEvents(nullptr, YEvent::None, d.threadData);
        if (!drainMessages())
            return false;
        if (!shouldBlock())
            break;
        block();
    }
    return m_didWork;
}

/// Handles messages and signalled handles until there are none. Returns false on a quit message.
bool YEventDispatcherWin32::Pass::drainMessages()
{
    m_handledTimers.clear();
    while (mayGoOn()) {
        if (std::optional<MSG> message = takeMessage()) {
            if (message->message == WM_QUIT) {
                YCoreApplication::quit();
                return false;
            }
            if (!isRepeatedTimer(*message))
                dispatch(*message);
            continue;
        }
        // Peeking runs the handlers of messages sent from other threads.
        const WaitResult result = *m_isAlive ? wait(0) : WaitResult();
        if (result.signalled)
            activate(result.signalled);
        else if (!result.hasInput)
            break;
    }
    if (mayGoOn() && d.wakeUpState == WakeUp::Asked)
        activate(&d.wakeUpNotifier);
    return true;
}

std::optional<MSG> YEventDispatcherWin32::Pass::takeMessage()
{
    if (!(m_flags & YEventLoop::ExcludeUserInput) && !d.heldUserInput.empty())
        return takeFirst(d.heldUserInput);
    if (!(m_flags & YEventLoop::ExcludeSocketNotifiers) && !d.heldSocketMessages.empty())
        return takeFirst(d.heldSocketMessages);

    MSG message;
    while (winPeekMessage(&message, nullptr, 0, 0, PM_REMOVE) && *m_isAlive) {
        if (!holdBack(message))
            return message;
    }
    return std::nullopt;
}

/// Keeps `message` for a later pass and returns true when this one excludes it.
bool YEventDispatcherWin32::Pass::holdBack(const MSG &message)
{
    if ((m_flags & YEventLoop::ExcludeUserInput) && isUserInput(message.message)) {
        d.heldUserInput.push_back(message);
        return true;
    }
    if ((m_flags & YEventLoop::ExcludeSocketNotifiers)
        && message.message == DispatcherSockets::Message && message.hwnd == d.window.handle()) {
        d.heldSocketMessages.push_back(message);
        return true;
    }
    return false;
}

/// A timer is handled once a cycle, or one with a slow handler would keep the cycle from ending.
bool YEventDispatcherWin32::Pass::isRepeatedTimer(const MSG &message)
{
    if (message.message != WM_TIMER)
        return false;
    const bool isRepeated = std::ranges::any_of(m_handledTimers, [&](const MSG &handled) {
        return handled.hwnd == message.hwnd && handled.wParam == message.wParam
               && handled.lParam == message.lParam;
    });
    if (!isRepeated)
        m_handledTimers.push_back(message);
    return isRepeated;
}

void YEventDispatcherWin32::Pass::dispatch(MSG &message)
{
    m_didWork = true;
    if (d.y_func()->filterEvent(&message))
        return;
    TranslateMessage(&message);
    windows::callWideOrAnsi(DispatchMessageW, DispatchMessageA, &message);
}

bool YEventDispatcherWin32::Pass::shouldBlock() const
{
    // A pass nested in a handler may have used up a wake-up that was meant for this one.
    return !m_didWork && (m_flags & YEventLoop::WaitForMoreEvents) && mayGoOn()
           && d.threadData->canWait && d.wakeUpCount == m_wakeUpCount;
}

void YEventDispatcherWin32::Pass::block()
{
    // The slots of both signals may disable or delete notifiers.
    d.y_func()->aboutToBlock();
    if (!*m_isAlive)
        return;
    YWinEventNotifier *signalled = waitUnlessWoken();
    if (*m_isAlive)
        d.y_func()->awake();
    if (*m_isAlive && d.isEnabled(signalled))
        activate(signalled);
}

/// Returns the notifier that ended the wait, if one did.
YWinEventNotifier *YEventDispatcherWin32::Pass::waitUnlessWoken()
{
    WakeUp state = WakeUp::NotAsked;
    if (!d.wakeUpState.compare_exchange_strong(state, WakeUp::Awaited) && state == WakeUp::Asked)
        return &d.wakeUpNotifier;

    YWinEventNotifier *signalled = wait(INFINITE).signalled;
    state = WakeUp::Awaited;
    if (*m_isAlive)
        d.wakeUpState.compare_exchange_strong(state, WakeUp::NotAsked);
    return signalled;
}

auto YEventDispatcherWin32::Pass::wait(DWORD timeout) const -> WaitResult
{
    HANDLE handles[YEventDispatcherWin32Private::MaxNotifiers] = {};
    std::ranges::transform(d.notifiers, handles, &YWinEventNotifier::handle);
    const DWORD count = DWORD(d.notifiers.size());

    const DWORD index =
        MsgWaitForMultipleObjectsEx(count, handles, timeout, QS_ALLINPUT, MWMO_ALERTABLE)
        - WAIT_OBJECT_0;
    return {index == count, index < count ? d.notifiers[index] : nullptr};
}

void YEventDispatcherWin32::Pass::activate(YWinEventNotifier *notifier)
{
    m_didWork = true;
    d.activate(notifier);
}

bool YEventDispatcherWin32::processEvents(YEventLoop::ProcessEventsFlags flags)
{
    createInternalHwnd();
    return Pass(*d_func(), flags).run();
}

} // namespace Tovrane
