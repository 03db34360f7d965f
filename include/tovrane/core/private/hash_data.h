#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/global.h>

#include <type_traits>

namespace Tovrane {

/// The untyped core of YHash: a reference-counted table of chained buckets.
///
/// The record itself is the node that ends every chain, told from real nodes by its null `next`.
/// The members that change the record expect it not to be shared. When memory runs out, the process
/// ends with "YHash: Out of memory".
struct Y_CORE_EXPORT YHashData {
    /// How every node begins. It is laid over typed nodes and over the record, hence may_alias.
    struct [[gnu::may_alias]] Node {
        Node *next;
        uint h; ///< The hash of the key.
    };

    Node *fakeNext; ///< Always null.
    Node **buckets;
    YBasicAtomicInt ref;
    int size;
    int nodeSize;
    short userNumBits; ///< The table does not shrink below this many bits.
    short numBits;
    int numBuckets; ///< A little over 2 to the power of numBits, or 0 before the first insertion.
    uint sharable : 1;

    /// The record of every hash that has not been changed yet. It is never freed.
    static YHashData shared_null;

    /// Returns the node that ends every chain and the iteration.
    Node *endNode() { return reinterpret_cast<Node *>(this); }

    /// Get and give back the raw memory of one node.
    void *allocateNode();
    void freeNode(void *node);

    /// Resizes the table to `hint` bits or, when `hint` is negative, reserves for `-hint` nodes.
    void rehash(int hint);

    /// Makes the table larger if it is full, and returns whether it did.
    bool willGrow()
    {
        if (size < numBuckets)
            return false;
        rehash(numBits + 1);
        return true;
    }

    /// Makes the table larger if it is full.
    void mightGrow() { willGrow(); }

    /// Makes the table smaller if it is at most an eighth full and larger than was reserved.
    void hasShrunk();

    /// Walk the nodes bucket by bucket. Each returns endNode() when there is no such node.
    Node *firstNode();
    static Node *nextNode(Node *node);
    static Node *previousNode(Node *node);

    /// Returns an unshared copy with the same order of nodes. `duplicate` constructs the key and
    /// value of `original` in the raw node `copy`.
    YHashData *detach_helper(void (*duplicate)(Node *original, void *copy), int nodeSize);

    /// Frees the table and the record. The nodes must have been freed.
    void destroyAndFree();
};

/// The value of the entries of a set. It takes no room in a node.
struct YHashDummyValue {
    bool operator==(const YHashDummyValue &) const = default;
};

/// An entry of a YHash<Key, Value>. Debuggers name this type and its members.
template <class Key, class Value>
struct YHashNode {
    YHashNode(const Key &k, const Value &v) : key(k), value(v) {}

    YHashData::Node *next;
    uint h;
    Key key;
    [[no_unique_address]] Value value;
};

/// The entry for the integer keys that are their own hash, and so share a word with it.
template <class Key, class Value>
requires std::is_same_v<Key, int> || std::is_same_v<Key, uint> || std::is_same_v<
    Key, short> || std::is_same_v<Key, ushort>
struct YHashNode<Key, Value> {
    YHashNode(Key k, const Value &v) : key(k), value(v) {}

    YHashData::Node *next;
    union {
        uint h;
        Key key;
    };
    [[no_unique_address]] Value value;
};

namespace YxPrivate {

/// The nodes of a YHash<Key, Value>, as NodeIterator needs them described.
template <class Key, class Value>
struct HashNodes {
    using Link = YHashData::Node;

    static YHashNode<Key, Value> *typed(Link *node)
    {
        return reinterpret_cast<YHashNode<Key, Value> *>(node);
    }

    static Link *next(Link *node) { return YHashData::nextNode(node); }
    static Link *previous(Link *node) { return YHashData::previousNode(node); }
    static const Key &key(Link *node) { return typed(node)->key; }
    static Value &value(Link *node) { return typed(node)->value; }
};

} // namespace YxPrivate
} // namespace Tovrane
