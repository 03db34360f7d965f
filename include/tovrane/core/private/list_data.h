#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/global.h>

namespace Tovrane {

/// The untyped core of YList: a reference-counted array of pointer-sized slots with free room at
/// both ends.
///
/// It moves slots as plain bytes and neither constructs nor destroys what they hold. The members
/// that change the record expect it not to be shared, and none checks an index. When memory runs
/// out, the process ends with "YList: Out of memory".
struct Y_CORE_EXPORT YListData {
    struct Data {
        YBasicAtomicInt ref;
        int alloc; ///< The number of slots.
        int begin; ///< The first slot in use.
        int end;   ///< One past the last slot in use.
        uint sharable : 1;
        void *array[1];
    };

    /// The record of every list that has not been changed yet. It is never freed.
    static Data shared_null;

    int size() const { return d->end - d->begin; }
    bool isEmpty() const { return d->end == d->begin; }

    /// Return the slot of element `i`, of the first element, and the slot after the last.
    void **at(int i) const { return begin() + i; }
    void **begin() const { return d->array + d->begin; }
    void **end() const { return d->array + d->end; }

    /// Open a slot at the end, at the front or at index `i`, and return it.
    void **append();
    void **prepend();
    void **insert(int i);

    /// Appends the bytes of the slots of `other` and returns the first of the new slots.
    void **append(const YListData &other);

    /// Close one slot, or `count` slots, at index `i`.
    void remove(int i);
    void remove(int i, int count);

    /// Closes `slot` and returns the slot that now holds the next element.
    void **erase(void **slot);

    /// Moves the slot at index `from` so that it has the index `to`.
    void move(int from, int to);

    /// Switches to a private byte-wise copy of the record and returns the old record, whose
    /// reference passes to the caller.
    Data *detach2();

    /// Switches to a private byte-wise copy and drops the reference to the old record. Returns
    /// that record, for the caller to free, when the reference was its last; otherwise null.
    Data *detach();

    /// Resizes the record to `alloc` slots.
    void realloc(int alloc);

    Data *d;
};

} // namespace Tovrane
