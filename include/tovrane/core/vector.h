#pragma once

#include <tovrane/core/list.h>
#include <tovrane/core/memory.h>
#include <tovrane/core/private/elements.h>
#include <tovrane/core/private/vector_data.h>

#include <cstddef>
#include <initializer_list>

namespace Tovrane {

/// An implicitly shared array whose elements lie side by side in one block.
///
/// A copy shares the elements until one of the vectors is changed; every non-const member that
/// hands out an element or an iterator counts as a change. Copies may be used by different threads,
/// one vector object by one thread at a time. An index must lie within the vector unless a member
/// says otherwise, and a value passed in may be an element of the vector itself. Insertion and
/// removal invalidate iterators. Copying a T must not throw; a negative size, like running out of
/// memory, ends the process.
///
/// T may be incomplete where a vector is only declared.
template <class T>
class YVector {
public:
    using value_type = T;
    using size_type = int;
    using difference_type = std::ptrdiff_t;
    using reference = T &;
    using const_reference = const T &;
    using iterator = T *;
    using const_iterator = const T *;

    YVector() noexcept : d(typed(&YVectorData::shared_null)) { header()->ref.ref(); }

    /// Make a vector of `size` copies of `value`, or of default-constructed (zero) elements.
    explicit YVector(int size);
    YVector(int size, const T &value);

    YVector(std::initializer_list<T> values);
    YVector(const YVector &other);
    YVector(YVector &&other) noexcept : YVector() { swap(other); }
    ~YVector() { release(d); }

    YVector &operator=(const YVector &other);
    YVector &operator=(YVector &&other) noexcept;

    /// Exchanges the contents of the two vectors.
    void swap(YVector &other) noexcept { std::swap(d, other.d); }

    /// Return the number of elements.
    int size() const { return header()->size; }
    int count() const { return size(); }

    /// Return whether there is no element.
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }

    /// Returns the number of elements that fit without a new block.
    int capacity() const { return header()->alloc; }

    /// Makes room for `capacity` elements and keeps resize() from giving room up.
    void reserve(int capacity);

    /// Gives up all unused room, and the effect of reserve().
    void squeeze();

    /// Removes elements from the end, or adds default-constructed (zero) ones, to reach `size`.
    void resize(int size);

    /// Resizes to `size` (negative: keeps the size) and makes every element equal to `value`.
    YVector &fill(const T &value, int size = -1);

    /// Return the address of the first element.
    T *data() { return detached(); }
    const T *data() const { return constData(); }
    const T *constData() const { return d->array; }

    /// Return the element at index `i`.
    const T &at(int i) const { return constData()[i]; }
    const T &operator[](int i) const { return at(i); }
    T &operator[](int i) { return data()[i]; }

    /// Return the element at `i`, or `fallback` (a default-constructed T) when there is none.
    T value(int i) const { return hasIndex(i) ? at(i) : T(); }
    T value(int i, const T &fallback) const { return hasIndex(i) ? at(i) : fallback; }

    /// Return the first or the last element of a vector that is not empty.
    T &first() { return *begin(); }
    const T &first() const { return *begin(); }
    T &last() { return end()[-1]; }
    const T &last() const { return end()[-1]; }
    T &front() { return first(); }
    const T &front() const { return first(); }
    T &back() { return last(); }
    const T &back() const { return last(); }

    /// Return the position of the first element and the one after the last.
    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const { return constBegin(); }
    const_iterator end() const { return constEnd(); }
    const_iterator constBegin() const { return constData(); }
    const_iterator constEnd() const { return constData() + size(); }

    /// Add `value` at the end.
    void append(const T &value) { emplaceBack(value); }
    void append(T &&value) { emplaceBack(std::move(value)); }
    void push_back(const T &value) { append(value); }
    YVector &operator+=(const T &value);
    YVector &operator<<(const T &value) { return *this += value; }

    /// Add the elements of `other` at the end. The capacity becomes exactly the new size.
    YVector &operator+=(const YVector &other);
    YVector &operator<<(const YVector &other) { return *this += other; }

    /// Returns the elements of this vector followed by those of `other`.
    YVector operator+(const YVector &other) const { return YVector(*this) += other; }

    /// Add `value` at the front.
    void prepend(const T &value) { insert(0, value); }
    void push_front(const T &value) { prepend(value); }

    /// Insert one or `count` copies of `value` at index `i`, which may equal the size.
    void insert(int i, const T &value) { insert(i, 1, value); }
    void insert(int i, int count, const T &value);

    /// Insert one or `count` copies of `value` before `position` and return where the first is.
    iterator insert(const_iterator position, const T &value) { return insert(position, 1, value); }
    iterator insert(const_iterator position, int count, const T &value);

    /// Makes the element at index `i` equal to `value`.
    void replace(int i, const T &value);

    /// Removes `count` elements from index `i` on.
    void remove(int i, int count = 1);

    /// Remove the first or the last element of a vector that is not empty.
    void pop_front() { remove(0); }
    void pop_back() { remove(size() - 1); }

    /// Remove one element or the range [first, last) and return the position that follows.
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last);

    /// Removes all elements and gives up their memory.
    void clear() { *this = YVector(); }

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
    YVector mid(int position, int length = -1) const;

    /// Convert to and from a list of the same elements.
    YList<T> toList() const;
    static YVector fromList(const YList<T> &list);

    /// Returns whether both vectors hold equal elements in the same order.
    bool operator==(const YVector &other) const;

    /// Gives this vector its own copy of the elements if it shares them.
    void detach();

    /// Returns whether no other vector shares the elements.
    bool isDetached() const { return header()->ref == 1; }

    /// While a vector is not sharable, copies of it get their own elements at once, so that its
    /// iterators keep writing to this vector alone. A new block is sharable again.
    void setSharable(bool sharable);

private:
    struct Data {
        YVectorData header;
        T array[1];
    };

    static Data *typed(YVectorData *record) { return reinterpret_cast<Data *>(record); }
    YVectorData *header() const { return reinterpret_cast<YVectorData *>(d); }
    static int sizeOfTypedData();
    static int capacityFor(int size);
    static Data *malloc(int capacity);
    static void release(Data *record);

    bool hasIndex(int i) const { return uint(i) < uint(size()); }
    int indexAt(const_iterator position) const { return int(position - constBegin()); }
    T *detached();
    void detach_helper() { realloc(size(), capacity()); }
    void realloc(int keptSize, int newCapacity);
    void moveToBlock(int newCapacity);
    template <class Value>
    void emplaceBack(Value &&value);

    Data *d;
};

} // namespace Tovrane

#include <tovrane/core/private/vector_members.h>
