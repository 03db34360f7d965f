/*
 * Describes, reads, writes and resets one property through a handle that holds its class, its
 * record and, for an enumerator type, the YMetaEnum. The flags field gives the attributes and the
 * built-in type, while other types are resolved by name when asked for. Access to an object goes
 * through call(), which passes yx_metacall() an array of pointers. For this, read() prepares
 * storage of the type that typeToRead() finds, and write() first has valueToWrite() convert the
 * value, giving up before the call if that fails.
 */
#include <tovrane/object/meta_members.h>

#include "object/meta/signature.h"
#include "object/meta/table_layout.h"

#include <tovrane/core/c_text.h>
#include <tovrane/core/messages.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/object.h>
#include <tovrane/object/private/generated_code.h>

namespace Tovrane {

using namespace meta;

namespace {

/// Returns the id under which the qualified name of `enumerator` is registered, or 0.
int metaTypeOf(const YMetaEnum &enumerator)
{
    return YMetaType::type((YByteArray(enumerator.scope()) + "::" + enumerator.name()).constData());
}

// Accepts keys as text, plain integers and values of the enumerator's own registered type; no
// result means that the value does not fit.
std::optional<int> enumValue(const YMetaEnum &enumerator, const YVariant &value)
{
    switch (value.type()) {
    case YVariant::String:
    case YVariant::ByteArray: {
        const YByteArray bytes = value.toByteArray();
        const std::string_view keys(bytes.constData(), bytes.size());
        // Only a flag type may combine several keys in one text.
        return enumerator.isFlag() ? findKeys(enumerator, keys) : findKey(enumerator, keys);
    }
    case YVariant::Int:
    case YVariant::UInt:
        return value.toInt();
    default:
        // An unregistered enumerator has the id 0, so validity is tested before the ids are
        // compared.
        if (!value.isValid() || value.userType() != metaTypeOf(enumerator))
            return std::nullopt;
        // Reads the stored value as an int, so a type registered under the enumerator's name must
        // be laid out like one.
        return *static_cast<const int *>(value.constData());
    }
}

} // namespace

const char *YMetaProperty::name() const
{
    return text(PropertyName);
}

const char *YMetaProperty::typeName() const
{
    return text(PropertyType);
}

YVariant::Type YMetaProperty::type() const
{
    // The bits above the shift hold the built-in type id; 0 there means that the type is known by
    // name only.
    const uint builtin = field(PropertyFlags) >> YxPrivate::propertyTypeShift;
    if (builtin == YxPrivate::variantPropertyType)
        return YVariant::AnyType;
    // An empty handle has to leave here, or it would pass for a property of a user type.
    if (builtin != 0 || !m_metaObject)
        return static_cast<YVariant::Type>(builtin);
    // An enumerator travels as a plain int until its qualified name is registered.
    return isEnumType() && metaTypeOf(m_enumerator) == 0 ? YVariant::Int : YVariant::UserType;
}

int YMetaProperty::userType() const
{
    const YVariant::Type variantType = type();
    if (variantType != YVariant::UserType)
        return variantType;
    // May be 0 for a type name that is not registered, which typeToRead() handles.
    return isEnumType() ? metaTypeOf(m_enumerator) : YMetaType::type(typeName());
}

bool YMetaProperty::isReadable() const
{
    return field(PropertyFlags) & Readable;
}

bool YMetaProperty::isWritable() const
{
    return field(PropertyFlags) & Writable;
}

bool YMetaProperty::isResettable() const
{
    return field(PropertyFlags) & Resettable;
}

bool YMetaProperty::hasStdCppSet() const
{
    return field(PropertyFlags) & StandardSetter;
}

bool YMetaProperty::isDesignable(const YObject *object) const
{
    // The flag is only the default answer; a given object may overrule it, see query().
    return query(object, YMetaObject::CallQueryDesignable, Designable);
}

bool YMetaProperty::isScriptable(const YObject *object) const
{
    return query(object, YMetaObject::CallQueryScriptable, Scriptable);
}

bool YMetaProperty::isStored(const YObject *object) const
{
    return query(object, YMetaObject::CallQueryStored, Stored);
}

bool YMetaProperty::isEditable(const YObject *object) const
{
    return query(object, YMetaObject::CallQueryEditable, Editable);
}

bool YMetaProperty::isUser(const YObject *object) const
{
    return query(object, YMetaObject::CallQueryUser, User);
}

bool YMetaProperty::hasNotifySignal() const
{
    return field(PropertyFlags) & HasNotifySignal;
}

int YMetaProperty::notifySignalIndex() const
{
    if (!hasNotifySignal())
        return -1;
    // The position just after the last property record, where one method index per property
    // follows. With 2 records of 3 integers from position 30, the block starts at 36 and property
    // 1 reads 37.
    const uint notifyBlock = properties.position(m_metaObject, properties.ownCount(m_metaObject));
    // The stored index is relative to the class: entry 2 after 5 inherited methods gives 7, as
    // method() expects.
    return static_cast<int>(m_metaObject->table[notifyBlock + m_index])
           + m_metaObject->methodOffset();
}

YMetaMethod YMetaProperty::notifySignal() const
{
    return hasNotifySignal() ? m_metaObject->method(notifySignalIndex()) : YMetaMethod();
}

YVariant YMetaProperty::read(const YObject *object) const
{
    if (!object || !m_metaObject)
        return {};

    const int valueType = typeToRead();
    const bool isVariant = valueType == YVariant::AnyType;
    // Starts with a default value of the type, which the object fills in place.
    YVariant result = isVariant ? YVariant() : YVariant(valueType, nullptr);
    // The bare UserType names no concrete type, so there is no storage to offer.
    if (!isVariant && (!result.isValid() || valueType == YVariant::UserType))
        return {};

    // For a variant property the value is the variant itself; otherwise it is the data inside.
    void *const storage = isVariant ? &result : result.data();
    void *arguments[] = {storage, &result};
    call(object, YMetaObject::CallReadProperty, arguments);

    // In place of filling the storage, the object may point at its own value, or fill the variant
    // and clear the second argument.
    if (!isVariant && arguments[1] && arguments[0] != storage)
        return YVariant(valueType, arguments[0]);
    return result;
}

bool YMetaProperty::write(YObject *object, const YVariant &value) const
{
    // A property that is not writable is turned away before any conversion.
    std::optional<YVariant> prepared = object && isWritable() ? valueToWrite(value) : std::nullopt;
    if (!prepared)
        return false;
    void *arguments[] = {type() == YVariant::AnyType ? &*prepared : prepared->data()};
    call(object, YMetaObject::CallWriteProperty, arguments);
    // Tells that the call was made, not that the object took the value.
    return true;
}

bool YMetaProperty::reset(YObject *object) const
{
    if (!object || !isResettable())
        return false;
    // A reset carries no value.
    void *arguments[] = {nullptr};
    call(object, YMetaObject::CallResetProperty, arguments);
    return true;
}

void YMetaProperty::call(const YObject *object, YMetaObject::Call kind, void **arguments) const
{
    // The stored index is relative to the declaring class, while yx_metacall() takes one over the
    // whole chain. The cast is needed because reads and queries come with a const object.
    const_cast<YObject *>(object)->yx_metacall(kind, m_index + m_metaObject->propertyOffset(),
                                               arguments);
}

bool YMetaProperty::query(const YObject *object, YMetaObject::Call kind, uint defaultFlag) const
{
    // Stays as the result if the object leaves the argument alone.
    bool answer = field(PropertyFlags) & defaultFlag;
    if (object && m_metaObject) {
        void *arguments[] = {&answer};
        call(object, kind, arguments);
    }
    return answer;
}

int YMetaProperty::typeToRead() const
{
    if (const int id = userType())
        return id;
    // A type without a meta-type id may still be known to YVariant by name; the warning comes only
    // when both lookups fail.
    const int id = YVariant::nameToType(typeName());
    if (id == YVariant::Invalid) {
        yWarning("YMetaProperty::read: Unable to handle unregistered datatype '%s' for property "
                 "'%s::%s'",
                 typeName(), m_metaObject->className(), name());
    }
    return id;
}

std::optional<YVariant> YMetaProperty::valueToWrite(const YVariant &value) const
{
    if (isEnumType()) {
        // An enumerator is handed over as an int, whichever form the value came in.
        const std::optional<int> number = enumValue(m_enumerator, value);
        return number ? std::optional<YVariant>(*number) : std::nullopt;
    }

    YVariant::Type target = type();
    if (target == YVariant::AnyType)
        return value;
    if (target == YVariant::UserType) {
        // A value whose type name already matches the property's goes through without conversion.
        if (value.userType() != YVariant::UserType && ystrcmp(value.typeName(), typeName()) == 0)
            return value;
        target = YVariant::nameToType(typeName());
    }
    YVariant converted = value;
    // convert() works in place, hence the copy. Without a concrete target type, nothing is
    // converted.
    if (target == YVariant::Invalid || target == YVariant::UserType || !converted.convert(target))
        return std::nullopt;
    return converted;
}

} // namespace Tovrane
