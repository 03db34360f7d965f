// The compressed form of data is its length as a 32-bit big-endian number, followed by one zlib
// stream (RFC 1950). Empty data has no stream.

#pragma once

#include <tovrane/core/byte_array.h>

namespace Tovrane {

/// Returns the compressed form of `size` bytes at a `level` from 0 (fastest) to 9 (smallest); any
/// other level means zlib's default. On failure it warns and returns an empty array.
Y_CORE_EXPORT YByteArray yCompress(const uchar *data, int size, int level = -1);

inline YByteArray yCompress(const YByteArray &data, int level = -1)
{
    return yCompress(reinterpret_cast<const uchar *>(data.constData()), data.size(), level);
}

/// Returns the data of a compressed form, or warns and returns null when the form is corrupt. The
/// stored length is only a hint: no more is allocated than `size` bytes can expand to.
Y_CORE_EXPORT YByteArray yUncompress(const uchar *data, int size);

inline YByteArray yUncompress(const YByteArray &data)
{
    return yUncompress(reinterpret_cast<const uchar *>(data.constData()), data.size());
}

} // namespace Tovrane
