#pragma once

// The memory of the containers' records. A container has no way to report a failure, so where a
// size overflows or memory runs out these functions end the process with
// "<container>: Out of memory".

namespace Tovrane::containers {

/// The shape of a block: a header followed by items of one size.
struct BlockLayout {
    const char *container; ///< The name that the fatal message begins with.
    int headerSize;
    int itemSize;

    /// Returns the size in bytes of a block of `count` items.
    int bytes(long long count) const;

    /// Returns the number of items to make room for when `count` are needed, by the growth rule.
    int grownCount(long long count) const;

    /// Returns a new block of `count` items.
    void *allocate(long long count) const;

    /// Resizes `block` to `count` items and returns its new address.
    void *reallocate(void *block, int count) const;
};

/// Returns a new block of `bytes` bytes for `container`.
void *allocate(const char *container, int bytes);

/// Ends the process for `container`.
[[noreturn]] void outOfMemory(const char *container);

} // namespace Tovrane::containers
