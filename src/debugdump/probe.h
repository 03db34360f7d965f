#pragma once

// Tests of memory that a debugger has pointed at, which may hold anything.

#include <tovrane/core/string.h>

namespace Tovrane::debugdump {

/// Returns whether `size` bytes at `address` can be read.
bool isReadable(const void *address, std::size_t size);

/// Returns the `T` at `address`, or null when it cannot be read.
template <typename T>
const T *probe(const void *address)
{
    return isReadable(address, sizeof(T)) ? static_cast<const T *>(address) : nullptr;
}

/// Returns the record of the value at `address`, which is one pointer to it; or null.
template <typename Record>
const Record *probeRecord(const void *address)
{
    const auto *pointer = probe<const void *>(address);
    return pointer ? probe<Record>(*pointer) : nullptr;
}

/// Returns the string at `address`, or null when its units cannot be read.
const YString *probeString(const void *address);

} // namespace Tovrane::debugdump
