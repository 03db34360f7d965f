/*
 * Defines the members that build, resize, compare and convert a vector whose copies share one
 * reference-counted block, a header followed by the elements. A member that writes first makes
 * sure the block is not shared. Changes of room go through realloc, which passes an unshared block
 * to moveToBlock, and otherwise copies the kept elements and releases the old block. Memory beyond
 * the header's size is raw, so members that add elements construct them first and raise the size
 * last.
 */
#pragma once

// The definitions of the longer members of YVector.

#include <tovrane/core/vector.h>

namespace Tovrane {

template <class T>
YVector<T>::YVector(int size) : d(malloc(size))
{
    resize(size);
}

template <class T>
YVector<T>::YVector(int size, const T &value) : d(malloc(size))
{
    insert(0, size, value);
}

template <class T>
YVector<T>::YVector(std::initializer_list<T> values) : d(malloc(int(values.size())))
{
    YxPrivate::copyElements(values.begin(), capacity(), d->array);
    // The block was requested for exactly the elements of the list, so its capacity is also its
    // size.
    header()->size = capacity();
}

template <class T>
YVector<T>::YVector(const YVector &other) : d(other.d)
{
    header()->ref.ref();
    // A record marked unsharable must not keep a second holder, so this vector switches to its own
    // copy.
    if (!header()->sharable)
        detach_helper();
}

template <class T>
YVector<T> &YVector<T>::operator=(const YVector &other)
{
    // The swap leaves the old record in the temporary, which drops it at the end of the statement.
    if (d != other.d)
        YVector(other).swap(*this);
    return *this;
}

template <class T>
YVector<T> &YVector<T>::operator=(YVector &&other) noexcept
{
    YVector(std::move(other)).swap(*this);
    return *this;
}

template <class T>
void YVector<T>::reserve(int capacity)
{
    // A shared record is replaced even if it has room, because the flag below must not reach other
    // vectors. The maximum keeps a small request from cutting off elements.
    if (capacity > header()->alloc || !isDetached())
        realloc(size(), std::max(capacity, size()));
    header()->capacity = true;
}

template <class T>
void YVector<T>::squeeze()
{
    realloc(size(), size());
    header()->capacity = false;
}

template <class T>
void YVector<T>::resize(int size)
{
    const int oldSize = header()->size;
    const bool fits = size >= 0 && size <= capacity();
    // Unreserved room is given up when less than half stays in use: at capacity 100, going from 80
    // to 40 elements asks for a new capacity, going to 50 does not.
    const bool wastesRoom = !header()->capacity && size < oldSize && size < capacity() / 2;
    realloc(std::min(size, oldSize), fits && !wastesRoom ? capacity() : capacityFor(size));

    T *const elements = d->array;
    for (int i = oldSize; i < size; ++i)
        new (elements + i) T();
    header()->size = size;
}

template <class T>
YVector<T> &YVector<T>::fill(const T &value, int size)
{
    // The value may be an element of this vector, which resize can move or destroy.
    const T copy(value);
    resize(size < 0 ? header()->size : size);
    std::fill(begin(), end(), copy);
    return *this;
}

template <class T>
YVector<T> &YVector<T>::operator+=(const T &value)
{
    append(value);
    return *this;
}

template <class T>
YVector<T> &YVector<T>::operator+=(const YVector &other)
{
    const int newSize = YVectorData::sizeAfterAdding(size(), other.size());
    realloc(size(), newSize);
    // Appending a vector to itself works because constData() is read after realloc and size()
    // still gives the old count.
    YxPrivate::copyElements(other.constData(), other.size(), d->array + size());
    header()->size = newSize;
    return *this;
}

template <class T>
void YVector<T>::insert(int i, int count, const T &value)
{
    if (count <= 0)
        return;
    const T copy(value);
    const int newSize = YVectorData::sizeAfterAdding(size(), count);
    if (!isDetached() || newSize > capacity())
        realloc(size(), capacityFor(newSize));

    T *const gap = d->array + i;
    // With 5 elements, i = 2 and count = 3, elements 2 to 4 move to 5 to 7, leaving places 2 to 4
    // raw for the copies.
    YxPrivate::relocateElements(gap, size() - i, gap + count);
    for (int k = 0; k < count; ++k)
        new (gap + k) T(copy);
    header()->size = newSize;
}

template <class T>
T *YVector<T>::insert(const_iterator position, int count, const T &value)
{
    // The index outlasts a change of block in insert; the iterator does not.
    const int i = indexAt(position);
    insert(i, count, value);
    return begin() + i;
}

template <class T>
void YVector<T>::replace(int i, const T &value)
{
    T copy(value);
    (*this)[i] = std::move(copy);
}

template <class T>
void YVector<T>::remove(int i, int count)
{
    T *const gap = data() + i;
    // Neither index nor count is checked. With 8 elements, i = 2 and count = 3, elements 5 to 7
    // move down to 2 to 4; the capacity stays.
    YxPrivate::destroyElements(gap, gap + count);
    YxPrivate::relocateElements(gap + count, size() - i - count, gap);
    header()->size -= count;
}

template <class T>
T *YVector<T>::erase(const_iterator first, const_iterator last)
{
    const int i = indexAt(first);
    remove(i, int(last - first));
    return begin() + i;
}

template <class T>
int YVector<T>::indexOf(const T &value, int from) const
{
    return YxPrivate::indexOfElement(*this, value, from);
}

template <class T>
int YVector<T>::lastIndexOf(const T &value, int from) const
{
    return YxPrivate::lastIndexOfElement(*this, value, from);
}

template <class T>
YVector<T> YVector<T>::mid(int position, int length) const
{
    return YxPrivate::midOfElements(*this, position, length);
}

template <class T>
YList<T> YVector<T>::toList() const
{
    YList<T> list;
    for (const T &element : *this)
        list.append(element);
    return list;
}

template <class T>
YVector<T> YVector<T>::fromList(const YList<T> &list)
{
    YVector vector;
    // Makes room once for all the appends, without setting the capacity flag as reserve does.
    vector.realloc(0, list.size());
    for (const T &element : list)
        vector.append(element);
    return vector;
}

template <class T>
bool YVector<T>::operator==(const YVector &other) const
{
    // Vectors sharing a record are equal without a look at the elements, even if one is a NaN.
    return size() == other.size() && (d == other.d || YxPrivate::haveEqualElements(*this, other));
}

template <class T>
inline void YVector<T>::detach()
{
    if (!isDetached())
        detach_helper();
}

template <class T>
void YVector<T>::setSharable(bool sharable)
{
    if (sharable == bool(header()->sharable))
        return;
    // Detaching first keeps the change away from other holders of the record.
    detach();
    header()->sharable = sharable;
}

template <class T>
inline int YVector<T>::sizeOfTypedData()
{
    static_assert(alignof(T) <= 2 * sizeof(void *), "yMalloc does not align blocks that far");
    return sizeof(Data);
}

template <class T>
int YVector<T>::capacityFor(int size)
{
    // Static types get the larger growth, as moveToBlock must relocate their elements into a new
    // block each time.
    return YVectorData::grow(sizeOfTypedData(), size, sizeof(T), YTypeInfo<T>::isStatic);
}

template <class T>
auto YVector<T>::malloc(int capacity) -> Data *
{
    return typed(YVectorData::allocate(sizeOfTypedData(), capacity, sizeof(T)));
}

template <class T>
void YVector<T>::release(Data *record)
{
    if (record->header.ref.deref())
        return;
    YxPrivate::destroyElements(record->array, record->array + record->header.size);
    yFree(record);
}

template <class T>
inline T *YVector<T>::detached()
{
    detach();
    return d->array;
}

/// Leaves the first `keptSize` elements in an unshared block with room for `newCapacity`.
template <class T>
void YVector<T>::realloc(int keptSize, int newCapacity)
{
    if (isDetached()) {
        // The surplus goes first and the size follows, since moveToBlock carries over size()
        // elements.
        YxPrivate::destroyElements(d->array + keptSize, d->array + size());
        header()->size = keptSize;
        if (newCapacity != capacity())
            moveToBlock(newCapacity);
        return;
    }

    Data *const copy = malloc(newCapacity);
    YxPrivate::copyElements(constData(), keptSize, copy->array);
    copy->header.size = keptSize;
    copy->header.capacity = header()->capacity;
    // The old record is released only now, after its elements and flag have been read.
    release(std::exchange(d, copy));
}

template <class T>
void YVector<T>::moveToBlock(int newCapacity)
{
    if constexpr (YTypeInfo<T>::isStatic) {
        Data *const block = malloc(newCapacity);
        YxPrivate::relocateElements(d->array, size(), block->array);
        block->header.size = size();
        block->header.capacity = header()->capacity;
        // Relocation left the old elements raw, so the block is freed without destroying them.
        yFree(std::exchange(d, block));
    } else {
        d = typed(YVectorData::reallocate(sizeOfTypedData(), newCapacity, sizeof(T), header()));
    }
}

template <class T>
template <class Value>
inline void YVector<T>::emplaceBack(Value &&value)
{
    const int oldSize = size();
    if (isDetached() && oldSize < capacity()) [[likely]] {
        new (d->array + oldSize) T(std::forward<Value>(value));
    } else {
        // The value may refer into the block that realloc is about to replace, as when a vector
        // appends its own first element, so it is copied out beforehand.
        T copy(std::forward<Value>(value));
        realloc(oldSize, capacityFor(oldSize + 1));
        new (d->array + oldSize) T(std::move(copy));
    }
    header()->size = oldSize + 1;
}

} // namespace Tovrane
