#pragma once

#include <tovrane/core/type_info.h>

#include <compare>
#include <cstddef>
#include <iterator>
#include <new>
#include <utility>

namespace Tovrane::YxPrivate {

/// How a list keeps a T in a pointer-sized slot: in the slot itself when it is small and movable,
/// otherwise as a pointer to a copy on the heap. Either way a slot can be moved as plain bytes.
template <class T>
struct ListSlot {
    static constexpr bool isIndirect = YTypeInfo<T>::isLarge || YTypeInfo<T>::isStatic;

    static T &element(void **slot)
    {
        if constexpr (isIndirect)
            return *static_cast<T *>(*slot);
        else
            return *static_cast<T *>(static_cast<void *>(slot));
    }

    template <class Value>
    static void construct(void **slot, Value &&value)
    {
        if constexpr (isIndirect)
            *slot = new T(std::forward<Value>(value));
        else
            new (slot) T(std::forward<Value>(value));
    }

    static void destroy(void **slot)
    {
        if constexpr (isIndirect)
            delete &element(slot);
        else
            element(slot).~T();
    }
};

/// The random-access iterator of YList<T>; `Element` is T or const T.
template <class Element>
class ListIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = std::remove_const_t<Element>;
    using pointer = Element *;
    using reference = Element &;

    ListIterator() = default;
    explicit ListIterator(void **slot) : m_slot(slot) {}

    operator ListIterator<const Element>() const requires(!std::is_const_v<Element>)
    {
        return ListIterator<const Element>(m_slot);
    }

    reference operator*() const { return ListSlot<value_type>::element(m_slot); }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }

    ListIterator &operator+=(difference_type n) { return *this = *this + n; }
    ListIterator &operator-=(difference_type n) { return *this = *this - n; }
    ListIterator &operator++() { return *this += 1; }
    ListIterator &operator--() { return *this -= 1; }
    ListIterator operator++(int) { return ListIterator(m_slot++); }
    ListIterator operator--(int) { return ListIterator(m_slot--); }

    ListIterator operator+(difference_type n) const { return ListIterator(m_slot + n); }
    ListIterator operator-(difference_type n) const { return ListIterator(m_slot - n); }
    friend ListIterator operator+(difference_type n, ListIterator it) { return it + n; }
    friend difference_type operator-(ListIterator a, ListIterator b) { return a.m_slot - b.m_slot; }

    friend bool operator==(ListIterator, ListIterator) = default;
    friend std::strong_ordering operator<=>(ListIterator, ListIterator) = default;

private:
    void **m_slot = nullptr;
};

} // namespace Tovrane::YxPrivate
