// The small steps between byte arrays and plain runs of bytes.

#pragma once

#include <tovrane/core/byte_array.h>

#include <string_view>

namespace Tovrane::bytes {

inline std::string_view view(const YByteArray &array)
{
    return {array.constData(), std::size_t(array.size())};
}

/// A null pointer reads as an empty text.
inline std::string_view view(const char *text)
{
    return text ? text : "";
}

/// A null pointer or a negative size reads as no bytes.
inline std::string_view view(const char *data, int size)
{
    return data && size > 0 ? std::string_view(data, size) : "";
}

/// Returns the bytes in the type that C libraries and arithmetic want.
inline const uchar *unsignedData(const YByteArray &array)
{
    return reinterpret_cast<const uchar *>(array.constData());
}

/// Returns an array of `size` unset bytes and no spare room; null when it cannot be had.
inline YByteArray allocate(yint64 size)
{
    YByteArray array;
    if (const std::optional<int> checked = YxPrivate::checkedSize(size))
        array.resize(*checked);
    return array;
}

/// Returns the array that `write(char *)` fills with at most `room` bytes. `write` returns the end
/// of what it wrote; it is not called when there is no room, or none can be had (the array is
/// null).
template <typename Write>
YByteArray build(yint64 room, Write write)
{
    YByteArray array = allocate(room);
    if (!array.isEmpty()) {
        char *const start = array.data();
        array.truncate(int(write(start) - start));
    }
    return array;
}

} // namespace Tovrane::bytes
