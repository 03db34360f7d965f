#pragma once

#include <tovrane/core/hash_functions.h>
#include <tovrane/core/private/associative.h>
#include <tovrane/core/private/hash_data.h>
#include <tovrane/core/private/node_iterator.h>

#include <initializer_list>
#include <utility>

namespace Tovrane {

/// An implicitly shared hash table from keys to values, iterated in the order of its buckets.
///
/// A key needs `operator==` and a `yHash` function. Iterators yield the values and have `key()`.
/// The reading members, such as value(), contains() and keys(), are those of
/// YxPrivate::Associative.
///
/// A copy shares the entries until one of the hashes is changed; every non-const member that hands
/// out a value or an iterator counts as a change. Copies may be used by different threads, one hash
/// object by one thread at a time. An entry of an unshared hash keeps its address until it is
/// removed, but insert(), remove() and take() may change the order of iteration; erase() does not.
/// Copying a key or value must not throw; running out of memory ends the process. Key and Value may
/// be incomplete where a hash is only declared.
template <class Key, class Value>
class YHash : public YxPrivate::Associative<YHash<Key, Value>, Key, Value> {
    using Nodes = YxPrivate::HashNodes<Key, Value>;

public:
    using iterator = YxPrivate::NodeIterator<Nodes, Value>;
    using const_iterator = YxPrivate::NodeIterator<Nodes, const Value>;

    YHash() noexcept : d(&YHashData::shared_null) { d->ref.ref(); }
    YHash(std::initializer_list<std::pair<Key, Value>> entries);
    YHash(const YHash &other);
    YHash(YHash &&other) noexcept : YHash() { swap(other); }
    ~YHash() { release(d); }

    YHash &operator=(const YHash &other);
    YHash &operator=(YHash &&other) noexcept;

    /// Exchanges the contents of the two hashes.
    void swap(YHash &other) noexcept { std::swap(d, other.d); }

    /// Returns the number of entries.
    int size() const { return d->size; }

    /// Returns the number of buckets.
    int capacity() const { return d->numBuckets; }

    /// Sizes the table for `size` entries and keeps it from shrinking below that.
    void reserve(int size);

    /// Makes the table as small as its entries allow.
    void squeeze() { reserve(1); }

    /// Return the position of the first entry and the one after the last.
    iterator begin() { return iterator(detached()->firstNode()); }
    iterator end() { return iterator(detached()->endNode()); }
    const_iterator begin() const { return constBegin(); }
    const_iterator end() const { return constEnd(); }
    const_iterator constBegin() const { return const_iterator(d->firstNode()); }
    const_iterator constEnd() const { return const_iterator(d->endNode()); }

    /// Return the position of the newest entry of `key`, or the end.
    iterator find(const Key &key);
    const_iterator find(const Key &key) const { return constFind(key); }
    const_iterator constFind(const Key &key) const;

    /// Returns the newest value of `key`, after inserting a default-constructed one if need be.
    Value &operator[](const Key &key);

    /// Returns the newest value of `key`, or a default-constructed value.
    const Value operator[](const Key &key) const { return this->value(key); }

    /// Gives `key` the `value`, replacing its newest value if it has one, and returns the position.
    iterator insert(const Key &key, const Value &value);

    /// Adds an entry even if `key` has one already, and returns its position.
    iterator insertMulti(const Key &key, const Value &value);

    /// Removes every entry of `key` and returns their number.
    int remove(const Key &key);

    /// Removes the newest entry of `key` and returns its value, or a default-constructed one.
    Value take(const Key &key);

    /// Removes the entry at `position`, unless that is the end, and returns the next position.
    iterator erase(const_iterator position);

    /// Removes all entries and gives up their memory.
    void clear() { *this = YHash(); }

    /// Returns whether both hashes have the same keys and, for each key, equal values.
    bool operator==(const YHash &other) const;

    /// Gives this hash its own copy of the entries if it shares them.
    void detach() { const auto former = unshare(); }

    /// Returns whether no other hash shares the entries.
    bool isDetached() const { return d->ref == 1; }

