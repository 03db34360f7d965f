#pragma once

#include <tovrane/object/guarded_pointer.h>
#include <tovrane/object/object.h>

#include <atomic>
#include <memory>
#include <vector>

namespace Tovrane {

class YThreadData;
struct YPostEvent;

/// The state that every object has. Unless a field says otherwise, it belongs to the object's
/// thread.
class Y_CORE_EXPORT YObjectData {
public:
    virtual ~YObjectData() = 0;

    YObject *owner = nullptr;
    YObject *parent = nullptr;
    YObjectList children;

    /// Set by the GUI library, which sends a widget's child events and clears its guards itself.
    uint isWidget : 1 = false;
    uint hasStartedTimers : 1 = false;
    uint signalsBlocked : 1 = false;
    /// Set from the start of the destructor, and while the children are deleted.
    uint isBeingDeleted : 1 = false;
    uint : 1;
    uint sendsChildEvents : 1 = true;
    uint receivesChildEvents : 1 = true;
    /// Set only by sibling libraries.
    uint inEventHandler : 1 = false;
    /// Set while the timers leave the old thread's dispatcher, which then keeps their ids reserved.
    uint inThreadChange : 1 = false;

    /// The number of events queued for the object; guarded by the mutex of that queue.
    int postedEvents = 0;
};

/// The private part of YObject, and the base of the private parts of derived classes.
class Y_CORE_EXPORT YObjectPrivate : public YObjectData {
public:
    /// In `senders`: `references` connections from a signal of `sender` to this object.
    /// As `currentSender`: the call in progress, whose `references` drop from 1 to 0 when the
    /// receiver is destroyed or leaves the thread.
    struct Sender {
        YObject *sender;
        int signal;
        int references;
    };

    struct Connection;
    struct ConnectionLists;
    struct ExtraData;

    /// Ends the process when the caller was built against another `version` of the library.
    explicit YObjectPrivate(int version = YX_VERSION);
    YObjectPrivate(const YObjectPrivate &) = delete;
    YObjectPrivate &operator=(const YObjectPrivate &) = delete;
    ~YObjectPrivate() override;

    static YObjectPrivate *get(const YObject *object) { return object->m_private; }
    YObject *y_func() const { return owner; }

    /// `threadData` for other threads, from whose view it may change at any time.
    YThreadData *loadThreadData() { return std::atomic_ref(threadData).load(); }

    /// Leaves the current parent and joins `newParent`, telling both.
    void setParent_helper(YObject *newParent);
    /// Deletes the children, oldest first; they send no child events.
    void deleteChildren();
    /// Sends the object a child-inserted event for each child added since the last call.
    void sendPendingChildInsertedEvents();
    /// Forgets the pending child-inserted event of `child`, or for null all of them.
    void removePendingChildInsertedEvents(YObject *child);

    /// Sends the thread-change event to the object and its descendants.
    void moveToThread_helper();
    /// Moves the object and its descendants with their queued events. Both queues must be locked.
    void setThreadData_helper(YThreadData *old, YThreadData *target);
    /// Takes the object's timers from its thread's dispatcher, to register them after the move.
    void takeTimersAlong();
    /// Registers in the object's new thread the `timers` that it took along, and deletes the list.
    void _y_reregisterTimers(void *timers);

    /// Whether `signal` (a normalized signature) is connected to `receiver`.
    bool isSender(const YObject *receiver, const char *signal) const;
    /// The receivers of `signal` (a normalized signature), in the order they were connected.
    YObjectList receiverList(const char *signal) const;
    /// The sender of each signal that is connected to this object.
    YObjectList senderList() const;

    /// The bookkeeping of connections; the caller holds this object's connection lock.
    void addConnection(int signal, std::unique_ptr<Connection> connection);
    void removeReceiver(int signal, const YObject *receiver);
    void cleanConnectionLists();
    void refSender(YObject *sender, int signal);
    void derefSender(const YObject *sender, int signal);

    /// Makes `sender` the call in progress of `receiver` and returns the previous one.
    static Sender *setCurrentSender(YObject *receiver, Sender *sender);
    /// Ends the call `sender`. Touches `receiver` only when it is still alive and in this thread.
    static void resetCurrentSender(YObject *receiver, Sender *sender, Sender *previous);
    /// Tells the call in progress, if any, that the object is dying or leaving the thread.
    void abandonCurrentCall();

    /// Installs an int that receives 1 when the object is destroyed or changes thread, and returns
    /// the previous one.
    static int *setDeleteWatch(YObjectPrivate *d, int *watch);
    /// Ends a watch that now holds `deleted`, handing that value on to the `previous` watch.
    static void resetDeleteWatch(YObjectPrivate *d, int *previous, int deleted);

    /// Nulls every guarded pointer to `object`.
    static void clearGuards(YObject *object);

    /// Children added since the last child-inserted request was handled; entries may be null.
    YObjectList pendingChildInsertedEvents;
    /// Holds one reference. Changes only while the old and the new thread's queues are locked.
    YThreadData *threadData = nullptr;
    /// The chain of the object's queued events; kept by the queue, like `postedEvents`.
    YPostEvent *newestPostedEvent = nullptr;
    Sender *currentSender = nullptr;
    YObject *childBeingDeleted = nullptr;
    /// Newest first. A removed filter becomes null; installing drops the null entries.
    YList<YGuardedPointer<YObject>> eventFilters;
    /// Dynamic properties and user data; null until needed.
    std::unique_ptr<ExtraData> extraData;
    /// Bit i is set once signal i has been connected.
    std::atomic<yuint32> connectedSignals = 0;
    YString objectName;
    /// Outgoing connections, null until the first. Guarded by the connection lock, like `senders`.
    ConnectionLists *connectionLists = nullptr;
    std::vector<Sender> senders;
    int *deleteWatch = nullptr;
    /// Set when a guarded pointer is registered, so that other objects die without the registry.
    std::atomic<bool> isGuarded = false;
};

/// Gives a bool another value for the length of a scope.
class Y_CORE_EXPORT YBoolBlocker {
public:
    explicit YBoolBlocker(bool &flag, bool value = true) : m_flag(flag), m_previous(flag)
    {
        flag = value;
    }
    YBoolBlocker(const YBoolBlocker &) = delete;
    YBoolBlocker &operator=(const YBoolBlocker &) = delete;
    ~YBoolBlocker() { m_flag = m_previous; }

private:
    bool &m_flag;
    bool m_previous;
};

/// Functions that a tool has called around every emission and every direct slot call, in the
/// emitting thread. Any of them may be null.
struct YSignalSpyCallbackSet {
    void (*signalBegin)(YObject *sender, int signal, void **arguments);
    void (*slotBegin)(YObject *receiver, int method, void **arguments);
    void (*signalEnd)(YObject *sender, int signal);
    void (*slotEnd)(YObject *receiver, int method);
};

extern Y_CORE_EXPORT YSignalSpyCallbackSet yx_signal_spy_callback_set;

/// Installs `callbacks`. No other thread may be emitting meanwhile.
Y_CORE_EXPORT void yx_register_signal_spy_callbacks(const YSignalSpyCallbackSet &callbacks);

} // namespace Tovrane
