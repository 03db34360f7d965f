// Integers as bytes in a given order, at any alignment.

#pragma once

#include <tovrane/core/global.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace Tovrane::bytes {

/// Returns the integer whose bytes lie at `source` in the given order.
template <typename Integer>
Integer load(const void *source, std::endian order)
{
    std::array<uchar, sizeof(Integer)> image;
    std::memcpy(image.data(), source, image.size());
    if (order != std::endian::native)
        std::ranges::reverse(image);
    return std::bit_cast<Integer>(image);
}

/// Writes the bytes of `value` to `target` in the given order.
template <typename Integer>
void store(void *target, Integer value, std::endian order)
{
    const Integer ordered = load<Integer>(&value, order);
    std::memcpy(target, &ordered, sizeof ordered);
}

} // namespace Tovrane::bytes
