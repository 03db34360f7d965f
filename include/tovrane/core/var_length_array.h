#pragma once

#include <tovrane/core/memory.h>
#include <tovrane/core/private/elements.h>

#include <cstdint>

namespace Tovrane {

/// An array for scratch use that keeps up to `Prealloc` elements inside itself and moves to the
/// heap only beyond that. It is not shared: a copy copies the elements.
///
/// New elements of plain types are left uninitialised. When the array cannot get the memory to grow
/// it becomes empty, so whoever asks for a size that comes from outside checks size() afterwards.
template <class T, int Prealloc = 256>
class YVarLengthArray {
    static_assert(Prealloc > 0);

public:
    using value_type = T;
    using size_type = int;
    using iterator = T *;
    using const_iterator = const T *;

    explicit YVarLengthArray(int size = 0) { resize(size); }
    YVarLengthArray(const YVarLengthArray &other) { append(other.data(), other.size()); }

    ~YVarLengthArray()
    {
        clear();
        freeBlock();
    }

    YVarLengthArray &operator=(const YVarLengthArray &other)
    {
        if (this != &other) {
            clear();
            append(other.data(), other.size());
        }
        return *this;
    }

    /// Return the number of elements.
    int size() const { return m_size; }
    int count() const { return m_size; }

    /// Returns whether there is no element.
    bool isEmpty() const { return m_size == 0; }

    /// Returns the number of elements that fit without a new block.
    int capacity() const { return m_capacity; }

    /// Makes room for `capacity` elements.
    void reserve(int capacity) { ensureCapacity(capacity); }

    /// Removes elements from the end, or adds default-initialised ones, to reach `size`.
    void resize(int size)
    {
        if (size <= m_size)
            return truncate(std::max(size, 0));
        if (!ensureCapacity(size))
            return;
        for (int i = m_size; i < size; ++i)
            new (m_elements + i) T;
        m_size = size;
    }

    /// Removes all elements and keeps their memory.
    void clear() { truncate(0); }

    /// Removes the last element of an array that is not empty.
    void removeLast() { truncate(m_size - 1); }

    /// Adds `value`, which may be an element of this array, at the end.
    void append(const T &value)
    {
        if (m_size == m_capacity)
            return append(&value, 1);
        new (end()) T(value);
        ++m_size;
    }

    /// Adds `count` values, which may be elements of this array, at the end.
    void append(const T *values, int count)
    {
        if (count <= 0)
            return;
        if (count >= m_capacity - m_size && !growToAppend(values, count))
            return;
        YxPrivate::copyElements(values, count, end());
        m_size += count;
    }

    /// Return the element at index `i`, which must lie within the array.
    T &operator[](int i) { return m_elements[i]; }
    const T &operator[](int i) const { return m_elements[i]; }
    const T &at(int i) const { return m_elements[i]; }

    /// Return the last element of an array that is not empty.
    T &last() { return end()[-1]; }
    const T &last() const { return end()[-1]; }

    /// Return the address of the first element.
    T *data() { return m_elements; }
    const T *data() const { return m_elements; }
    const T *constData() const { return m_elements; }

    /// Return the position of the first element and the one after the last.
    iterator begin() { return m_elements; }
    iterator end() { return m_elements + m_size; }
    const_iterator begin() const { return m_elements; }
    const_iterator end() const { return m_elements + m_size; }

private:
    T *inlineElements() { return reinterpret_cast<T *>(m_inline); }

    void freeBlock()
    {
        if (m_elements != inlineElements())
            yFree(m_elements);
    }

    void truncate(int size)
    {
        YxPrivate::destroyElements(m_elements + size, end());
        m_size = size;
    }

    /// Returns whether there is room for `capacity` elements now; if not, the array is empty.
    bool ensureCapacity(long long capacity)
    {
        if (capacity <= m_capacity)
            return true;
        const auto bytes = YxPrivate::checkedSize(capacity, sizeof(T), 0);
        T *const block = bytes ? static_cast<T *>(yMalloc(*bytes)) : nullptr;
        if (!block) {
            clear();
            return false;
        }
        YxPrivate::relocateElements(m_elements, m_size, block);
        freeBlock();
        m_elements = block;
        m_capacity = int(capacity);
        return true;
    }

    /// Makes room for `count` more elements; `values` follows them if they lie in this array.
    bool growToAppend(const T *&values, int count)
    {
        const std::uintptr_t offset = std::uintptr_t(values) - std::uintptr_t(m_elements);
        const bool areOwn = offset < sizeof(T) * std::size_t(m_size);
        if (!ensureCapacity(static_cast<long long>(m_size) + std::max(m_size, count)))
            return false;
        if (areOwn)
            values = m_elements + offset / sizeof(T);
        return true;
    }

    int m_capacity = Prealloc;
    int m_size = 0;
    T *m_elements = inlineElements();
    alignas(double) alignas(T) unsigned char m_inline[sizeof(T) * Prealloc];
};

} // namespace Tovrane
