#pragma once

#include <tovrane/core/namespace.h>
#include <tovrane/core/string.h>
#include <tovrane/object/call_argument.h>
#include <tovrane/object/object_macros.h>

namespace Tovrane {

class YByteArray;
class YMetaClassInfo;
class YMetaEnum;
class YMetaMethod;
class YMetaProperty;
class YObject;

/// The run-time description of a class: its methods, properties, enumerations and class
/// information. The table generator writes one, `staticMetaObject`, for every marked class.
///
/// Meta-objects are constant, so every reader is thread-safe. Indexes are absolute unless said
/// otherwise: they number the root class's items first. The handles are in meta_members.h.
struct Y_CORE_EXPORT YMetaObject {
    /// What yx_metacall() and the static meta-call are asked to do.
    enum Call {
        CallInvoke,
        CallReadProperty,
        CallWriteProperty,
        CallResetProperty,
        CallQueryDesignable,
        CallQueryScriptable,
        CallQueryStored,
        CallQueryEditable,
        CallQueryUser,
        CallCreateInstance,
    };

    /// What `extraData` points at in a table of revision 2. In revision 1 it is `related` itself.
    struct ExtraData {
        /// Null, or the null-terminated classes whose enumerations are types of properties.
        const YMetaObject *const *related;
        int (*staticMetacall)(Call call, int id, void **arguments);
    };

    const char *className() const { return strings; }
    /// The base class's meta-object and name; null for a root class.
    const YMetaObject *superClass() const { return superclass; }
    const char *superClassName() const { return superclass ? superclass->className() : nullptr; }

    /// Returns `object` when its class is this one or derives from it, otherwise null.
    YObject *cast(YObject *object) const;
    const YObject *cast(const YObject *object) const { return cast(const_cast<YObject *>(object)); }

    /// Translate `text` with the class name as context; `count` chooses a plural form.
    YString tr(const char *text, const char *comment) const;
    YString tr(const char *text, const char *comment, int count) const;
    YString trUtf8(const char *text, const char *comment) const;
    YString trUtf8(const char *text, const char *comment, int count) const;

    /// The number of items that the base classes declare.
    int methodOffset() const;
    int propertyOffset() const;
    int enumeratorOffset() const;
    int classInfoOffset() const;

    /// The number of items, inherited ones included. Constructors are not inherited.
    int methodCount() const;
    int propertyCount() const;
    int enumeratorCount() const;
    int classInfoCount() const;
    int constructorCount() const;

    /// The index of the most derived item with exactly this name or normalized signature, or -1.
    int indexOfMethod(const char *signature) const;
    int indexOfSignal(const char *signature) const;
    int indexOfSlot(const char *signature) const;
    int indexOfProperty(const char *name) const;
    int indexOfEnumerator(const char *name) const;
    int indexOfClassInfo(const char *name) const;
    int indexOfConstructor(const char *signature) const;

    /// The item at `index`; an invalid handle when there is none.
    YMetaMethod method(int index) const;
    YMetaProperty property(int index) const;
    YMetaEnum enumerator(int index) const;
    YMetaClassInfo classInfo(int index) const;
    YMetaMethod constructor(int index) const;

    /// The last property marked as the user property; an invalid handle when there is none.
    YMetaProperty userProperty() const;

    /// Runs the class's static meta-call and returns its result, or 0 when it has none.
    int static_metacall(Call call, int id, void **arguments) const;

    /// Rewrite a signature or a type name into the form that the tables hold:
    /// `f(const YString &, unsigned)` becomes `f(YString,uint)`.
    static YByteArray normalizedSignature(const char *signature);
    static YByteArray normalizedType(const char *type);

    /// Whether the arguments of `method` are a leading part of those of `signal` (both normalized).
    static bool checkConnectArgs(const char *signal, const char *method);

    /// Connects by index, without checks; signal -1 stands for every signal. `types` is null, or
    /// the zero-terminated meta-type ids of the signal's arguments, made with `new[]`, which the
    /// connection takes over. Returns false for a null object.
    static bool connect(const YObject *sender, int signal, const YObject *receiver, int method,
                        int type = Yx::AutoConnection, int *types = nullptr);

    /// Cuts the matching connections, -1 and a null receiver matching all. True when any was cut.
    static bool disconnect(const YObject *sender, int signal, const YObject *receiver, int method);

    /// Connects each method `on_<name>_<signal>` of `object` to that signal of the descendant with
    /// that object name.
    static void connectSlotsByName(YObject *object);

    /// Emit a signal, or a signal and its clones `first` to `last`. `arguments` is null, or holds
    /// the place of the result and then the address of each argument. With `metaObject`, the
    /// indexes are relative to that class.
    static void activate(YObject *sender, int signal, void **arguments);
    static void activate(YObject *sender, int first, int last, void **arguments);
    static void activate(YObject *sender, const YMetaObject *metaObject, int signal,
                         void **arguments);
    static void activate(YObject *sender, const YMetaObject *metaObject, int first, int last,
                         void **arguments);

    /// Call the method named `member` whose parameters are the types of up to ten `arguments`, as
    /// YMetaMethod::invoke() does. Without a `type` the connection is automatic. Return false when
    /// there is no such method or the call could not be made.
    static bool invokeMethod(YObject *object, const char *member, Yx::ConnectionType type,
                             YGenericReturnArgument result,
                             const YxPrivate::CallArguments &arguments);
    static bool invokeMethod(YObject *object, const char *member, Yx::ConnectionType type,
                             YGenericReturnArgument result,
                             YxPrivate::CallArgument auto... arguments)
    {
        return invokeMethod(object, member, type, result, YxPrivate::CallArguments{arguments...});
    }
    static bool invokeMethod(YObject *object, const char *member, YGenericReturnArgument result,
                             YxPrivate::CallArgument auto... arguments)
    {
        return invokeMethod(object, member, Yx::AutoConnection, result, arguments...);
    }
    static bool invokeMethod(YObject *object, const char *member, Yx::ConnectionType type,
                             YxPrivate::CallArgument auto... arguments)
    {
        return invokeMethod(object, member, type, YGenericReturnArgument(), arguments...);
    }
    static bool invokeMethod(YObject *object, const char *member,
                             YxPrivate::CallArgument auto... arguments)
    {
        return invokeMethod(object, member, Yx::AutoConnection, arguments...);
    }

    /// Create an object through the invokable constructor that takes `arguments`; null when there
    /// is none. The caller owns the object.
    YObject *newInstance(const YxPrivate::CallArguments &arguments) const;
    YObject *newInstance(YxPrivate::CallArgument auto... arguments) const
    {
        return newInstance(YxPrivate::CallArguments{arguments...});
    }

    /// Register, unregister and repoint a variable that becomes null when its object is destroyed.
    /// YGuardedPointer wraps them.
    static void addGuard(YObject **variable);
    static void removeGuard(YObject **variable);
    static void changeGuard(YObject **variable, YObject *object);

    const YMetaObject *superclass;
    const char *strings; ///< Zero-terminated texts, the class name first.
    const uint *table;   ///< A header and records, whose texts are offsets into `strings`.
    const void *extraData;
};

} // namespace Tovrane
