// Integers as bytes in a given order, at any alignment.

#pragma once

#include <tovrane/core/global.h>

#include <bit>
#include <cstring>

namespace Tovrane::bytes {

/// Returns `value`, an integer or an enumeration, with its bytes in the opposite order.
template <typename Integer>
constexpr Integer reversed(Integer value)
{
    if constexpr (sizeof value == 1)
        return value;
    else if constexpr (sizeof value == 2)
        return std::bit_cast<Integer>(__builtin_bswap16(std::bit_cast<yuint16>(value)));
    else if constexpr (sizeof value == 4)
        return std::bit_cast<Integer>(__builtin_bswap32(std::bit_cast<yuint32>(value)));
    else
        return std::bit_cast<Integer>(__builtin_bswap64(std::bit_cast<yuint64>(value)));
}

/// Returns the integer whose bytes lie at `source` in the given order.
template <typename Integer>
Integer load(const void *source, std::endian order)
{
    Integer value;
    std::memcpy(&value, source, sizeof value);
    return order == std::endian::native ? value : reversed(value);
}

/// Writes the bytes of `value` to `target` in the given order.
template <typename Integer>
void store(void *target, Integer value, std::endian order)
{
    if (order != std::endian::native)
        value = reversed(value);
    std::memcpy(target, &value, sizeof value);
}

} // namespace Tovrane::bytes
