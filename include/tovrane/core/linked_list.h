#pragma once

#include <tovrane/core/private/elements.h>
#include <tovrane/core/private/linked_list_data.h>
#include <tovrane/core/private/node_iterator.h>

#include <initializer_list>

namespace Tovrane {

/// An implicitly shared sequence of doubly linked nodes: insertion and removal take constant time
/// anywhere, and there is no access by index.
///
/// A copy shares the elements until one of the lists is changed; every non-const member that hands
/// out an element or an iterator counts as a change. Copies may be used by different threads, one
/// list object by one thread at a time. An element of an unshared list keeps its address, and
/// iterators to it stay valid, until it is removed. Copying a T must not throw. T may be incomplete
/// where a list is only declared.
template <class T>
class YLinkedList {
    using Link = YLinkedListLinks;

    struct Node : Link {
        T element;
    };

    struct Nodes {
        using Link = YLinkedListLinks;
        static Link *next(Link *node) { return node->n; }
        static Link *previous(Link *node) { return node->p; }
        static T &value(Link *node) { return static_cast<Node *>(node)->element; }
    };

public:
    using value_type = T;
    using size_type = int;
    using reference = T &;
    using const_reference = const T &;
    using iterator = YxPrivate::NodeIterator<Nodes, T>;
    using const_iterator = YxPrivate::NodeIterator<Nodes, const T>;

    YLinkedList() noexcept : d(&YLinkedListData::shared_null) { d->ref.ref(); }
    YLinkedList(std::initializer_list<T> values);
    YLinkedList(const YLinkedList &other);
    YLinkedList(YLinkedList &&other) noexcept : YLinkedList() { swap(other); }
    ~YLinkedList() { release(d); }

    YLinkedList &operator=(const YLinkedList &other);
    YLinkedList &operator=(YLinkedList &&other) noexcept;

    /// Exchanges the contents of the two lists.
    void swap(YLinkedList &other) noexcept { std::swap(d, other.d); }

    /// Return the number of elements.
    int size() const { return d->size; }
    int count() const { return size(); }

    /// Return whether there is no element.
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }

    /// Return the first or the last element of a list that is not empty.
    T &first() { return *begin(); }
    const T &first() const { return *begin(); }
    T &last() { return *--end(); }
    const T &last() const { return *--end(); }
    T &front() { return first(); }
    const T &front() const { return first(); }
    T &back() { return last(); }
    const T &back() const { return last(); }

    /// Return the position of the first element and the one after the last.
    iterator begin() { return ++end(); }
    iterator end() { return detachedAt(constEnd()); }
    const_iterator begin() const { return constBegin(); }
    const_iterator end() const { return constEnd(); }
    const_iterator constBegin() const { return const_iterator(d->n); }
    const_iterator constEnd() const { return const_iterator(d); }

    /// Add `value`, or the elements of `other`, at the end.
    void append(const T &value) { insert(constEnd(), value); }
    void push_back(const T &value) { append(value); }
    YLinkedList &operator+=(const T &value);
    YLinkedList &operator+=(const YLinkedList &other);
    YLinkedList &operator<<(const T &value) { return *this += value; }
    YLinkedList &operator<<(const YLinkedList &other) { return *this += other; }

    /// Returns the elements of this list followed by those of `other`.
    YLinkedList operator+(const YLinkedList &other) const { return YLinkedList(*this) += other; }

    /// Add `value` at the front.
    void prepend(const T &value) { insert(constBegin(), value); }
    void push_front(const T &value) { prepend(value); }

    /// Inserts `value` before `position` and returns where it is.
    iterator insert(const_iterator position, const T &value);

    /// Remove the first or the last element of a list that is not empty.
    void removeFirst() { erase(constBegin()); }
    void removeLast() { erase(--constEnd()); }
    void pop_front() { removeFirst(); }
    void pop_back() { removeLast(); }

    /// Removes the first element equal to `value` and returns whether there was one.
    bool removeOne(const T &value);

    /// Removes every element equal to `value` and returns their number.
    int removeAll(const T &value);

    /// Remove the first or the last element of a list that is not empty and return it.
    T takeFirst() { return take(begin()); }
    T takeLast() { return take(--end()); }

    /// Remove one element or the range [first, last) and return the position that follows.
    iterator erase(const_iterator position) { return erase(position, std::next(position)); }
    iterator erase(const_iterator first, const_iterator last);

    /// Removes all elements and gives up their memory.
    void clear() { *this = YLinkedList(); }

    /// Return whether any element equals `value`, and how many do.
    bool contains(const T &value) const { return std::find(begin(), end(), value) != end(); }
    int count(const T &value) const { return int(std::count(begin(), end(), value)); }

