#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/global.h>

namespace Tovrane {

/// The untyped core of YMap: the reference-counted header of a skip list.
///
/// The header is itself the node before the first and after the last. A node's key and value, its
/// `payload` bytes, lie just below its links. The members that change the record expect it not to
/// be shared. When memory runs out, the process ends with "YMap: Out of memory".
struct Y_CORE_EXPORT YMapData {
    static constexpr int LevelCount = 12;

    /// The links of a node. They are laid over typed nodes and over the header, hence may_alias.
    struct [[gnu::may_alias]] Node {
        Node *backward;
        Node *forward[1]; ///< One for each level from 0 up to the node's own.
    };

    YMapData *backward;
    YMapData *forward[LevelCount]; ///< Valid up to topLevel.
    YBasicAtomicInt ref;
    int topLevel;
    int size;
    uint randomBits;        ///< The source of the levels of new nodes.
    uint insertInOrder : 1; ///< A copy is being built: levels come from counting alone.
    uint sharable : 1;

    /// The record of every map that has not been changed yet. It is never freed.
    static YMapData shared_null;

    /// Returns the header as a node: the end of the iteration.
    Node *endNode() { return reinterpret_cast<Node *>(this); }

    /// Returns an empty, sharable header with one reference.
    static YMapData *createData();

    /// Links a node with a raw payload behind `update[level]` on each of its levels, makes it those
    /// entries of `update`, and returns it. `update` has LevelCount entries, filled up to topLevel.
    Node *node_create(Node *update[], int payload);

    /// Unlinks and frees `node`, whose predecessors are in `update` and whose payload is raw.
    void node_delete(Node *update[], int payload, Node *node);

    /// Frees every node, whose payloads must be raw, and the header.
    void continueFreeData(int payload);
};

} // namespace Tovrane
