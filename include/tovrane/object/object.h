#pragma once

#include <tovrane/core/byte_array.h>
#include <tovrane/core/list.h>
#include <tovrane/core/string.h>
#include <tovrane/object/meta_object.h>
#include <tovrane/object/variant.h>

#include <type_traits>

namespace Tovrane {

class YChildEvent;
class YEvent;
class YObjectPrivate;
class YRegExp;
class YThread;
class YTimerEvent;

using YObjectList = YList<YObject *>;

/// The base of data that callers attach to an object with YObject::setUserData().
class Y_CORE_EXPORT YObjectUserData {
public:
    virtual ~YObjectUserData();
};

/// The base of every class with signals, slots and properties.
///
/// Objects form trees: a parent owns its children and deletes them. An object lives in one thread,
/// at first the one that made it, together with its children; that thread delivers its events and
/// is the only one to use it. Connecting, disconnecting, emitting and deleteLater() are
/// thread-safe.
class Y_CORE_EXPORT YObject {
public:
    /// The description of the object's class.
    virtual const YMetaObject *metaObject() const;
    /// The object as the class or interface called `name`, or null when it is not one.
    virtual void *yx_metacast(const char *name);
    /// Applies `call` to the method or property `id`. The result is negative when that was done.
    virtual int yx_metacall(YMetaObject::Call call, int id, void **arguments);

    /// The description of the enumerations of the namespace Yx.
    static const YMetaObject staticYxMetaObject;

    Y_META_DESCRIPTION
    Y_META_PROPERTY(YString, objectName, read = objectName, write = setObjectName)

public:
    /// Makes an object owned by `parent`, which must live in the calling thread.
    Y_INVOKABLE explicit YObject(YObject *parent = nullptr);
    YObject(YObject *parent, const char *name);
    YObject(const YObject &) = delete;
    YObject &operator=(const YObject &) = delete;

    /// Emits destroyed(), cuts every connection, and deletes the children and the queued events.
    virtual ~YObject();

    /// Handles an event and returns true, or returns false for a type it does not know.
    virtual bool event(YEvent *event);
    /// Sees an event for an object that this one filters; true keeps the event from it.
    virtual bool eventFilter(YObject *watched, YEvent *event);

    /// Return or set the name by which searches find the object; null until one is set.
    YString objectName() const;
    void setObjectName(const YString &name);

    /// Whether the object is of, or derives from, the class or interface called `name`.
    bool inherits(const char *name) const { return const_cast<YObject *>(this)->yx_metacast(name); }
    /// Whether the object is a widget of the GUI library.
    bool isWidgetType() const;

    /// Returns the object that owns this one; null for a top-level object.
    YObject *parent() const;
    /// The children, oldest first. Entries may be null while the object is being destroyed.
    const YObjectList &children() const;
    /// Hands the object to `parent`, which must live in the same thread, or for null to the caller.
    void setParent(YObject *parent);

    /// The nearest descendant that is a `T` (a pointer type) called `name`; a null name is any.
    template <typename T>
    T findChild(const YString &name = YString()) const;
    /// All descendants that are a `T` (a pointer type) with a matching name, depth first.
    template <typename T>
    YList<T> findChildren(const YString &name = YString()) const;
    /// The same for the descendants in whose name `pattern` matches somewhere.
    template <typename T>
    YList<T> findChildren(const YRegExp &pattern) const;

    /// Lets `filter`, an object of the same thread, see this object's events before the filters
    /// installed earlier do.
    void installEventFilter(YObject *filter);
    void removeEventFilter(YObject *filter);

    /// Starts a timer that calls timerEvent() every `interval` ms. Returns its id, or 0.
    int startTimer(int interval);
    void killTimer(int id);

    /// The thread that the object lives in; null when it belongs to none.
    YThread *thread() const;
    /// Moves an object without parent, with its children, timers and queued events, from the
    /// calling thread to `target`, or for null to no thread. An object that belongs to no thread
    /// can be moved into the calling one.
    void moveToThread(YThread *target);

    /// Deletes the object when control returns to its thread's event loop.
    Y_SLOT void deleteLater();

    /// Sets whether the object's signals are dropped, and returns the previous setting.
    bool blockSignals(bool block);
    bool signalsBlocked() const;

    /// Connects a SIGNAL() of `sender` to a SLOT() or SIGNAL() of `receiver` (of this object) whose
    /// parameters are a leading part of the signal's. Warns and returns false when that fails.
    /// Connecting twice makes two connections.
    static bool connect(const YObject *sender, const char *signal, const YObject *receiver,
                        const char *method, Yx::ConnectionType type = Yx::AutoConnection);
    bool connect(const YObject *sender, const char *signal, const char *method,
                 Yx::ConnectionType type = Yx::AutoConnection) const
    {
        return connect(sender, signal, this, method, type);
    }

    /// Cuts the matching connections of `sender` (of this object); a null signal, receiver or
    /// method matches all. Returns whether any was cut.
    static bool disconnect(const YObject *sender, const char *signal, const YObject *receiver,
                           const char *method);
    bool disconnect(const char *signal = nullptr, const YObject *receiver = nullptr,
                    const char *method = nullptr)
    {
        return disconnect(this, signal, receiver, method);
    }
    bool disconnect(const YObject *receiver, const char *method = nullptr)
    {
        return disconnect(this, nullptr, receiver, method);
    }

