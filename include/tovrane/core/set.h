#pragma once

#include <tovrane/core/hash.h>

namespace Tovrane {

/// An implicitly shared set of values: a YHash whose entries are only keys.
///
/// A T needs `operator==` and a `yHash` function. Sharing, threads and the order of iteration are
/// those of YHash. The elements cannot be changed through an iterator, so iterating never detaches.
template <class T>
class YSet {
    using Hash = YHash<T, YHashDummyValue>;

    struct Nodes : YxPrivate::HashNodes<T, YHashDummyValue> {
        static const T &value(YHashData::Node *node) { return Nodes::key(node); }
    };

public:
    using value_type = T;
    using size_type = int;
    using const_iterator = YxPrivate::NodeIterator<Nodes, const T>;
    using iterator = const_iterator;

    YSet() = default;

    YSet(std::initializer_list<T> values)
    {
        for (const T &value : values)
            insert(value);
    }

    /// Exchanges the contents of the two sets.
    void swap(YSet &other) noexcept { m_hash.swap(other.m_hash); }

    /// Return the number of elements.
    int size() const { return m_hash.size(); }
    int count() const { return size(); }

    /// Return whether there is no element.
    bool isEmpty() const { return m_hash.isEmpty(); }
    bool empty() const { return isEmpty(); }

    /// Read and steer the size of the table, as in YHash.
    int capacity() const { return m_hash.capacity(); }
    void reserve(int size) { m_hash.reserve(size); }
    void squeeze() { m_hash.squeeze(); }

    /// Return the position of the first element and the one after the last.
    const_iterator begin() const { return const_iterator(m_hash.begin().node()); }
    const_iterator end() const { return const_iterator(m_hash.end().node()); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    /// Return the position of `value`, or the end.
    const_iterator find(const T &value) const { return const_iterator(m_hash.find(value).node()); }
    const_iterator constFind(const T &value) const { return find(value); }

    /// Returns whether `value` is an element.
    bool contains(const T &value) const { return m_hash.contains(value); }

    /// Adds `value` unless it is an element already, and returns its position.
    iterator insert(const T &value) { return iterator(m_hash.insert(value, {}).node()); }

    /// Adds `value` unless it is an element already.
    YSet &operator<<(const T &value)
    {
        insert(value);
        return *this;
    }

    /// Removes `value` and returns whether it was an element.
    bool remove(const T &value) { return m_hash.remove(value) > 0; }

    /// Removes the element at `position` and returns the next position. Other positions, the end
    /// among them, stay valid only if the set was not shared.
    iterator erase(const_iterator position)
    {
        return iterator(m_hash.erase(typename Hash::const_iterator(position.node())).node());
    }

    /// Removes all elements and gives up their memory.
    void clear() { m_hash.clear(); }

    /// Adds the elements of `other`.
    YSet &unite(const YSet &other)
    {
        for (const T &value : YSet(other))
            insert(value);
        return *this;
    }

    /// Keeps only the elements that `other` has too.
    YSet &intersect(const YSet &other)
    {
        for (const T &value : YSet(*this)) {
            if (!other.contains(value))
                remove(value);
        }
        return *this;
    }

    /// Removes the elements of `other`.
    YSet &subtract(const YSet &other)
    {
        for (const T &value : YSet(other))
            remove(value);
        return *this;
    }

    /// Convert to and from a list of the same elements.
    YList<T> toList() const { return m_hash.keys(); }
    static YSet fromList(const YList<T> &list)
    {
        YSet set;
        for (const T &value : list)
            set.insert(value);
        return set;
    }

    /// Returns whether both sets have the same elements.
    bool operator==(const YSet &other) const { return m_hash == other.m_hash; }

    /// Read and steer the sharing of the elements, as in YHash.
    void detach() { m_hash.detach(); }
    bool isDetached() const { return m_hash.isDetached(); }
    void setSharable(bool sharable) { m_hash.setSharable(sharable); }

private:
    Hash m_hash;
};

} // namespace Tovrane
