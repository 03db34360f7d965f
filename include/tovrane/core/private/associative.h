#pragma once

#include <tovrane/core/list.h>

namespace Tovrane::YxPrivate {

/// A reference to the record that a container has just detached from, or to none.
///
/// A key or value passed to a changing member may lie in that record, and the other owners may let
/// go of it at any moment from their own threads, so the member holds on to it until it is done.
template <class Data, void release(Data *)>
class [[nodiscard]] FormerRecord {
public:
    explicit FormerRecord(Data *record = nullptr) : m_record(record) {}
    FormerRecord(const FormerRecord &) = delete;
    FormerRecord &operator=(const FormerRecord &) = delete;

    ~FormerRecord()
    {
        if (m_record)
            release(m_record);
    }

private:
    Data *m_record;
};

/// The members that YHash and YMap have in common. They rely on one rule of both: the entries of
/// one key are neighbours in the iteration, the newest first.
template <class Container, class Key, class Value>
class Associative {
public:
    using key_type = Key;
    using mapped_type = Value;
    using size_type = int;

    /// Returns the number of entries.
    int count() const { return self().size(); }

    /// Return whether there is no entry.
    bool isEmpty() const { return count() == 0; }
    bool empty() const { return isEmpty(); }

    /// Returns whether there is an entry for `key`.
    bool contains(const Key &key) const { return self().constFind(key) != self().constEnd(); }

    /// Returns the number of entries for `key`.
    int count(const Key &key) const
    {
        int entries = 0;
        for (auto it = self().constFind(key); isEntryOf(key, it); ++it)
            ++entries;
        return entries;
    }

    /// Return the newest value of `key`, or `fallback` (a default-constructed value) without one.
    Value value(const Key &key) const
    {
        const auto it = self().constFind(key);
        return it == self().constEnd() ? Value() : *it;
    }

    Value value(const Key &key, const Value &fallback) const
    {
        const auto it = self().constFind(key);
        return it == self().constEnd() ? fallback : *it;
    }

    /// Returns the first key that has `value`, or `fallback`. This visits every entry.
    Key key(const Value &value, const Key &fallback = Key()) const
    {
        const auto it = std::find(self().constBegin(), self().constEnd(), value);
        return it == self().constEnd() ? fallback : it.key();
    }

    /// Returns the key of every entry, in the order of iteration.
    YList<Key> keys() const
    {
        return keysWhere([](auto, const YList<Key> &) { return true; });
    }

    /// Returns the key of every entry that has `value`.
    YList<Key> keys(const Value &value) const
    {
        return keysWhere([&](auto it, const YList<Key> &) { return *it == value; });
    }

    /// Returns every key once, however many entries it has.
    YList<Key> uniqueKeys() const
    {
        return keysWhere([](auto it, const YList<Key> &taken) {
            return taken.isEmpty() || !Container::isSameKey(taken.last(), it.key());
        });
    }

    /// Returns the value of every entry, in the order of iteration.
    YList<Value> values() const
    {
        YList<Value> list;
        for (const Value &value : self())
            list.append(value);
        return list;
    }

    /// Returns the values of `key`, the newest first.
    YList<Value> values(const Key &key) const
    {
        YList<Value> list;
        for (auto it = self().constFind(key); isEntryOf(key, it); ++it)
            list.append(*it);
        return list;
    }

    /// Adds every entry of `other` as insertMulti() does, keeping the order of a key's entries.
    Container &unite(const Container &other)
    {
        const Container source(other);
        Container &target = static_cast<Container &>(*this);
        const auto first = source.constBegin();
        for (auto it = source.constEnd(); it != first;) {
            --it;
            target.insertMulti(it.key(), *it);
        }
        return target;
    }

protected:
    template <class Iterator>
    bool isEntryOf(const Key &key, Iterator it) const
    {
        return it != self().constEnd() && Container::isSameKey(key, it.key());
    }

    /// Returns the number of newer entries that the key at `position` has.
    template <class Iterator>
    int rankAmongEqualKeys(Iterator position) const
    {
        return int(std::distance(self().constFind(position.key()), position));
    }

private:
    const Container &self() const { return static_cast<const Container &>(*this); }

    template <class Predicate>
    YList<Key> keysWhere(Predicate isWanted) const
    {
        YList<Key> list;
        for (auto it = self().constBegin(); it != self().constEnd(); ++it) {
            if (isWanted(it, list))
                list.append(it.key());
        }
        return list;
    }
};

} // namespace Tovrane::YxPrivate
