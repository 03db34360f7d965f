#pragma once

#include <tovrane/core/memory.h>
#include <tovrane/core/private/elements.h>
#include <tovrane/core/private/list_data.h>
#include <tovrane/core/private/list_iterator.h>

#include <initializer_list>

namespace Tovrane {

/// An implicitly shared sequence with access by index and cheap insertion and removal at both ends.
///
/// A copy shares the elements until one of the lists is changed; every non-const member that hands
/// out an element or an iterator counts as a change. Copies may be used by different threads, one
/// list object by one thread at a time. An index must lie within the list unless a member says
/// otherwise, and a value passed in may be an element of the list itself. Insertion and removal
/// invalidate iterators. Copying a T must not throw; running out of memory ends the process.
///
/// Small movable elements (see YTypeInfo) lie in the list's array, all others on the heap. T may be
/// incomplete where a list is only declared.
template <class T>
class YList {
public:
    using value_type = T;
    using size_type = int;
    using difference_type = std::ptrdiff_t;
    using reference = T &;
    using const_reference = const T &;
    using iterator = YxPrivate::ListIterator<T>;
    using const_iterator = YxPrivate::ListIterator<const T>;

    YList() noexcept : p{&YListData::shared_null} { p.d->ref.ref(); }
    YList(std::initializer_list<T> values);
    YList(const YList &other);
    YList(YList &&other) noexcept : YList() { swap(other); }
    ~YList() { release(p.d); }

    YList &operator=(const YList &other);
    YList &operator=(YList &&other) noexcept;

    /// Exchanges the contents of the two lists.
    void swap(YList &other) noexcept { std::swap(p, other.p); }

    /// Return the number of elements.
    int size() const { return p.size(); }
    int count() const { return size(); }

    /// Return whether there is no element.
    bool isEmpty() const { return p.isEmpty(); }
    bool empty() const { return isEmpty(); }

    /// Return the element at index `i`.
    const T &at(int i) const { return Slot::element(p.at(i)); }
    const T &operator[](int i) const { return at(i); }
    T &operator[](int i) { return begin()[i]; }

    /// Return the element at `i`, or `fallback` (a default-constructed T) when there is none.
    T value(int i) const { return hasIndex(i) ? at(i) : T(); }
    T value(int i, const T &fallback) const { return hasIndex(i) ? at(i) : fallback; }

    /// Return the first or the last element of a list that is not empty.
    T &first() { return *begin(); }
    const T &first() const { return at(0); }
    T &last() { return end()[-1]; }
    const T &last() const { return at(size() - 1); }
    T &front() { return first(); }
    const T &front() const { return first(); }
    T &back() { return last(); }
    const T &back() const { return last(); }

    /// Return the position of the first element and the one after the last.
    iterator begin() { return iterator(detached().begin()); }
    iterator end() { return iterator(detached().end()); }
    const_iterator begin() const { return constBegin(); }
    const_iterator end() const { return constEnd(); }
    const_iterator constBegin() const { return const_iterator(p.begin()); }
    const_iterator constEnd() const { return const_iterator(p.end()); }

    /// Add `value`, or the elements of `other`, at the end.
    void append(const T &value) { emplace(pastTheEnd, value); }
    void append(T &&value) { emplace(pastTheEnd, std::move(value)); }
    void append(const YList &other);
    void push_back(const T &value) { append(value); }
    YList &operator+=(const T &value) { return *this << value; }
    YList &operator+=(const YList &other) { return *this << other; }
    YList &operator<<(const T &value);
    YList &operator<<(const YList &other);

    /// Returns the elements of this list followed by those of `other`.
    YList operator+(const YList &other) const { return YList(*this) << other; }

    /// Add `value` at the front.
    void prepend(const T &value) { emplace(0, value); }
    void push_front(const T &value) { prepend(value); }

    /// Inserts `value` so that it has the index `i`; an index outside the list means its near end.
    void insert(int i, const T &value) { emplace(i, value); }

    /// Inserts `value` before `position` and returns where it is.
    iterator insert(const_iterator position, const T &value);

    /// Makes the element at index `i` equal to `value`.
    void replace(int i, const T &value);

    /// Moves the element at `from` so that it has the index `to`.
    void move(int from, int to) { detached().move(from, to); }

    /// Removes the element at index `i`; does nothing when there is none.
    void removeAt(int i);

