#pragma once

// What the code that tools/meta_tables.py writes is made of.

#include <tovrane/core/flags.h>
#include <tovrane/object/builtin_types.h>
#include <tovrane/object/meta_object.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

// The address of a base class's meta-object in another DLL is no constant, so the record is filled
// in at load. That has to happen before the constructor of any static object uses it.
#ifdef Y_BUILDING_CORE
#define Y_META_INITIALIZED_EARLY constinit
#else
#define Y_META_INITIALIZED_EARLY [[gnu::init_priority(101)]]
#endif

namespace Tovrane::YxPrivate {

/// The parts of a property's flags that depend on its type.
inline constexpr uint enumPropertyFlag = 0x8;
inline constexpr int propertyTypeShift = 24;
inline constexpr uint variantPropertyType = 0xff;

template <typename T>
inline constexpr bool isEnumOrFlags = std::is_enum_v<T>;
template <typename Enum>
inline constexpr bool isEnumOrFlags<YFlags<Enum>> = true;

template <typename T>
constexpr uint propertyTypeFlags()
{
    if constexpr (isEnumOrFlags<T>) {
        static_assert(sizeof(T) == sizeof(int), "an enumeration property travels as an int");
        return enumPropertyFlag;
    } else if constexpr (std::is_same_v<T, YVariant>) {
        return variantPropertyType << propertyTypeShift;
    } else {
        return static_cast<uint>(builtinTypeId<T>) << propertyTypeShift;
    }
}

template <typename T>
void *addressOf(const T &value)
{
    return const_cast<T *>(std::addressof(value));
}

template <typename T>
std::remove_reference_t<T> &argumentAt(void **arguments, int index)
{
    return *static_cast<std::remove_reference_t<T> *>(arguments[index]);
}

/// Stores `value` as a `T` in the place of the result, when the caller gave one.
template <typename T, typename Value>
void storeResult(void **arguments, Value &&value)
{
    if (arguments[0])
        argumentAt<std::remove_cvref_t<T>>(arguments, 0) = std::forward<Value>(value);
}

/// Returns what is left of `id` for the derived classes of a class with these counts.
constexpr int remainingId(YMetaObject::Call call, int id, int methodCount, int propertyCount)
{
    if (call == YMetaObject::CallInvoke)
        return id - methodCount;
    const bool isPropertyCall =
        call >= YMetaObject::CallReadProperty && call <= YMetaObject::CallQueryUser;
    return isPropertyCall ? id - propertyCount : id;
}

} // namespace Tovrane::YxPrivate
