// The members of YByteArray that take a string, which they convert with toAscii().

#include <tovrane/core/byte_array.h>

#include <tovrane/core/string.h>

namespace Tovrane {

YByteArray &YByteArray::append(const YString &string)
{
    // toAscii() returns a YByteArray, so this picks the overload for byte arrays and does not call
    // itself.
    return append(string.toAscii());
}

YByteArray &YByteArray::insert(int position, const YString &string)
{
    // `position` counts bytes of this array, not units of `string`.
    return insert(position, string.toAscii());
}

YByteArray &YByteArray::replace(char before, const YString &after)
{
    return replace(before, after.toAscii());
}

YByteArray &YByteArray::replace(const YString &before, const YByteArray &after)
{
    return replace(before.toAscii(), after);
}

YByteArray &YByteArray::replace(const YString &before, const char *after)
{
    return replace(before.toAscii(), after);
}

int YByteArray::indexOf(const YString &pattern, int from) const
{
    // `from` and the result are byte positions in this array; just the pattern is converted.
    return indexOf(pattern.toAscii(), from);
}

int YByteArray::lastIndexOf(const YString &pattern, int from) const
{
    return lastIndexOf(pattern.toAscii(), from);
}

} // namespace Tovrane
