// The handles of methods, enumerators and class information.

#include <tovrane/object/meta_members.h>

#include "object/meta/signature.h"
#include "object/meta/table_layout.h"

namespace Tovrane {

using namespace meta;

const char *YMetaMethod::signature() const
{
    return text(Signature);
}

const char *YMetaMethod::typeName() const
{
    return text(ResultType);
}

const char *YMetaMethod::tag() const
{
    return text(Tag);
}

YList<YByteArray> YMetaMethod::parameterTypes() const
{
    YList<YByteArray> types;
    forEachParameter(signature(), [&](std::string_view type) { types.append(toByteArray(type)); });
    return types;
}

YList<YByteArray> YMetaMethod::parameterNames() const
{
    // The empty text stands for no parameter as well as for a single one without a name.
    if (parameterTypes().isEmpty())
        return {};
    return YByteArray(text(ParameterNames)).split(',');
}

YMetaMethod::Access YMetaMethod::access() const
{
    return static_cast<Access>(field(MethodFlags) & accessMask);
}

YMetaMethod::MethodType YMetaMethod::methodType() const
{
    return static_cast<MethodType>((field(MethodFlags) >> kindShift) & kindMask);
}

int YMetaMethod::attributes() const
{
    return static_cast<int>(field(MethodFlags) >> attributeShift);
}

std::optional<int> meta::findKey(const YMetaEnum &enumerator, std::string_view key)
{
    const QualifiedName wanted(key);
    for (int index = 0; index < enumerator.keyCount(); ++index) {
        if (wanted.name == enumerator.key(index)
            && (wanted.scope.empty() || wanted.scope == enumerator.scope()))
            return enumerator.value(index);
    }
    return std::nullopt;
}

std::optional<int> meta::findKeys(const YMetaEnum &enumerator, std::string_view keys)
{
    int combined = 0;
    for (const YByteArray &part : toByteArray(keys).split('|')) {
        const YByteArray key =
            YString::fromLatin1(part.constData(), part.size()).trimmed().toLatin1();
        const std::optional<int> value = findKey(enumerator, key.constData());
        if (!value)
            return std::nullopt;
        combined |= *value;
    }
    return combined;
}

const char *YMetaEnum::name() const
{
    return text(EnumName);
}

const char *YMetaEnum::scope() const
{
    return m_metaObject ? m_metaObject->className() : nullptr;
}

bool YMetaEnum::isFlag() const
{
    return field(EnumIsFlag) != 0;
}

int YMetaEnum::keyCount() const
{
    return static_cast<int>(field(EnumKeyCount));
}

const char *YMetaEnum::key(int index) const
{
    if (index < 0 || index >= keyCount())
        return nullptr;
    const uint *pair = m_metaObject->table + field(EnumFirstPair) + index * PairSize;
    return m_metaObject->strings + pair[PairKey];
}

int YMetaEnum::value(int index) const
{
    if (index < 0 || index >= keyCount())
        return isValid() ? -1 : 0;
    const uint *pair = m_metaObject->table + field(EnumFirstPair) + index * PairSize;
    return static_cast<int>(pair[PairValue]);
}

int YMetaEnum::keyToValue(const char *key) const
{
    return key ? findKey(*this, key).value_or(-1) : -1;
}

int YMetaEnum::keysToValue(const char *keys) const
{
    return keys ? findKeys(*this, keys).value_or(-1) : -1;
}

const char *YMetaEnum::valueToKey(int wanted) const
{
    for (int index = 0; index < keyCount(); ++index) {
        if (value(index) == wanted)
            return key(index);
    }
    return nullptr;
}

YByteArray YMetaEnum::valueToKeys(int wanted) const
{
    YByteArray keys;
    int rest = wanted;
    for (int index = 0; index < keyCount(); ++index) {
        const int bits = value(index);
        const bool isPartOfRest = bits != 0 && (rest & bits) == bits;
        if (!isPartOfRest && bits != wanted)
            continue;
        if (!keys.isEmpty())
            keys += '|';
        keys += key(index);
        rest &= ~bits;
    }
    return keys;
}

const char *YMetaClassInfo::name() const
{
    return text(InfoName);
}

const char *YMetaClassInfo::value() const
{
    return text(InfoValue);
}

} // namespace Tovrane
