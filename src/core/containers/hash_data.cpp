#include <tovrane/core/private/hash_data.h>

#include "core/containers/allocation.h"

#include <tovrane/core/memory.h>

#include <algorithm>
#include <new>

namespace Tovrane {
namespace {

using Node = YHashData::Node;

constexpr char containerName[] = "YHash";
constexpr containers::BlockLayout bucketLayout{containerName, 0, sizeof(Node *)};
static_assert(sizeof(void *) != 4 || sizeof(YHashData) == 32);

constexpr int MinimumBits = 4;
constexpr int MaximumBits = 31;

/// Returns the number of buckets of a table of `bits` bits: a little over the power of two, so
/// that weak hashes still spread over all buckets.
long long bucketCount(int bits)
{
    static constexpr uchar deltas[MaximumBits + 1] = {0, 0, 1, 3,  1,  5, 3,  3, 1,  9, 7,
                                                      5, 3, 9, 25, 3,  1, 21, 3, 21, 7, 15,
                                                      9, 5, 3, 29, 15, 0, 0,  0, 0,  0};
    return (1LL << bits) + deltas[bits];
}

/// Returns the bits of the smallest table with at least `count` buckets.
int bitsFor(long long count)
{
    int bits = MinimumBits;
    while (bucketCount(bits) < count)
        ++bits;
    return bits;
}

/// Gives `table` a new array of `count` empty buckets.
void allocateBuckets(YHashData &table, long long count)
{
    table.buckets = static_cast<Node **>(bucketLayout.allocate(count));
    table.numBuckets = int(count);
    std::fill_n(table.buckets, count, table.endNode());
}

int bucketOf(const YHashData &table, const Node *node)
{
    return int(node->h % uint(table.numBuckets));
}

/// Moves the nodes from `first` on to the ends of the chains that they belong to. Neighbours with
/// one hash move as a run, which keeps the entries of a key together and in order.
void redistribute(YHashData &table, Node *first)
{
    Node *const end = table.endNode();
    while (first != end) {
        Node *last = first;
        while (last->next != end && last->next->h == first->h)
            last = last->next;

        Node **tail = &table.buckets[bucketOf(table, first)];
        while (*tail != end)
            tail = &(*tail)->next;
        *tail = first;
        first = last->next;
        last->next = end;
    }
}

/// Returns the first node in the buckets from `bucket` on, or the end.
Node *firstNodeFrom(YHashData &table, int bucket)
{
    for (; bucket < table.numBuckets; ++bucket) {
        if (table.buckets[bucket] != table.endNode())
            return table.buckets[bucket];
    }
    return table.endNode();
}

YHashData &tableOf(Node *node)
{
    while (node->next)
        node = node->next;
    return *reinterpret_cast<YHashData *>(node);
}

} // namespace

constinit YHashData YHashData::shared_null = {nullptr, nullptr, {1}, 0, 0, MinimumBits, 0, 0, true};

void *YHashData::allocateNode()
{
    return containers::allocate(containerName, nodeSize);
}

void YHashData::freeNode(void *node)
{
    yFree(node);
}

void YHashData::rehash(int hint)
{
    int bits = std::clamp(hint, MinimumBits, MaximumBits);
    if (hint < 0) {
        userNumBits = short(bitsFor(-static_cast<long long>(hint)));
        bits = std::max<int>(userNumBits, bitsFor(size / 2));
    }
    if (bits == numBits)
        return;

    Node **const oldBuckets = buckets;
    const int oldCount = numBuckets;
    numBits = short(bits);
    allocateBuckets(*this, bucketCount(bits));
    for (int i = 0; i < oldCount; ++i)
        redistribute(*this, oldBuckets[i]);
    yFree(oldBuckets);
}

void YHashData::hasShrunk()
{
    if (size <= numBuckets / 8 && numBits > userNumBits)
        rehash(std::max<int>(numBits - 2, userNumBits));
}

Node *YHashData::firstNode()
{
    return firstNodeFrom(*this, 0);
}

Node *YHashData::nextNode(Node *node)
{
    if (node->next->next)
        return node->next;
    YHashData &table = tableOf(node);
    return firstNodeFrom(table, bucketOf(table, node) + 1);
}

Node *YHashData::previousNode(Node *node)
{
    YHashData &table = tableOf(node);
    int bucket = node == table.endNode() ? table.numBuckets - 1 : bucketOf(table, node);
    for (Node *successor = node; bucket >= 0; --bucket, successor = table.endNode()) {
        Node *candidate = table.buckets[bucket];
        if (candidate == successor)
            continue;
        while (candidate->next != successor)
            candidate = candidate->next;
        return candidate;
    }
    return table.endNode();
}

YHashData *YHashData::detach_helper(void (*duplicate)(Node *original, void *copy), int nodeSize)
{
    auto *const table = new (containers::allocate(containerName, sizeof(YHashData)))
        YHashData{nullptr, nullptr, {1}, size, nodeSize, userNumBits, numBits, 0, true};
    if (numBuckets > 0)
        allocateBuckets(*table, numBuckets);

    for (int i = 0; i < numBuckets; ++i) {
        Node **tail = &table->buckets[i];
        for (Node *original = buckets[i]; original != endNode(); original = original->next) {
            auto *const copy = static_cast<Node *>(table->allocateNode());
            duplicate(original, copy);
            copy->h = original->h;
            copy->next = table->endNode();
            *tail = copy;
            tail = &copy->next;
        }
    }
    return table;
}

void YHashData::destroyAndFree()
{
    yFree(buckets);
    yFree(this);
}

} // namespace Tovrane
