#pragma once

// The hash functions of the built-in types. Every other key type of YHash and YSet declares its own
// `uint yHash(const Type &)` beside itself; keys that are equal must have the same hash.

#include <tovrane/core/global.h>

#include <cstdint>
#include <type_traits>

namespace Tovrane {

/// Returns the hash of an integer or enumerator: its value, the upper half of 64 bits folded in.
template <class T>
requires std::is_integral_v<T> || std::is_enum_v<T>
constexpr uint yHash(T key)
{
    if constexpr (sizeof(T) > sizeof(uint))
        return uint(yuint64(key) >> 32) ^ uint(key);
    else
        return uint(key);
}

/// Returns the hash of an address.
template <class T>
uint yHash(T *key)
{
    return yHash(reinterpret_cast<std::uintptr_t>(key));
}

namespace YxPrivate {

/// Returns the hash of a run of bytes or UTF-16 units. Compiled-in resources store these values, so
/// the function must never change.
template <class Unit>
requires std::is_unsigned_v<Unit>
constexpr uint hashUnits(const Unit *units, int count)
{
    constexpr uint TopNibble = 0xf0000000;
    uint hash = 0;
    for (int i = 0; i < count; ++i) {
        hash = (hash << 4) + units[i];
        const uint top = hash & TopNibble;
        hash = (hash ^ (top >> 23)) & ~top;
    }
    return hash;
}

} // namespace YxPrivate
} // namespace Tovrane
