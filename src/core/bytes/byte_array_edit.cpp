// The members that add, remove and replace bytes.

#include <tovrane/core/byte_array.h>
#include <tovrane/core/byte_array_matcher.h>

#include "core/bytes/byte_view.h"
#include "core/bytes/units.h"

#include <algorithm>

namespace Tovrane {

using bytes::view;

/// Returns a second reference to the record if `argument` lies in it. While that is held, a write
/// goes to a new record and leaves the argument intact.
YByteArray YByteArray::keepAlive(std::string_view argument) const
{
    return units::overlap(view(*this), argument) ? *this : YByteArray();
}

YByteArray &YByteArray::appendBytes(std::string_view bytes)
{
    const yint64 newSize = size() + yint64(bytes.size());
    if (!isWritable() || newSize > capacity()) {
        // The second reference forces makeRoom() to build a new record instead of moving the old
        // one, so `bytes` stays readable if it points into this array. The repeated call then
        // finds a writable record with enough room and goes straight to the copy below, so the
        // recursion is one level deep. If memory runs out, the array is unchanged.
        const YByteArray source = keepAlive(bytes);
        return makeRoom(newSize) ? appendBytes(bytes) : *this;
    }
    units::put(d->data + size(), bytes);
    setSize(int(newSize));
    return *this;
}

YByteArray &YByteArray::append(const YByteArray &bytes)
{
    if (bytes.isNull())
        return *this;
    // Takes a reference instead of copying. An empty array with a record of its own is left out,
    // so that reserved room is kept, and so is raw data, whose bytes lie outside its record.
    if ((isNull() || d == &shared_empty) && !bytes.isRaw())
        return *this = bytes;
    return appendBytes(view(bytes));
}

YByteArray &YByteArray::append(const char *text)
{
    return text ? appendBytes(text) : *this;
}

YByteArray &YByteArray::append(const char *data, int size)
{
    // A negative size means that the text ends at its first 0 byte.
    const std::string_view bytes = size < 0 ? view(data) : view(data, size);
    return bytes.empty() ? *this : appendBytes(bytes);
}

YByteArray &YByteArray::append(char byte)
{
    // expand() takes the index of the new last byte, so size() has already grown by one when the
    // byte is stored.
    if (expand(size()))
        d->data[size() - 1] = byte;
    return *this;
}

YByteArray &YByteArray::prepend(const YByteArray &bytes)
{
    return isEmpty() ? append(bytes) : splice(0, 0, view(bytes));
}

YByteArray &YByteArray::prepend(const char *text)
{
    return isEmpty() ? append(text) : splice(0, 0, view(text));
}

YByteArray &YByteArray::prepend(char byte)
{
    return isEmpty() ? append(byte) : splice(0, 0, {&byte, 1});
}

/// Puts `bytes` in place of up to `count` bytes at `position`.
YByteArray &YByteArray::splice(int position, int count, std::string_view bytes)
{
    const int removed = units::clip(size(), position, std::max(count, 0)).size;
    // A negative position changes nothing, and inserting no bytes past the end does not lengthen
    // the array.
    if (position < 0 || (removed == 0 && bytes.empty()))
        return *this;

    const YByteArray source = keepAlive(bytes);
    // A position past the end counts the gap: 2 bytes put at 5 into an array of 3 give 5 - 0 + 2 =
    // 7. Replacing 3 of 10 bytes by 1 gives 10 - 3 + 1 = 8.
    const yint64 newSize = std::max(position, size()) - removed + yint64(bytes.size());
    // A null array gets exactly the room it needs, without the growth reserve that makeRoom()
    // would add. The check comes first because the size is then narrowed to int.
    if (isNull() && YxPrivate::checkedSize(newSize))
        reserve(int(newSize));
    if (newSize > size() ? makeRoom(newSize) : makeWritable()) {
        units::splice(d->data, size(), position, removed, bytes);
        // Resized only after the bytes have moved, since shrinking first would cut off a tail that
        // has yet to move down.
        resize(int(newSize));
    }
    return *this;
}

YByteArray &YByteArray::insert(int position, const YByteArray &bytes)
{
    return splice(position, 0, view(bytes));
}

YByteArray &YByteArray::insert(int position, const char *text)
{
    return splice(position, 0, view(text));
}

YByteArray &YByteArray::insert(int position, char byte)
{
    return splice(position, 0, {&byte, 1});
}

YByteArray &YByteArray::remove(int position, int count)
{
    return splice(position, count, "");
}

YByteArray &YByteArray::replace(int position, int count, const YByteArray &after)
{
    return splice(position, count, view(after));
}

YByteArray &YByteArray::replace(int position, int count, const char *after)
{
    return splice(position, count, view(after));
}

YByteArray &YByteArray::replaceAll(std::string_view before, std::string_view after)
{
    if (isNull() || (before.data() == after.data() && before.size() == after.size()))
        return *this;

    // Either text may lie in this array. Held until the end, these references keep both unchanged
    // while matches are being overwritten.
    const YByteArray sources[] = {keepAlive(before), keepAlive(after)};
    const int patternSize = int(before.size());
    const YByteArrayMatcher matcher(before.data(), patternSize);
    const auto find = [&](std::string_view text, int from) {
        return matcher.indexIn(text.data(), int(text.size()), from);
    };

    const yint64 gain = yint64(after.size()) - patternSize;
    // Only a longer replacement needs the matches counted beforehand. Putting 4 bytes for 2 at
    // three matches gains 2 each, so room for 6 more is made in one step; otherwise growth is 0
    // and the existing block is enough.
    const yint64 growth = gain > 0 ? gain * units::countMatches(view(*this), patternSize, find) : 0;
    if (growth > 0 ? makeRoom(size() + growth) : makeWritable())
        resize(units::replaceMatches(d->data, size(), int(growth), patternSize, after, find));
    return *this;
}

YByteArray &YByteArray::replace(const char *before, int beforeSize, const char *after,
                                int afterSize)
{
    return replaceAll(view(before, beforeSize), view(after, afterSize));
}

YByteArray &YByteArray::replace(const YByteArray &before, const YByteArray &after)
{
    return replaceAll(view(before), view(after));
}

YByteArray &YByteArray::replace(const YByteArray &before, const char *after)
{
    return replaceAll(view(before), view(after));
}

YByteArray &YByteArray::replace(const char *before, const YByteArray &after)
{
    return replaceAll(view(before), view(after));
}

YByteArray &YByteArray::replace(const char *before, const char *after)
{
    return replaceAll(view(before), view(after));
}

YByteArray &YByteArray::replace(char before, const YByteArray &after)
{
    return replaceAll({&before, 1}, view(after));
}

YByteArray &YByteArray::replace(char before, const char *after)
{
    return replaceAll({&before, 1}, view(after));
}

YByteArray &YByteArray::replace(char before, char after)
{
    // One byte for one leaves the size alone, so neither a search for matches nor room is needed,
    // only a record that may be written.
    if (!isEmpty() && makeWritable())
        std::replace(d->data, d->data + size(), before, after);
    return *this;
}

} // namespace Tovrane
