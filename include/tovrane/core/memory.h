#pragma once

// The allocator of all shared records, and the arithmetic that sizes them.

#include <tovrane/core/global.h>

#include <climits>
#include <optional>

namespace Tovrane {

/// The C runtime's `malloc`, `realloc` and `free`, on the library's own heap.
Y_CORE_EXPORT void *yMalloc(std::size_t size);
Y_CORE_EXPORT void *yRealloc(void *block, std::size_t size);
Y_CORE_EXPORT void yFree(void *block);

/// The C runtime's `memcpy` and `memset`; both return `destination`.
Y_CORE_EXPORT void *yMemCopy(void *destination, const void *source, std::size_t size);
Y_CORE_EXPORT void *yMemSet(void *destination, int byte, std::size_t size);

/// The growth rule of byte arrays, strings, lists and vectors: returns the room to allocate for
/// `size` bytes behind a record header of `header` bytes. The whole block grows in steps of 8 up
/// to 64 bytes and then by powers of two; from 1 GiB on the result is `INT_MAX`.
Y_CORE_EXPORT int yAllocMore(int size, int header);

namespace YxPrivate {

/// Returns `count * unitSize + extra`, or nothing when an operand is negative or the result does
/// not fit an int. All size arithmetic goes through here; "nothing" counts as a failed allocation.
constexpr std::optional<int> checkedSize(yint64 count, yint64 unitSize = 1, yint64 extra = 0)
{
    int product = 0;
    int total = 0;
    if (count < 0 || unitSize < 0 || extra < 0 || __builtin_mul_overflow(count, unitSize, &product)
        || __builtin_add_overflow(product, extra, &total))
        return std::nullopt;
    return total;
}

} // namespace YxPrivate
} // namespace Tovrane
