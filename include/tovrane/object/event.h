#pragma once

#include <tovrane/core/byte_array.h>

namespace Tovrane {

class YObject;

/// The base of everything that YCoreApplication delivers to an object. A sent event stays its
/// sender's; a posted one belongs to the queue. One thread uses an event at a time.
class Y_CORE_EXPORT YEvent {
public:
    enum Type : int {
        None = 0, ///< Where a type selects events: all of them.
        Timer = 1,
        Quit = 20,
        ThreadChange = 22,
        MetaCall = 43,
        SocketActivation = 50,
        DeferredDelete = 52,
        ChildInsertedRequest = 67,
        ChildAdded = 68,
        ChildPolished = 69,
        ChildInserted = 70,
        ChildRemoved = 71,
        UpdateRequest = 77,
        LanguageChange = 89,
        HandleActivation = 132,
        ZeroTimer = 154,
        DynamicPropertyChange = 170,
        FutureCallOut = 180,

        /// The range of the applications' own types; see registerEventType().
        FirstUserType = 1000,
        LastUserType = 65535,
    };

    explicit YEvent(Type type) : m_type(ushort(type)) {}
    YEvent(const YEvent &) = default;
    YEvent &operator=(const YEvent &) = default;

    /// An event that still waits in the calling thread's queue leaves it.
    virtual ~YEvent();

    Type type() const { return Type(m_type); }

    /// Whether the event came from outside the process.
    bool spontaneous() const { return m_spontaneous; }

    /// Whether the event, or the one it was copied from, waits in a queue.
    bool isPosted() const { return m_posted; }

    /// The receiver's answer to whether it wants the event; true at first.
    bool isAccepted() const { return m_accepted; }
    void setAccepted(bool accepted) { m_accepted = accepted; }
    void accept() { m_accepted = true; }
    void ignore() { m_accepted = false; }

    /// Reserves a user type: `hint` if that is free, else the highest free one, else returns -1.
    /// Thread-safe.
    static int registerEventType(int hint = -1);

protected:
    /// For derived classes. In a posted deferred delete it is the loop level of the posting.
    yintptr m_privateWord = 0;

private:
    friend class YCoreApplication;
    friend class YCoreApplicationPrivate;
    friend class YPostEventList;

    ushort m_type;
    ushort m_posted : 1 = false;
    ushort m_spontaneous : 1 = false;
    ushort m_accepted : 1 = true;
};

/// The expiry of a timer started with YObject::startTimer().
class Y_CORE_EXPORT YTimerEvent : public YEvent {
public:
    explicit YTimerEvent(int timerId) : YTimerEvent(Timer, timerId) {}

    int timerId() const { return m_timerId; }

protected:
    YTimerEvent(Type type, int timerId) : YEvent(type), m_timerId(timerId) {}

private:
    int m_timerId;
};

/// What a dispatcher posts to itself to run a timer of interval 0.
class Y_CORE_EXPORT YZeroTimerEvent : public YTimerEvent {
public:
    explicit YZeroTimerEvent(int timerId) : YTimerEvent(ZeroTimer, timerId) {}
};

/// Tells a parent about a child, which may be only partly constructed or destroyed.
class Y_CORE_EXPORT YChildEvent : public YEvent {
public:
    YChildEvent(Type type, YObject *child) : YEvent(type), m_child(child) {}

    YObject *child() const { return m_child; }

    bool added() const { return type() == ChildAdded; }
    bool polished() const { return type() == ChildPolished; }
    bool inserted() const { return type() == ChildInserted; }
    bool removed() const { return type() == ChildRemoved; }

private:
    YObject *m_child;
};

/// An event of any type with a pointer that it does not own.
class Y_CORE_EXPORT YCustomEvent : public YEvent {
public:
    explicit YCustomEvent(int type, void *data = nullptr) : YEvent(Type(type)) { setData(data); }

    void *data() const { return reinterpret_cast<void *>(m_privateWord); }
    void setData(void *data) { m_privateWord = reinterpret_cast<yintptr>(data); }
};

/// Tells an object that one of its dynamic properties was set or removed.
class Y_CORE_EXPORT YDynamicPropertyChangeEvent : public YEvent {
public:
    explicit YDynamicPropertyChangeEvent(const YByteArray &name)
        : YEvent(DynamicPropertyChange), m_name(name)
    {}

    YByteArray propertyName() const { return m_name; }

private:
    YByteArray m_name;
};

} // namespace Tovrane
