#pragma once

#include <tovrane/core/private/associative.h>
#include <tovrane/core/private/map_data.h>
#include <tovrane/core/private/node_iterator.h>

#include <initializer_list>
#include <utility>

namespace Tovrane {

/// An implicitly shared dictionary from keys to values, kept in the order of the keys' `operator<`.
///
/// Iterators yield the values and have `key()`. The reading members, such as value(), contains()
/// and keys(), are those of YxPrivate::Associative.
///
/// A copy shares the entries until one of the maps is changed; every non-const member that hands
/// out a value or an iterator counts as a change. Copies may be used by different threads, one map
/// object by one thread at a time. An entry of an unshared map keeps its address, and iterators to
/// it stay valid, until it is removed. Copying a key or value must not throw; running out of memory
/// ends the process. Key and Value may be incomplete where a map is only declared.
template <class Key, class Value>
class YMap : public YxPrivate::Associative<YMap<Key, Value>, Key, Value> {
    using Link = YMapData::Node;

    /// An entry with its lowest links. Debuggers name this type and its members.
    struct Node {
        Key key;
        Value value;
        alignas(Link) alignas(Key) alignas(Value) Link links;
    };

    struct Nodes {
        using Link = YMapData::Node;
        static Link *next(Link *node) { return node->forward[0]; }
        static Link *previous(Link *node) { return node->backward; }
        static const Key &key(Link *node) { return typed(node)->key; }
        static Value &value(Link *node) { return typed(node)->value; }
    };

public:
    using iterator = YxPrivate::NodeIterator<Nodes, Value>;
    using const_iterator = YxPrivate::NodeIterator<Nodes, const Value>;

    YMap() noexcept : d(&YMapData::shared_null) { d->ref.ref(); }
    YMap(std::initializer_list<std::pair<Key, Value>> entries);
    YMap(const YMap &other);
    YMap(YMap &&other) noexcept : YMap() { swap(other); }
    ~YMap() { release(d); }

    YMap &operator=(const YMap &other);
    YMap &operator=(YMap &&other) noexcept;

    /// Exchanges the contents of the two maps.
    void swap(YMap &other) noexcept { std::swap(d, other.d); }

    /// Returns the number of entries.
    int size() const { return d->size; }

    /// Return the position of the first entry and the one after the last.
    iterator begin() { return std::next(end()); }
    iterator end() { return iterator(detached()->endNode()); }
    const_iterator begin() const { return constBegin(); }
    const_iterator end() const { return constEnd(); }
    const_iterator constBegin() const { return std::next(constEnd()); }
    const_iterator constEnd() const { return const_iterator(d->endNode()); }

    /// Return the position of the newest entry of `key`, or the end.
    iterator find(const Key &key) { return locate(&YMap::constFind, key); }
    const_iterator find(const Key &key) const { return constFind(key); }
    const_iterator constFind(const Key &key) const;

    /// Return the position of the first entry whose key is not less than `key`, or the end.
    iterator lowerBound(const Key &key) { return locate(&YMap::lowerBound, key); }
    const_iterator lowerBound(const Key &key) const;

    /// Return the position of the first entry whose key is greater than `key`, or the end.
    iterator upperBound(const Key &key) { return locate(&YMap::upperBound, key); }
    const_iterator upperBound(const Key &key) const;

    /// Returns the newest value of `key`, after inserting a default-constructed one if need be.
    Value &operator[](const Key &key);

    /// Returns the newest value of `key`, or a default-constructed value.
    const Value operator[](const Key &key) const { return this->value(key); }

    /// Gives `key` the `value` and returns the position. If there is such a key, the stored key
    /// stays and its newest value is replaced.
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
    void clear() { *this = YMap(); }

    /// Returns whether both maps have the same keys and, for each key, equal values.
    bool operator==(const YMap &other) const;

    /// Gives this map its own copy of the entries if it shares them.
    void detach() { const auto former = unshare(); }

    /// Returns whether no other map shares the entries.
    bool isDetached() const { return d->ref == 1; }

    /// While a map is not sharable, copies of it get their own entries at once, so that its
    /// iterators keep writing to this map alone.
    void setSharable(bool sharable);

private:
    friend YxPrivate::Associative<YMap, Key, Value>;

    /// For each level, the last node before some place in the map.
    using Path = Link * [YMapData::LevelCount];

