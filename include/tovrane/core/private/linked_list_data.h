#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/global.h>

namespace Tovrane {

/// The two links of a node in a ring.
struct YLinkedListLinks {
    YLinkedListLinks *n; ///< The next node.
    YLinkedListLinks *p; ///< The previous node.
};

/// The untyped core of YLinkedList: the reference-counted head of a ring of nodes. It is itself the
/// node before the first and after the last.
struct Y_CORE_EXPORT YLinkedListData : YLinkedListLinks {
    YBasicAtomicInt ref;
    int size;
    uint sharable : 1;

    /// The record of every linked list that has not been changed yet. It is never freed.
    static YLinkedListData shared_null;
};

} // namespace Tovrane
