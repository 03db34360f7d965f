#pragma once

#include <tovrane/core/pair.h>
#include <tovrane/object/event_loop.h>

namespace Tovrane {

class YAbstractEventDispatcherPrivate;
class YSocketNotifier;

/// The source of one thread's events: native messages, timers and notifiers. The first dispatcher
/// made in a thread becomes that thread's.
///
/// wakeUp() and interrupt() are called from any thread, with locks held: they must not post events
/// or touch event loops. Everything else belongs to the dispatcher's thread.
class Y_CORE_EXPORT YAbstractEventDispatcher : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YAbstractEventDispatcherPrivate)

public:
    /// A timer's id and its interval in ms.
    using TimerInfo = YPair<int, int>;
    /// Sees a native message first; true keeps it from being dispatched.
    using EventFilter = bool (*)(void *message);

    explicit YAbstractEventDispatcher(YObject *parent = nullptr);
    ~YAbstractEventDispatcher() override;

    /// The dispatcher of `thread`, or for null of the calling thread; null when it has none.
    static YAbstractEventDispatcher *instance(YThread *thread = nullptr);

    /// Handles what is pending and returns whether there was anything.
    virtual bool processEvents(YEventLoop::ProcessEventsFlags flags) = 0;
    /// Whether posted events or native messages are waiting.
    virtual bool hasPendingEvents() = 0;

    /// Start and stop watching the notifier's socket.
    virtual void registerSocketNotifier(YSocketNotifier *notifier) = 0;
    virtual void unregisterSocketNotifier(YSocketNotifier *notifier) = 0;

    /// Starts a timer for `object` and returns its new id, or 0 when it could not be started.
    int registerTimer(int interval, YObject *object);
    /// Starts a timer with a given id.
    virtual void registerTimer(int timerId, int interval, YObject *object) = 0;
    /// Stops a timer and returns whether there was one.
    virtual bool unregisterTimer(int timerId) = 0;
    /// Stops the timers of `object`. Returns false when the dispatcher had no timers at all.
    virtual bool unregisterTimers(YObject *object) = 0;
    /// The timers of `object`, oldest first.
    virtual YList<TimerInfo> registeredTimers(YObject *object) const = 0;

    /// Ends a blocking wait.
    virtual void wakeUp() = 0;
    /// Makes processEvents() return as soon as it can.
    virtual void interrupt() = 0;
    /// Hands output that the dispatcher has buffered to the window system.
    virtual void flush() = 0;

    /// Called once after the dispatcher was made, and once before it goes.
    virtual void startingUp();
    virtual void closingDown();

    /// Replaces the filter of native messages and returns the previous one.
    EventFilter setEventFilter(EventFilter filter);
    /// The filter's answer for `message`; false without a filter.
    bool filterEvent(void *message);

protected:
    YAbstractEventDispatcher(YAbstractEventDispatcherPrivate &privatePart, YObject *parent);

    /// Emitted before a blocking wait.
    Y_SIGNAL void aboutToBlock();
    /// Emitted at the start of a pass and after a blocking wait.
    Y_SIGNAL void awake();

private:
    friend class YEventDispatcherWin32;

    /// Leaves it to the derived constructor to make the dispatcher its thread's.
    explicit YAbstractEventDispatcher(YObject *parent,
                                      YAbstractEventDispatcherPrivate *privatePart);
};

} // namespace Tovrane
