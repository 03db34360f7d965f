/*
 * Turns item counts into checked block sizes and allocates or resizes blocks of them, ending the
 * process on overflow or exhausted memory so that callers never handle null.
 */
#include "core/containers/allocation.h"

#include <tovrane/core/memory.h>
#include <tovrane/core/messages.h>

#include <algorithm>
#include <climits>

namespace Tovrane::containers {

void outOfMemory(const char *container)
{
    yFatal("%s: Out of memory", container);
}

void *allocate(const char *container, int bytes)
{
    void *const block = yMalloc(bytes);
    if (!block)
        outOfMemory(container);
    return block;
}

int BlockLayout::bytes(long long count) const
{
    const std::optional<int> size = YxPrivate::checkedSize(count, itemSize, headerSize);
    if (!size)
        outOfMemory(container);
    return *size;
}

int BlockLayout::grownCount(long long count) const
{
    // The growth rule saturates at the largest int, which leaves no room for the header.
    const int payload = yAllocMore(bytes(count) - headerSize, headerSize);
    // The division drops a partial item: with a 16-byte header and 8-byte items the cap is
    // 2147483631 / 8 = 268435453 items.
    return std::min(payload, INT_MAX - headerSize) / itemSize;
}

void *BlockLayout::allocate(long long count) const
{
    return containers::allocate(container, bytes(count));
}

void *BlockLayout::reallocate(void *block, int count) const
{
    // A caller may overwrite its only pointer with the result, since a failure does not return.
    void *const resized = yRealloc(block, bytes(count));
    if (!resized)
        outOfMemory(container);
    return resized;
}

} // namespace Tovrane::containers
