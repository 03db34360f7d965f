#include <tovrane/core/private/list_data.h>

#include "core/containers/allocation.h"

#include <cstddef>
#include <cstring>

namespace Tovrane {
namespace {

constexpr containers::BlockLayout layout{"YList", offsetof(YListData::Data, array), sizeof(void *)};
static_assert(sizeof(void *) != 4 || layout.headerSize == 20);

/// Moves `count` slots from `first` on by `distance`.
void shiftSlots(void **first, int count, int distance)
{
    // Taking the first element of a queue moves nothing, and should not cost a call.
    if (count > 0)
        std::memmove(first + distance, first, sizeof(void *) * std::size_t(count));
}

/// Moves the elements before index `i` by `distance`, and the list's beginning with them.
void shiftHead(YListData &list, int i, int distance)
{
    shiftSlots(list.begin(), i, distance);
    list.d->begin += distance;
}

/// Moves the elements from index `i` on by `distance`, and the list's end with them.
void shiftTail(YListData &list, int i, int distance)
{
    shiftSlots(list.at(i), list.size() - i, distance);
    list.d->end += distance;
}

/// Moves all elements so that the first lies in the slot `begin`.
void placeAt(YListData &list, int begin)
{
    const int distance = begin - list.d->begin;
    shiftTail(list, 0, distance);
    list.d->begin = begin;
}

void grow(YListData &list)
{
    list.realloc(layout.grownCount(list.d->alloc + 1));
}

} // namespace

constinit YListData::Data YListData::shared_null = {{1}, 0, 0, 0, true, {nullptr}};

void **YListData::append()
{
    if (d->end == d->alloc) {
        // A list used as a queue reuses the room at its front, but keeps some for prepending.
        if (d->begin > 2 * d->alloc / 3)
            placeAt(*this, size());
        else
            grow(*this);
    }
    ++d->end;
    return end() - 1;
}

void **YListData::append(const YListData &other)
{
    const int count = other.size();
    if (count > d->alloc - d->end)
        realloc(layout.grownCount(d->end + count));
    void **const first = end();
    std::memcpy(first, other.begin(), sizeof(void *) * std::size_t(count));
    d->end += count;
    return first;
}

void **YListData::prepend()
{
    if (d->begin == 0) {
        if (size() >= d->alloc / 3)
            grow(*this);
        const int roomAtEnd = size() < d->alloc / 3 ? size() : 0;
        placeAt(*this, d->alloc - size() - roomAtEnd);
    }
    --d->begin;
    return begin();
}

void **YListData::insert(int i)
{
    if (i <= 0)
        return prepend();
    if (i >= size())
        return append();

    if (d->begin == 0 && d->end == d->alloc)
        grow(*this);
    if (d->begin > 0 && (d->end == d->alloc || i < size() - i))
        shiftHead(*this, i, -1);
    else
        shiftTail(*this, i, 1);
    return at(i);
}

void YListData::remove(int i)
{
    remove(i, 1);
}

void YListData::remove(int i, int count)
{
    const int middle = i + count / 2;
    if (middle < size() - middle)
        shiftHead(*this, i, count);
    else
        shiftTail(*this, i + count, -count);
}

void **YListData::erase(void **slot)
{
    const int i = int(slot - begin());
    remove(i);
    return at(i);
}

void YListData::move(int from, int to)
{
    if (from == to)
        return;
    void *moved;
    std::memcpy(&moved, at(from), sizeof moved);

    // Over a long distance it is cheaper to shift the elements outside the two places.
    const bool isFar = 3 * (from < to ? to - from : from - to) >= 2 * size();
    if (from < to && isFar && d->end < d->alloc) {
        shiftTail(*this, to + 1, 1);
        shiftHead(*this, from, 1);
    } else if (from < to) {
        shiftSlots(at(from + 1), to - from, -1);
    } else if (isFar && d->begin > 0) {
        shiftTail(*this, from + 1, -1);
        shiftHead(*this, to, -1);
    } else {
        shiftSlots(at(to), from - to, 1);
    }
    std::memcpy(at(to), &moved, sizeof moved);
}

YListData::Data *YListData::detach2()
{
    const YListData old = *this;
    d = static_cast<Data *>(layout.allocate(old.d->alloc));
    d->ref = 1;
    d->alloc = old.d->alloc;
    d->begin = old.d->begin;
    d->end = old.d->end;
    d->sharable = true;
    std::memcpy(begin(), old.begin(), sizeof(void *) * std::size_t(size()));
    return old.d;
}

YListData::Data *YListData::detach()
{
    Data *const old = detach2();
    return old->ref.deref() ? nullptr : old;
}

void YListData::realloc(int alloc)
{
    d = static_cast<Data *>(layout.reallocate(d, alloc));
    d->alloc = alloc;
    if (alloc == 0)
        d->begin = d->end = 0;
}

} // namespace Tovrane