    /// Return whether there is a first (last) element and it equals `value`.
    bool startsWith(const T &value) const { return !isEmpty() && first() == value; }
    bool endsWith(const T &value) const { return !isEmpty() && last() == value; }

    /// Returns whether both lists hold equal elements in the same order.
    bool operator==(const YLinkedList &other) const;

    /// Gives this list its own copy of the elements if it shares them.
    void detach() { detachedAt(constEnd()); }

    /// Returns whether no other list shares the elements.
    bool isDetached() const { return d->ref == 1; }

    /// While a list is not sharable, copies of it get their own elements at once, so that its
    /// iterators keep writing to this list alone.
    void setSharable(bool sharable);

private:
    static void linkBefore(Link *successor, Link *node);
    static void release(YLinkedListData *record);
    iterator detachedAt(const_iterator position);
    T take(iterator position);

    YLinkedListData *d;
};

template <class T>
YLinkedList<T>::YLinkedList(std::initializer_list<T> values) : YLinkedList()
{
    for (const T &value : values)
        append(value);
}

template <class T>
YLinkedList<T>::YLinkedList(const YLinkedList &other) : d(other.d)
{
    d->ref.ref();
    if (!d->sharable)
        detach();
}

template <class T>
YLinkedList<T> &YLinkedList<T>::operator=(const YLinkedList &other)
{
    if (d != other.d)
        YLinkedList(other).swap(*this);
    return *this;
}

template <class T>
YLinkedList<T> &YLinkedList<T>::operator=(YLinkedList &&other) noexcept
{
    YLinkedList(std::move(other)).swap(*this);
    return *this;
}

template <class T>
YLinkedList<T> &YLinkedList<T>::operator+=(const T &value)
{
    append(value);
    return *this;
}

template <class T>
YLinkedList<T> &YLinkedList<T>::operator+=(const YLinkedList &other)
{
    const YLinkedList source(other); // `other` may be this list.
    for (const T &value : source)
        append(value);
    return *this;
}

template <class T>
auto YLinkedList<T>::insert(const_iterator position, const T &value) -> iterator
{
    Link *const node = new Node{{}, value};
    linkBefore(detachedAt(position).node(), node);
    ++d->size;
    return iterator(node);
}

template <class T>
bool YLinkedList<T>::removeOne(const T &value)
{
    const const_iterator position = std::find(constBegin(), constEnd(), value);
    if (position == constEnd())
        return false;
    erase(position);
    return true;
}

template <class T>
int YLinkedList<T>::removeAll(const T &value)
{
    const T unwanted(value);
    const int oldSize = size();
    for (const_iterator it = constBegin(); it != constEnd();)
        it = *it == unwanted ? erase(it) : std::next(it);
    return oldSize - size();
}

template <class T>
auto YLinkedList<T>::erase(const_iterator first, const_iterator last) -> iterator
{
    const int count = int(std::distance(first, last));
    Link *node = detachedAt(first).node();
    for (int i = 0; i < count; ++i) {
        node->p->n = node->n;
        node->n->p = node->p;
        --d->size;
        delete static_cast<Node *>(std::exchange(node, node->n));
    }
    return iterator(node);
}

template <class T>
bool YLinkedList<T>::operator==(const YLinkedList &other) const
{
    return size() == other.size() && (d == other.d || YxPrivate::haveEqualElements(*this, other));
}

template <class T>
void YLinkedList<T>::setSharable(bool sharable)
{
    if (sharable == bool(d->sharable))
        return;
    detach();
    d->sharable = sharable;
}

template <class T>
void YLinkedList<T>::linkBefore(Link *successor, Link *node)
{
    node->n = successor;
    node->p = successor->p;
    successor->p->n = node;
    successor->p = node;
}

template <class T>
void YLinkedList<T>::release(YLinkedListData *record)
{
    if (record->ref.deref())
        return;
    for (Link *node = record->n; node != record;)
        delete static_cast<Node *>(std::exchange(node, node->n));
    delete record;
}

/// Detaches and returns what `position` has become.
template <class T>
auto YLinkedList<T>::detachedAt(const_iterator position) -> iterator
{
    if (isDetached())
        return iterator(position.node());

    auto *const copy = new YLinkedListData{{}, {1}, size(), true};
    copy->n = copy->p = copy;
    Link *counterpart = copy;
    for (const_iterator it = constBegin(); it != constEnd(); ++it) {
        linkBefore(copy, new Node{{}, *it});
        if (it == position)
            counterpart = copy->p;
    }
    release(std::exchange(d, copy));
    return iterator(counterpart);
}

template <class T>
T YLinkedList<T>::take(iterator position)
{
    T value(std::move(*position));
    erase(position);
    return value;
}

} // namespace Tovrane
