/*
 * Allocates, copies and grows the raw records behind vectors, each a header followed by its
 * elements. Callers pass the size of a record typed with one element, and the header size follows
 * from that. Elements are moved as plain bytes and are neither constructed nor destroyed here.
 */
#include <tovrane/core/private/vector_data.h>

#include "core/containers/allocation.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace Tovrane {
namespace {

constexpr char containerName[] = "YVector";
static_assert(sizeof(YVectorData) == 16);

containers::BlockLayout layout(int sizeOfTypedData, int elementSize)
{
    // Subtracting the one element keeps the padding: a typed record of 24 bytes with 8-byte
    // elements has a 16-byte header.
    return {containerName, sizeOfTypedData - elementSize, elementSize};
}

} // namespace

constinit YVectorData YVectorData::shared_null = {{1}, 0, 0, true, false};

YVectorData *YVectorData::allocate(int sizeOfTypedData, int alloc, int elementSize)
{
    void *const block = layout(sizeOfTypedData, elementSize).allocate(alloc);
    return new (block) YVectorData{{1}, alloc, 0, true, false};
}

YVectorData *YVectorData::malloc(int sizeOfTypedData, int alloc, int elementSize,
                                 const YVectorData *source)
{
    const containers::BlockLayout shape = layout(sizeOfTypedData, elementSize);
    void *const block = shape.allocate(alloc);
    // The shared empty record ends with its header, without the padding of a typed record.
    const int count = std::min(alloc, source->alloc);
    // This copies the header too, so `alloc` in the new record is the source's until the caller
    // sets it.
    std::memcpy(block, source, count > 0 ? std::size_t(shape.bytes(count)) : sizeof(YVectorData));
    return static_cast<YVectorData *>(block);
}

YVectorData *YVectorData::reallocate(int sizeOfTypedData, int alloc, int elementSize,
                                     YVectorData *record)
{
    void *const block = layout(sizeOfTypedData, elementSize).reallocate(record, alloc);
    record = static_cast<YVectorData *>(block);
    record->alloc = alloc;
    record->sharable = true;
    return record;
}

int YVectorData::grow(int sizeOfTypedData, int size, int elementSize, bool excessive)
{
    // Adds half of the size: 100 gives 150, but 1 stays 1.
    if (excessive)
        return sizeAfterAdding(size, size / 2);
    return layout(sizeOfTypedData, elementSize).grownCount(size);
}

int YVectorData::sizeAfterAdding(int size, int count)
{
    // Comparing with the difference avoids computing a sum that could overflow.
    if (size < 0 || count > INT_MAX - size)
        containers::outOfMemory(containerName);
    return size + count;
}

} // namespace Tovrane