    /// Remove the first or the last element; do nothing on an empty list.
    void removeFirst() { removeAt(0); }
    void removeLast() { removeAt(size() - 1); }
    void pop_front() { removeFirst(); }
    void pop_back() { removeLast(); }

    /// Removes the first element equal to `value` and returns whether there was one.
    bool removeOne(const T &value);

    /// Removes every element equal to `value` and returns their number.
    int removeAll(const T &value);

    /// Remove the element at `i`, the first or the last one, and return it.
    T takeAt(int i);
    T takeFirst() { return takeAt(0); }
    T takeLast() { return takeAt(size() - 1); }

    /// Remove one element or the range [first, last) and return the position that follows.
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last);

    /// Removes all elements and gives up their memory.
    void clear() { *this = YList(); }

    /// Return the index of the nearest element equal to `value`, searching forwards or backwards
    /// from `from`, or -1. A negative `from` counts from the end.
    int indexOf(const T &value, int from = 0) const;
    int lastIndexOf(const T &value, int from = -1) const;

    /// Return whether any element equals `value`, and how many do.
    bool contains(const T &value) const { return lastIndexOf(value) >= 0; }
    int count(const T &value) const { return int(std::count(begin(), end(), value)); }

    /// Return whether there is a first (last) element and it equals `value`.
    bool startsWith(const T &value) const { return !isEmpty() && first() == value; }
    bool endsWith(const T &value) const { return !isEmpty() && last() == value; }

    /// Returns up to `length` elements (negative: all) from `position` on.
    YList mid(int position, int length = -1) const;

    /// Returns whether both lists hold equal elements in the same order.
    bool operator==(const YList &other) const;

    /// Gives this list its own copy of the elements if it shares them.
    void detach();

    /// Returns whether no other list shares the elements.
    bool isDetached() const { return p.d->ref == 1; }

    /// While a list is not sharable, copies of it get their own elements at once, so that its
    /// iterators keep writing to this list alone.
    void setSharable(bool sharable);

private:
    using Slot = YxPrivate::ListSlot<T>;

    /// An index past every list, which insertion takes for the end.
    static constexpr int pastTheEnd = INT_MAX;

    bool hasIndex(int i) const { return uint(i) < uint(size()); }
    int indexAt(const_iterator position) const { return int(position - constBegin()); }
    YListData &detached();
    void detach_helper();
    template <class Value>
    void emplace(int i, Value &&value);
    void **freeSlotAtEnd(int i);
    void **openSlot(int i);

    static void copyNodes(void **source, int count, void **target);
    static void destroyNodes(void **first, void **last);
    static void release(YListData::Data *record);

    YListData p;
};

template <class T>
YList<T>::YList(std::initializer_list<T> values) : YList()
{
    for (const T &value : values)
        append(value);
}

template <class T>
YList<T>::YList(const YList &other) : p(other.p)
{
    p.d->ref.ref();
    if (!p.d->sharable)
        detach_helper();
}

template <class T>
YList<T> &YList<T>::operator=(const YList &other)
{
    if (p.d != other.p.d)
        YList(other).swap(*this);
    return *this;
}

template <class T>
YList<T> &YList<T>::operator=(YList &&other) noexcept
{
    YList(std::move(other)).swap(*this);
    return *this;
}

template <class T>
void YList<T>::append(const YList &other)
{
    const int count = other.size();
    if (count == 0)
        return;
    void **const target = detached().append(other.p);
    copyNodes(other.p.begin(), count, target);
}

template <class T>
YList<T> &YList<T>::operator<<(const T &value)
{
    append(value);
    return *this;
}

template <class T>
YList<T> &YList<T>::operator<<(const YList &other)
{
    append(other);
    return *this;
}

template <class T>
auto YList<T>::insert(const_iterator position, const T &value) -> iterator
{
    const int i = indexAt(position);
    emplace(i, value);
    return iterator(p.at(i));
}

template <class T>
void YList<T>::replace(int i, const T &value)
{
    T copy(value);
    (*this)[i] = std::move(copy);
}

template <class T>
inline void YList<T>::removeAt(int i)
{
    if (!hasIndex(i))
        return;
    const int last = size() - 1;
    Slot::destroy(detached().at(i));
    // A queue loses its first or last element, which moves nothing.
    if (i == 0)
        ++p.d->begin;
    else if (i == last)
        --p.d->end;
    else
        p.remove(i);
}