    /// While a hash is not sharable, copies of it get their own entries at once, so that its
    /// iterators keep writing to this hash alone.
    void setSharable(bool sharable);

private:
    friend YxPrivate::Associative<YHash, Key, Value>;
    using Link = YHashData::Node;
    using Node = YHashNode<Key, Value>;

    static bool isSameKey(const Key &a, const Key &b) { return a == b; }
    static void duplicateNode(Link *original, void *copy);
    static void release(YHashData *record);
    using FormerRecord = YxPrivate::FormerRecord<YHashData, release>;

    FormerRecord unshare();
    YHashData *detached();
    Link **findLink(const Key &key, uint hash) const;
    Link *findNode(const Key &key, uint hash) const;
    Link **findLinkToInsert(const Key &key, uint hash);
    Link *addNode(Link **link, const Key &key, uint hash, const Value &value);
    void deleteNode(Link **link);

    YHashData *d;
};

template <class Key, class Value>
YHash<Key, Value>::YHash(std::initializer_list<std::pair<Key, Value>> entries) : YHash()
{
    for (const auto &[key, value] : entries)
        insert(key, value);
}

template <class Key, class Value>
YHash<Key, Value>::YHash(const YHash &other) : d(other.d)
{
    d->ref.ref();
    if (!d->sharable)
        detach();
}

template <class Key, class Value>
YHash<Key, Value> &YHash<Key, Value>::operator=(const YHash &other)
{
    if (d != other.d)
        YHash(other).swap(*this);
    return *this;
}

template <class Key, class Value>
YHash<Key, Value> &YHash<Key, Value>::operator=(YHash &&other) noexcept
{
    YHash(std::move(other)).swap(*this);
    return *this;
}

template <class Key, class Value>
void YHash<Key, Value>::reserve(int size)
{
    detached()->rehash(-std::max(size, 1));
}

template <class Key, class Value>
auto YHash<Key, Value>::find(const Key &key) -> iterator
{
    const auto former = unshare();
    return iterator(findNode(key, yHash(key)));
}

template <class Key, class Value>
inline auto YHash<Key, Value>::constFind(const Key &key) const -> const_iterator
{
    return const_iterator(findNode(key, yHash(key)));
}

template <class Key, class Value>
Value &YHash<Key, Value>::operator[](const Key &key)
{
    const auto former = unshare();
    const uint hash = yHash(key);
    Link **const link = findLinkToInsert(key, hash);
    return Nodes::value(*link != d->endNode() ? *link : addNode(link, key, hash, Value()));
}

template <class Key, class Value>
auto YHash<Key, Value>::insert(const Key &key, const Value &value) -> iterator
{
    const auto former = unshare();
    const uint hash = yHash(key);
    Link **const link = findLinkToInsert(key, hash);
    Link *const node = *link;
    if (node == d->endNode())
        return iterator(addNode(link, key, hash, value));
    Nodes::value(node) = value;
    return iterator(node);
}

template <class Key, class Value>
auto YHash<Key, Value>::insertMulti(const Key &key, const Value &value) -> iterator
{
    const auto former = unshare();
    const uint hash = yHash(key);
    return iterator(addNode(findLinkToInsert(key, hash), key, hash, value));
}

template <class Key, class Value>
int YHash<Key, Value>::remove(const Key &key)
{
    // The entries are counted first, because `key` may lie in one of them.
    const int entries = this->count(key);
    if (entries == 0)
        return 0;
    const auto former = unshare();
    Link **const link = findLink(key, yHash(key));
    for (int i = 0; i < entries; ++i)
        deleteNode(link);
    d->hasShrunk();
    return entries;
}

template <class Key, class Value>
Value YHash<Key, Value>::take(const Key &key)
{
    if (this->isEmpty())
        return Value();
    const auto former = unshare();
    Link **const link = findLink(key, yHash(key));
    if (*link == d->endNode())
        return Value();
    Value value(std::move(Nodes::value(*link)));
    deleteNode(link);
    d->hasShrunk();
    return value;
}

template <class Key, class Value>
auto YHash<Key, Value>::erase(const_iterator position) -> iterator
{
    if (position == constEnd())
        return end();
    Link *node = position.node();
    if (!isDetached()) {
        const int rank = this->rankAmongEqualKeys(position);
        node = std::next(find(position.key()), rank).node();
    }

    const iterator next(YHashData::nextNode(node));
    Link **link = &d->buckets[node->h % uint(d->numBuckets)];
    while (*link != node)
        link = &(*link)->next;
    deleteNode(link);
    return next;
}

template <class Key, class Value>
bool YHash<Key, Value>::operator==(const YHash &other) const
{
    if (size() != other.size())
        return false;
    if (d == other.d)
        return true;

    for (const_iterator mine = begin(); mine != end();) {
        const Key &key = mine.key();
        const_iterator theirs = other.find(key);
        do {
            if (!other.isEntryOf(key, theirs) || !(*mine == *theirs++))
                return false;
        } while (this->isEntryOf(key, ++mine));
    }
    return true;
}

template <class Key, class Value>
void YHash<Key, Value>::setSharable(bool sharable)
{
    if (sharable != bool(d->sharable))
        detached()->sharable = sharable;
}

template <class Key, class Value>
void YHash<Key, Value>::duplicateNode(Link *original, void *copy)
{
    static_assert(alignof(Node) <= 2 * sizeof(void *), "yMalloc does not align blocks that far");
    new (copy) Node(Nodes::key(original), Nodes::value(original));
}

template <class Key, class Value>
void YHash<Key, Value>::release(YHashData *record)
{
    if (record->ref.deref())
        return;
    for (int i = 0; i < record->numBuckets; ++i) {
        for (Link *node = record->buckets[i]; node != record->endNode();) {
            Node *const dead = Nodes::typed(node);
            node = node->next;
            dead->~Node();
            record->freeNode(dead);
        }
    }
    record->destroyAndFree();
}

template <class Key, class Value>
inline auto YHash<Key, Value>::unshare() -> FormerRecord
{
    if (isDetached())
        return FormerRecord();
    return FormerRecord(std::exchange(d, d->detach_helper(duplicateNode, sizeof(Node))));
}

template <class Key, class Value>
inline YHashData *YHash<Key, Value>::detached()
{
    detach();
    return d;
}

/// Returns the link to the newest node of `key`, or to the end of its chain. There must be buckets.
template <class Key, class Value>
inline auto YHash<Key, Value>::findLink(const Key &key, uint hash) const -> Link **
{
    Link **link = &d->buckets[hash % uint(d->numBuckets)];
    while (*link != d->endNode() && !((*link)->h == hash && Nodes::key(*link) == key))
        link = &(*link)->next;
    return link;
}

template <class Key, class Value>
inline auto YHash<Key, Value>::findNode(const Key &key, uint hash) const -> Link *
{
    return d->numBuckets == 0 ? d->endNode() : *findLink(key, hash);
}

template <class Key, class Value>
inline auto YHash<Key, Value>::findLinkToInsert(const Key &key, uint hash) -> Link **
{
    if (d->numBuckets == 0)
        d->mightGrow();
    return findLink(key, hash);
}

/// Puts a new node at the `link` of its key: before the key's other nodes, or last in the chain.
template <class Key, class Value>
auto YHash<Key, Value>::addNode(Link **link, const Key &key, uint hash, const Value &value)
    -> Link *
{
    if (d->willGrow())
        link = findLink(key, hash);
    Link *const node = reinterpret_cast<Link *>(new (d->allocateNode()) Node(key, value));
    node->h = hash;
    node->next = *link;
    *link = node;
    ++d->size;
    return node;
}

template <class Key, class Value>
void YHash<Key, Value>::deleteNode(Link **link)
{
    Node *const node = Nodes::typed(*link);
    *link = (*link)->next;
    --d->size;
    node->~Node();
    d->freeNode(node);
}

} // namespace Tovrane
