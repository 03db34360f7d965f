// The members that derive a new array from an array.

#include <tovrane/core/byte_array.h>
#include <tovrane/core/list.h>

#include "core/bytes/byte_view.h"
#include "core/bytes/latin1.h"
#include "core/bytes/units.h"

#include <algorithm>
#include <cctype>

namespace Tovrane {
namespace {

using bytes::view;

bool isSpace(char byte)
{
    // The cast matters where char is signed: isspace() is undefined for negative values other than
    // EOF.
    return std::isspace(uchar(byte)) != 0;
}

/// Returns a copy of the range, or shares the array if the range is all of it.
YByteArray slice(const YByteArray &array, units::Range range)
{
    // A range as long as the array can only be the whole of it, so comparing the sizes is enough.
    // A null array thus stays null, while an empty part of a longer array is empty but not null.
    if (range.size == array.size())
        return array;
    return YByteArray(array.constData() + range.start, range.size);
}

/// Returns a copy with `map` applied to the bytes before the first 0 byte.
template <char (*map)(char)>
YByteArray mapText(const YByteArray &array)
{
    if (array.isEmpty())
        return YByteArray("");
    return bytes::build(array.size(), [&](char *out) {
        // Whatever follows the first 0 byte is copied as it is: "Ab", 0, "Cd" in lower case is
        // "ab", 0, "Cd".
        const char *const textEnd = std::find(array.begin(), array.end(), '\0');
        return std::copy(textEnd, array.end(), std::transform(array.begin(), textEnd, out, map));
    });
}

enum class Side { Left, Right };

YByteArray justified(const YByteArray &array, Side side, int width, char fill, bool truncate)
{
    // Nothing to pad. A negative width with `truncate` gives no bytes, as left() clamps it to 0.
    if (width <= array.size())
        return truncate ? array.left(width) : array;
    return bytes::build(width, [&](char *out) {
        std::fill_n(out, width, fill);
        // The text overwrites part of the fill. Three bytes set right in a width of 5 start at
        // offset 2.
        units::put(side == Side::Left ? out : out + width - array.size(), view(array));
        return out + width;
    });
}

} // namespace

YByteArray YByteArray::left(int count) const
{
    return slice(*this, {0, std::clamp(count, 0, size())});
}

YByteArray YByteArray::right(int count) const
{
    const int kept = std::clamp(count, 0, size());
    return slice(*this, {size() - kept, kept});
}

YByteArray YByteArray::mid(int position, int count) const
{
    // A start at or past the end gives a null array, not merely an empty one.
    if (isEmpty() || position >= size())
        return {};
    return slice(*this, units::clip(size(), position, count));
}

YByteArray YByteArray::trimmed() const
{
    return slice(*this, units::trim(view(*this), isSpace));
}

YByteArray YByteArray::simplified() const
{
    if (isEmpty())
        return *this;
    // size() is only the upper bound for the output; the returned end tells how much was written.
    return bytes::build(
        size(), [&](char *out) { return out + units::simplify(out, view(*this), isSpace); });
}

YByteArray YByteArray::toLower() const
{
    return mapText<latin1::toLower>(*this);
}

YByteArray YByteArray::toUpper() const
{
    return mapText<latin1::toUpper>(*this);
}

YByteArray YByteArray::leftJustified(int width, char fill, bool truncate) const
{
    return justified(*this, Side::Left, width, fill, truncate);
}

YByteArray YByteArray::rightJustified(int width, char fill, bool truncate) const
{
    return justified(*this, Side::Right, width, fill, truncate);
}

YByteArray YByteArray::repeated(int times) const
{
    if (isEmpty() || times == 1)
        return *this;
    if (times <= 0)
        return {};
    // Multiplied in 64 bits, since 100000 bytes repeated 50000 times would overflow an int.
    const yint64 total = yint64(size()) * times;
    return bytes::build(total, [&](char *out) {
        units::repeat(out, int(total), view(*this));
        return out + total;
    });
}

YList<YByteArray> YByteArray::split(char separator) const
{
    YList<YByteArray> pieces;
    int start = 0;
    for (int end = indexOf(separator); end != -1; end = indexOf(separator, start)) {
        pieces.append(mid(start, end - start));
        start = end + 1;
    }
    // Without a separator this is the only piece. After a separator at the very end, `start`
    // equals size(), and the last piece is the null array that mid() returns there.
    pieces.append(mid(start));
    return pieces;
}

} // namespace Tovrane
