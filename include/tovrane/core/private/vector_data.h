#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/global.h>

namespace Tovrane {

/// The untyped core of YVector: the header of a reference-counted block whose elements follow it.
///
/// `sizeOfTypedData` is the size of the header together with one aligned element. When a size
/// overflows or memory runs out, the process ends with "YVector: Out of memory".
struct Y_CORE_EXPORT YVectorData {
    YBasicAtomicInt ref;
    int alloc; ///< The number of elements there is room for.
    int size;
    uint sharable : 1;
    uint capacity : 1; ///< The room was reserved by the caller, so resizing does not give it up.

    /// The record of every vector that has not been changed yet. It is never freed.
    static YVectorData shared_null;

    /// Returns an empty, sharable record with one reference and room for `alloc` elements.
    static YVectorData *allocate(int sizeOfTypedData, int alloc, int elementSize);

    /// Returns a block for `alloc` elements that holds the bytes of the header of `source` and of
    /// as many of its elements as fit. The caller puts the header right.
    static YVectorData *malloc(int sizeOfTypedData, int alloc, int elementSize,
                               const YVectorData *source);

    /// Resizes the block of the unshared `record` to `alloc` elements and returns its new address.
    static YVectorData *reallocate(int sizeOfTypedData, int alloc, int elementSize,
                                   YVectorData *record);

    /// Returns the capacity to allocate for `size` elements: half as much again when `excessive`,
    /// otherwise what yAllocMore gives.
    static int grow(int sizeOfTypedData, int size, int elementSize, bool excessive);

    /// Returns `size + count`, the size after adding `count` elements.
    static int sizeAfterAdding(int size, int count);
};

} // namespace Tovrane