    static bool isSameKey(const Key &a, const Key &b) { return !(a < b) && !(b < a); }
    static constexpr int payload();
    static Node *typed(Link *node);
    static Link *addNode(YMapData *record, Path path, const Key &key, const Value &value);
    static void release(YMapData *record);
    using FormerRecord = YxPrivate::FormerRecord<YMapData, release>;

    FormerRecord unshare();
    YMapData *detached();
    iterator locate(const_iterator (YMap::*search)(const Key &) const, const Key &key);
    Link *findPath(const Key &key, Path path) const;
    static Link *lowerBoundBetween(Link *node, Link *limit, const Key &key);
    bool holds(Link *lowerBound, const Key &key) const;
    void deleteNode(Path path, Link *node);

    YMapData *d;
};

template <class Key, class Value>
YMap<Key, Value>::YMap(std::initializer_list<std::pair<Key, Value>> entries) : YMap()
{
    for (const auto &[key, value] : entries)
        insert(key, value);
}

template <class Key, class Value>
YMap<Key, Value>::YMap(const YMap &other) : d(other.d)
{
    d->ref.ref();
    if (!d->sharable)
        detach();
}

template <class Key, class Value>
YMap<Key, Value> &YMap<Key, Value>::operator=(const YMap &other)
{
    if (d != other.d)
        YMap(other).swap(*this);
    return *this;
}

template <class Key, class Value>
YMap<Key, Value> &YMap<Key, Value>::operator=(YMap &&other) noexcept
{
    YMap(std::move(other)).swap(*this);
    return *this;
}

template <class Key, class Value>
auto YMap<Key, Value>::constFind(const Key &key) const -> const_iterator
{
    const const_iterator position = lowerBound(key);
    return holds(position.node(), key) ? position : constEnd();
}

template <class Key, class Value>
auto YMap<Key, Value>::lowerBound(const Key &key) const -> const_iterator
{
    Path path;
    return const_iterator(findPath(key, path));
}

template <class Key, class Value>
auto YMap<Key, Value>::upperBound(const Key &key) const -> const_iterator
{
    const_iterator position = lowerBound(key);
    while (holds(position.node(), key))
        ++position;
    return position;
}

template <class Key, class Value>
Value &YMap<Key, Value>::operator[](const Key &key)
{
    const auto former = unshare();
    Path path;
    Link *const node = findPath(key, path);
    return Nodes::value(holds(node, key) ? node : addNode(d, path, key, Value()));
}

template <class Key, class Value>
auto YMap<Key, Value>::insert(const Key &key, const Value &value) -> iterator
{
    const auto former = unshare();
    Path path;
    Link *const node = findPath(key, path);
    if (!holds(node, key))
        return iterator(addNode(d, path, key, value));
    Nodes::value(node) = value;
    return iterator(node);
}

template <class Key, class Value>
auto YMap<Key, Value>::insertMulti(const Key &key, const Value &value) -> iterator
{
    const auto former = unshare();
    Path path;
    findPath(key, path);
    return iterator(addNode(d, path, key, value));
}

template <class Key, class Value>
int YMap<Key, Value>::remove(const Key &key)
{
    // The entries are counted first, because `key` may lie in one of them.
    const int entries = this->count(key);
    if (entries == 0)
        return 0;
    const auto former = unshare();
    Path path;
    findPath(key, path);
    for (int i = 0; i < entries; ++i)
        deleteNode(path, Nodes::next(path[0]));
    return entries;
}

template <class Key, class Value>
Value YMap<Key, Value>::take(const Key &key)
{
    const auto former = unshare();
    Path path;
    Link *const node = findPath(key, path);
    if (!holds(node, key))
        return Value();
    Value value(std::move(Nodes::value(node)));
    deleteNode(path, node);
    return value;
}

template <class Key, class Value>
auto YMap<Key, Value>::erase(const_iterator position) -> iterator
{
    if (position == constEnd())
        return end();
    if (!isDetached()) {
        const int rank = this->rankAmongEqualKeys(position);
        position = std::next(find(position.key()), rank);
    }

    // The search stops before all entries of the key; walk on past the newer ones.
    Path path;
    Link *node = findPath(position.key(), path);
    for (; node != position.node(); node = Nodes::next(node)) {
        for (int level = 0; level <= d->topLevel && path[level]->forward[level] == node; ++level)
            path[level] = node;
    }
    const iterator next(Nodes::next(node));
    deleteNode(path, node);
    return next;
}

template <class Key, class Value>
bool YMap<Key, Value>::operator==(const YMap &other) const
{
    if (size() != other.size())
        return false;
    if (d == other.d)
        return true;

    for (const_iterator mine = begin(), theirs = other.begin(); mine != end(); ++mine, ++theirs) {
        if (!isSameKey(mine.key(), theirs.key()) || !(*mine == *theirs))
            return false;
    }
    return true;
}

template <class Key, class Value>
void YMap<Key, Value>::setSharable(bool sharable)
{
    if (sharable != bool(d->sharable))
        detached()->sharable = sharable;
}

template <class Key, class Value>
constexpr int YMap<Key, Value>::payload()
{
    static_assert(alignof(Node) <= sizeof(Link), "yMalloc does not align blocks that far");
    return sizeof(Node) - sizeof(Link);
}

template <class Key, class Value>
inline auto YMap<Key, Value>::typed(Link *node) -> Node *
{
    return reinterpret_cast<Node *>(reinterpret_cast<char *>(node) - payload());
}

template <class Key, class Value>
auto YMap<Key, Value>::addNode(YMapData *record, Path path, const Key &key, const Value &value)
    -> Link *
{
    Link *const node = record->node_create(path, payload());
    new (&typed(node)->key) Key(key);
    new (&typed(node)->value) Value(value);
    return node;
}

template <class Key, class Value>
void YMap<Key, Value>::release(YMapData *record)
{
    if (record->ref.deref())
        return;
    if constexpr (YTypeInfo<Key>::isComplex || YTypeInfo<Value>::isComplex) {
        Link *const end = record->endNode();
        for (Link *node = Nodes::next(end); node != end; node = Nodes::next(node)) {
            typed(node)->key.~Key();
            typed(node)->value.~Value();
        }
    }
    record->continueFreeData(payload());
}

template <class Key, class Value>
auto YMap<Key, Value>::unshare() -> FormerRecord
{
    if (isDetached())
        return FormerRecord();

    YMapData *const copy = YMapData::createData();
    Path path = {copy->endNode()};
    copy->insertInOrder = true;
    for (const_iterator it = constBegin(); it != constEnd(); ++it)
        addNode(copy, path, it.key(), *it);
    copy->insertInOrder = false;
    return FormerRecord(std::exchange(d, copy));
}

template <class Key, class Value>
inline YMapData *YMap<Key, Value>::detached()
{
    detach();
    return d;
}

/// Runs a reading search on the detached map and returns its result for writing.
template <class Key, class Value>
auto YMap<Key, Value>::locate(const_iterator (YMap::*search)(const Key &) const, const Key &key)
    -> iterator
{
    const auto former = unshare();
    return iterator((this->*search)(key).node());
}

/// Fills `path` with the last nodes whose keys are less than `key`, and returns the next node.
template <class Key, class Value>
inline auto YMap<Key, Value>::findPath(const Key &key, Path path) const -> Link *
{
    Link *node = d->endNode();
    Link *limit = node; // Known not to come before the key, so never compared again.
    for (int level = d->topLevel; level > 0; --level) {
        Link *next = node->forward[level];
        for (; next != limit && Nodes::key(next) < key; next = node->forward[level])
            node = next;
        path[level] = node;
        limit = next;
    }
    Link *const lowerBound = lowerBoundBetween(node, limit, key);
    path[0] = Nodes::previous(lowerBound);
    return lowerBound;
}

/// Returns the first node after `node`, up to `limit`, whose key is not less than `key`; `node`
/// comes before the key and `limit` does not. The lowest level links both ways, so the walk comes
/// in from both ends in turn, and the two chains of loads wait on memory together.
template <class Key, class Value>
inline auto YMap<Key, Value>::lowerBoundBetween(Link *node, Link *limit, const Key &key) -> Link *
{
    Link *ahead = Nodes::next(node);
    Link *behind = limit;
    for (;;) {
        if (ahead == limit || !(Nodes::key(ahead) < key))
            return ahead;
        Link *const previous = Nodes::previous(behind);
        if (previous == node || Nodes::key(previous) < key)
            return behind;
        ahead = Nodes::next(ahead);
        behind = previous;
    }
}

/// Returns whether a node that does not come before `key` is an entry of it.
template <class Key, class Value>
inline bool YMap<Key, Value>::holds(Link *lowerBound, const Key &key) const
{
    return lowerBound != d->endNode() && !(key < Nodes::key(lowerBound));
}

template <class Key, class Value>
void YMap<Key, Value>::deleteNode(Path path, Link *node)
{
    typed(node)->key.~Key();
    typed(node)->value.~Value();
    d->node_delete(path, payload(), node);
}

} // namespace Tovrane
