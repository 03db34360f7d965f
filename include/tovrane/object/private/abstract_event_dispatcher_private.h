#pragma once

#include <tovrane/object/abstract_event_dispatcher.h>
#include <tovrane/object/private/object_private.h>

namespace Tovrane {

/// The private part of YAbstractEventDispatcher and the base of a derived dispatcher's. It belongs
/// to the dispatcher's thread, as its object does; only the timer ids are shared by all threads.
class Y_CORE_EXPORT YAbstractEventDispatcherPrivate : public YObjectPrivate {
public:
    Y_PUBLIC_PART(YAbstractEventDispatcher)

    /// Makes the dispatcher its thread's, or warns when the thread has one.
    void init();
    /// Undoes init(). No other thread is calling the dispatcher when this returns.
    void leaveThread();

    /// Whether the timer that registerTimer() was just given has been turned down.
    virtual bool hasRefusedTimer(int timerId) const;

    /// Returns a positive id that no other timer of the process has, or 0 when all are in use.
    /// Lock-free, like releaseTimerId().
    static int allocateTimerId();
    /// Gives an id back. One that is not allocated is ignored.
    static void releaseTimerId(int timerId);

    YAbstractEventDispatcher::EventFilter eventFilter = nullptr;
};

} // namespace Tovrane
