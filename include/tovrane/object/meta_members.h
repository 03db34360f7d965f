#pragma once

// Handles to the items that a YMetaObject describes. They are small values, valid as long as the
// meta-object. An invalid handle answers with null texts, empty lists, false, 0 and index -1.

#include <tovrane/core/byte_array.h>
#include <tovrane/core/list.h>
#include <tovrane/object/meta_object.h>
#include <tovrane/object/variant.h>

#include <optional>

namespace Tovrane {
namespace YxPrivate {

/// A record in the integer table of a meta-object.
class MetaRecord {
public:
    MetaRecord() = default;
    MetaRecord(const YMetaObject *metaObject, uint position)
        : m_metaObject(metaObject), m_position(position)
    {}

    /// The meta-object of the class that declares the item; null for an invalid handle.
    const YMetaObject *enclosingMetaObject() const { return m_metaObject; }

protected:
    uint field(int index) const
    {
        return m_metaObject ? m_metaObject->table[m_position + index] : 0;
    }
    const char *text(int index) const
    {
        return m_metaObject ? m_metaObject->strings + field(index) : nullptr;
    }

    const YMetaObject *m_metaObject = nullptr;
    uint m_position = 0;
};

} // namespace YxPrivate

/// A signal, a slot, an invokable method or a constructor.
class Y_CORE_EXPORT YMetaMethod : public YxPrivate::MetaRecord {
public:
    enum Access { AccessPrivate, AccessProtected, AccessPublic };
    enum MethodType { KindMethod, KindSignal, KindSlot, KindConstructor };
    enum Attribute {
        AttrCompatibility = 0x1, ///< kept for the earlier interface
        AttrCloned = 0x2,        ///< the preceding method without its last default argument
    };

    using MetaRecord::MetaRecord;

    /// The normalized signature, as "setValue(int)".
    const char *signature() const;
    /// The name of the result's type; empty when there is no result.
    const char *typeName() const;
    const char *tag() const;
    YList<YByteArray> parameterTypes() const;
    /// The parameters' names, an empty one for each that has none.
    YList<YByteArray> parameterNames() const;

    /// Return the access and the kind of the method, as its class declares them.
    Access access() const;
    MethodType methodType() const;
    /// The combination of Attribute values.
    int attributes() const;

    /// Call the method on `object`, which must be of its class, with up to ten `arguments` of its
    /// parameters' types; further ones are ignored. Without a `type` the call is direct in the
    /// object's thread and queued from any other. Only a direct call can have a `result`, and the
    /// arguments of the others must be registered meta-types. Return whether the call was made or
    /// queued.
    bool invoke(YObject *object, Yx::ConnectionType type, YGenericReturnArgument result,
                const YxPrivate::CallArguments &arguments) const;
    bool invoke(YObject *object, Yx::ConnectionType type, YGenericReturnArgument result,
                YxPrivate::CallArgument auto... arguments) const
    {
        return invoke(object, type, result, YxPrivate::CallArguments{arguments...});
    }
    bool invoke(YObject *object, YGenericReturnArgument result,
                YxPrivate::CallArgument auto... arguments) const
    {
        return invoke(object, Yx::AutoConnection, result, arguments...);
    }
    bool invoke(YObject *object, Yx::ConnectionType type,
                YxPrivate::CallArgument auto... arguments) const
    {
        return invoke(object, type, YGenericReturnArgument(), arguments...);
    }
    bool invoke(YObject *object, YxPrivate::CallArgument auto... arguments) const
    {
        return invoke(object, Yx::AutoConnection, arguments...);
    }
};

/// An enumeration, or a set of flags.
class Y_CORE_EXPORT YMetaEnum : public YxPrivate::MetaRecord {
public:
    using MetaRecord::MetaRecord;

    bool isValid() const { return m_metaObject; }
    const char *name() const;
    /// The name of the class or namespace that declares it.
    const char *scope() const;
    bool isFlag() const;

    int keyCount() const;
    /// The key and the value at `index`; null and -1 when it is out of range.
    const char *key(int index) const;
    int value(int index) const;

    /// The value of a key, which may be qualified with the scope; -1 when there is no such key.
    int keyToValue(const char *key) const;
    /// The combined value of keys joined by "|"; -1 when any of them is unknown.
    int keysToValue(const char *keys) const;
    /// The first key with this value, or null.
    const char *valueToKey(int value) const;
    /// The keys that make up `value`, joined by "|".
    YByteArray valueToKeys(int value) const;
};

/// A property. The members that take an object call it in the calling thread; it must be of the
/// property's class.
class Y_CORE_EXPORT YMetaProperty : public YxPrivate::MetaRecord {
public:
    YMetaProperty() = default;

    /// A property that cannot be read counts as invalid.
    bool isValid() const { return isReadable(); }
    const char *name() const;

    const char *typeName() const;
    /// The type as a variant's: YVariant::AnyType for a property that is itself a variant, Int for
    /// an enumeration that is no registered meta-type.
    YVariant::Type type() const;
    /// As type(), but the meta-type id in place of YVariant::UserType; 0 when there is none.
    int userType() const;

    /// Whether the type is a described enumeration or flag set, and that description.
    bool isEnumType() const { return m_enumerator.isValid(); }
    bool isFlagType() const { return m_enumerator.isFlag(); }
    YMetaEnum enumerator() const { return m_enumerator; }

    /// Return whether the property has a getter, a setter and a reset member.
    bool isReadable() const;
    bool isWritable() const;
    bool isResettable() const;
    /// Whether the setter is called "set" and the capitalised name.
    bool hasStdCppSet() const;

    /// The answer of `object`, or without one the class's default.
    bool isDesignable(const YObject *object = nullptr) const;
    bool isScriptable(const YObject *object = nullptr) const;
    bool isStored(const YObject *object = nullptr) const;
    bool isEditable(const YObject *object = nullptr) const;
    bool isUser(const YObject *object = nullptr) const;

    /// The signal that announces changes.
    bool hasNotifySignal() const;
    int notifySignalIndex() const;
    YMetaMethod notifySignal() const;

    /// Returns the value; an invalid variant when its type is no registered meta-type.
    YVariant read(const YObject *object) const;
    /// Writes `value`, converted to the property's type; an enumeration also takes the text of its
    /// keys. Returns false, and writes nothing, when that is not possible.
    bool write(YObject *object, const YVariant &value) const;
    /// Resets the property, and returns whether it can be reset.
    bool reset(YObject *object) const;

private:
    friend struct YMetaObject;

    void call(const YObject *object, YMetaObject::Call kind, void **arguments) const;
    bool query(const YObject *object, YMetaObject::Call kind, uint defaultFlag) const;
    int typeToRead() const;
    std::optional<YVariant> valueToWrite(const YVariant &value) const;

    int m_index = 0; // within the declaring class
    YMetaEnum m_enumerator;
};

/// A named text attached to a class.
class Y_CORE_EXPORT YMetaClassInfo : public YxPrivate::MetaRecord {
public:
    using MetaRecord::MetaRecord;

    const char *name() const;
    const char *value() const;
};

} // namespace Tovrane
