#pragma once

// Operations on runs of elements that the sequential containers share.

#include <tovrane/core/type_info.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace Tovrane::YxPrivate {

/// Ends the lifetime of the elements in [first, last).
template <class T>
void destroyElements(T *first, T *last)
{
    for (; first != last; ++first)
        first->~T();
}

/// Copy-constructs `count` elements in the raw memory at `target`.
template <class T>
void copyElements(const T *source, int count, T *target)
{
    for (int i = 0; i < count; ++i)
        new (target + i) T(source[i]);
}

/// Moves `count` elements to the raw memory at `target`, leaving raw memory behind. The two ranges
/// may overlap.
template <class T>
void relocateElements(T *source, int count, T *target)
{
    if (count <= 0 || source == target)
        return;
    if constexpr (YTypeInfo<T>::isStatic) {
        const bool fromTheFront = target < source;
        for (int step = 0; step < count; ++step) {
            const int i = fromTheFront ? step : count - 1 - step;
            new (target + i) T(std::move(source[i]));
            source[i].~T();
        }
    } else {
        std::memmove(static_cast<void *>(target), source, sizeof(T) * std::size_t(count));
    }
}

/// Returns the first index from `from` on whose element equals `value`, or -1. A negative `from`
/// counts from the end.
template <class Sequence, class T>
int indexOfElement(const Sequence &sequence, const T &value, int from)
{
    const int size = sequence.size();
    for (int i = from < 0 ? std::max(from + size, 0) : from; i < size; ++i) {
        if (sequence.at(i) == value)
            return i;
    }
    return -1;
}

/// Returns the last index up to `from` whose element equals `value`, or -1. A negative `from`
/// counts from the end.
template <class Sequence, class T>
int lastIndexOfElement(const Sequence &sequence, const T &value, int from)
{
    const int size = sequence.size();
    for (int i = from < 0 ? from + size : std::min(from, size - 1); i >= 0; --i) {
        if (sequence.at(i) == value)
            return i;
    }
    return -1;
}

/// Returns the `length` elements from `position` on, as far as they exist; a negative length means
/// all the rest. The whole of a sequence is shared rather than copied.
template <class Sequence>
Sequence midOfElements(const Sequence &sequence, int position, int length)
{
    position = std::clamp(position, 0, sequence.size());
    const int rest = sequence.size() - position;
    const int count = length < 0 ? rest : std::min(length, rest);
    if (count == sequence.size())
        return sequence;

    Sequence part;
    for (int i = 0; i < count; ++i)
        part.append(sequence.at(position + i));
    return part;
}

/// Compares two sequences of one size from the last element to the first, because sequences that
/// were built by appending tend to differ at the end.
template <class Sequence>
bool haveEqualElements(const Sequence &left, const Sequence &right)
{
    const auto first = left.begin();
    for (auto l = left.end(), r = right.end(); l != first;) {
        if (!(*--l == *--r))
            return false;
    }
    return true;
}

} // namespace Tovrane::YxPrivate