template <class T>
bool YList<T>::removeOne(const T &value)
{
    const int i = indexOf(value);
    removeAt(i);
    return i >= 0;
}

template <class T>
int YList<T>::removeAll(const T &value)
{
    const int firstMatch = indexOf(value);
    if (firstMatch < 0)
        return 0;

    const T unwanted(value);
    void **kept = detached().at(firstMatch);
    for (void **slot = kept; slot != p.end(); ++slot) {
        if (Slot::element(slot) == unwanted)
            Slot::destroy(slot);
        else
            std::memmove(kept++, slot, sizeof *slot);
    }
    const int removed = int(p.end() - kept);
    p.d->end -= removed;
    return removed;
}

template <class T>
T YList<T>::takeAt(int i)
{
    T taken(std::move((*this)[i]));
    removeAt(i);
    return taken;
}

template <class T>
auto YList<T>::erase(const_iterator first, const_iterator last) -> iterator
{
    const int i = indexAt(first);
    const int count = int(last - first);
    detach();
    destroyNodes(p.at(i), p.at(i + count));
    p.remove(i, count);
    return iterator(p.at(i));
}

template <class T>
int YList<T>::indexOf(const T &value, int from) const
{
    return YxPrivate::indexOfElement(*this, value, from);
}

template <class T>
int YList<T>::lastIndexOf(const T &value, int from) const
{
    return YxPrivate::lastIndexOfElement(*this, value, from);
}

template <class T>
YList<T> YList<T>::mid(int position, int length) const
{
    return YxPrivate::midOfElements(*this, position, length);
}

template <class T>
bool YList<T>::operator==(const YList &other) const
{
    return size() == other.size()
           && (p.d == other.p.d || YxPrivate::haveEqualElements(*this, other));
}

template <class T>
inline void YList<T>::detach()
{
    if (!isDetached())
        detach_helper();
}

template <class T>
void YList<T>::setSharable(bool sharable)
{
    if (sharable != bool(p.d->sharable))
        detached().d->sharable = sharable;
}

template <class T>
inline YListData &YList<T>::detached()
{
    detach();
    return p;
}

template <class T>
void YList<T>::detach_helper()
{
    const YListData old{p.detach2()};
    copyNodes(old.begin(), old.size(), p.begin());
    release(old.d);
}

template <class T>
template <class Value>
inline void YList<T>::emplace(int i, Value &&value)
{
    // The node is made first, because `value` may lie in a slot that is about to move.
    void *node = nullptr;
    Slot::construct(&node, std::forward<Value>(value));
    void **slot = isDetached() ? freeSlotAtEnd(i) : nullptr;
    if (!slot) [[unlikely]]
        slot = openSlot(i);
    std::memcpy(slot, &node, sizeof node);
}

/// Returns the free slot at the end of a list that `i` names, which append() and prepend() would
/// take, or null when there is none.
template <class T>
inline void **YList<T>::freeSlotAtEnd(int i)
{
    if (i <= 0 && p.d->begin > 0)
        return p.d->array + --p.d->begin;
    if (i >= size() && p.d->end < p.d->alloc)
        return p.d->array + p.d->end++;
    return nullptr;
}

/// Detaches the list and opens a slot at index `i`, moving other slots or growing the array.
template <class T>
[[gnu::noinline]] void **YList<T>::openSlot(int i)
{
    detach();
    if (void **const slot = freeSlotAtEnd(i))
        return slot;
    return i >= size() ? p.append() : p.insert(i);
}

/// Turns the byte-wise copies of `count` slots at `target` into elements of their own.
template <class T>
void YList<T>::copyNodes(void **source, int count, void **target)
{
    if constexpr (Slot::isIndirect || YTypeInfo<T>::isComplex) {
        for (int i = 0; i < count; ++i)
            Slot::construct(target + i, std::as_const(Slot::element(source + i)));
    }
}

template <class T>
void YList<T>::destroyNodes(void **first, void **last)
{
    for (; first != last; ++first)
        Slot::destroy(first);
}

template <class T>
void YList<T>::release(YListData::Data *record)
{
    if (record->ref.deref())
        return;
    const YListData list{record};
    destroyNodes(list.begin(), list.end());
    yFree(record);
}

} // namespace Tovrane