    /// The value of a declared or dynamic property; invalid when there is none.
    YVariant property(const char *name) const;
    /// Writes a declared property and returns whether it could. Any other name sets a dynamic
    /// property, or for an invalid value removes it, and returns false.
    bool setProperty(const char *name, const YVariant &value);
    /// The names of the dynamic properties, in the order they were first set.
    YList<YByteArray> dynamicPropertyNames() const;

    /// Reserves a user-data id, which is valid for all objects. Thread-safe.
    static uint registerUserData();
    /// Attaches `data`, which is deleted with the object. Data that it replaces is not deleted.
    void setUserData(uint id, YObjectUserData *data);
    YObjectUserData *userData(uint id) const;

    /// Debugging hooks that do nothing in this build.
    void dumpObjectTree();
    void dumpObjectInfo();

    // The earlier interface.

    /// Set the parent of a non-null `child` to this object, and to null.
    void insertChild(YObject *child);
    void removeChild(YObject *child);
    /// The object name as Latin-1, valid until it changes; `fallback` when it is empty.
    const char *name() const;
    const char *name(const char *fallback) const;
    void setName(const char *name);
    const char *className() const { return metaObject()->className(); }
    /// Whether the object's class is exactly the one called `name`.
    bool isA(const char *name) const;
    /// The first descendant, depth first, with this name that inherits `type`; null matches all.
    YObject *child(const char *name, const char *type = nullptr, bool recursive = true) const;
    /// All descendants that child() could find; `name` may be a regular expression to search for.
    YObjectList queryList(const char *type = nullptr, const char *name = nullptr,
                          bool nameIsPattern = true, bool recursive = true) const;

protected:
    /// For derived classes with a private part of their own, which the object takes over.
    YObject(YObjectPrivate &privatePart, YObject *parent = nullptr);

    /// Emitted at the start of YObject's destructor, also while signals are blocked.
    Y_SIGNAL void destroyed(YObject * = nullptr);

    /// Called by event() for timer events, child events and the types of applications.
    virtual void timerEvent(YTimerEvent *event);
    virtual void childEvent(YChildEvent *event);
    virtual void customEvent(YEvent *event);

    /// Called with the normalized SIGNAL() text after connect() and disconnect() have succeeded;
    /// with null when every signal was disconnected.
    virtual void connectNotify(const char *signal);
    virtual void disconnectNotify(const char *signal);

    /// In a slot that runs in this object's thread: the sender, unless it has been disconnected
    /// or destroyed. Otherwise null.
    YObject *sender() const;
    /// The number of connections of a SIGNAL().
    int receivers(const char *signal) const;

    /// The earlier names of YMetaObject::checkConnectArgs() and normalizedSignature().
    bool checkConnectArgs(const char *signal, const YObject *, const char *method)
    {
        return YMetaObject::checkConnectArgs(signal, method);
    }
    static YByteArray normalizeSignalSlot(const char *text)
    {
        return YMetaObject::normalizedSignature(text);
    }

    YObjectPrivate *d_func() { return m_private; }
    const YObjectPrivate *d_func() const { return m_private; }

private:
    friend class YObjectPrivate;

    Y_SLOT void _y_reregisterTimers(void *);

    // Owned. Not a smart pointer, because a destructor that is entered again must leave it alone.
    YObjectPrivate *m_private;
};

/// The searches behind findChild() and findChildren(). A `pattern` takes the place of the name.
Y_CORE_EXPORT YObject *yx_yFindChild_helper(const YObject *parent, const YString &name,
                                            const YMetaObject &type);
Y_CORE_EXPORT void yx_yFindChildren_helper(const YObject *parent, const YString &name,
                                           const YRegExp *pattern, const YMetaObject &type,
                                           YObjectList *found);

/// Deletes `object`, which may be handling an event.
Y_CORE_EXPORT void yDeleteInEventHandler(YObject *object);

/// Returns `object` as a `T`, a pointer to a marked class or an interface, or null when it is none.
template <typename T>
T yObjectCast(YObject *object)
{
    using Class = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_base_of_v<YObject, Class>)
        return static_cast<T>(Class::staticMetaObject.cast(object));
    else
        return static_cast<T>(object ? object->yx_metacast(Class::interfaceId) : nullptr);
}

template <typename T>
T yObjectCast(const YObject *object)
{
    static_assert(std::is_const_v<std::remove_pointer_t<T>>, "the cast would drop const");
    return yObjectCast<T>(const_cast<YObject *>(object));
}

template <typename T>
T YObject::findChild(const YString &name) const
{
    return static_cast<T>(
        yx_yFindChild_helper(this, name, std::remove_pointer_t<T>::staticMetaObject));
}

namespace YxPrivate {

template <typename T>
YList<T> findChildren(const YObject *parent, const YString &name, const YRegExp *pattern)
{
    YObjectList found;
    yx_yFindChildren_helper(parent, name, pattern, std::remove_pointer_t<T>::staticMetaObject,
                            &found);
    YList<T> typed;
    for (YObject *object : found)
        typed.append(static_cast<T>(object));
    return typed;
}

} // namespace YxPrivate

template <typename T>
YList<T> YObject::findChildren(const YString &name) const
{
    return YxPrivate::findChildren<T>(this, name, nullptr);
}

template <typename T>
YList<T> YObject::findChildren(const YRegExp &pattern) const
{
    return YxPrivate::findChildren<T>(this, YString(), &pattern);
}

} // namespace Tovrane
