/*
 * Packs bytes into a four-byte big-endian size followed by a zlib stream, and unpacks that form.
 * Unpacking takes the stored size as a first guess at the room needed and enlarges it while zlib
 * reports too little. Failures are reported through yWarning.
 */
#include <tovrane/core/compression.h>
#include <tovrane/core/messages.h>

#include "core/bytes/byte_order.h"
#include "core/bytes/byte_view.h"

#include <algorithm>
#include <zlib.h>

namespace Tovrane {
namespace {

constexpr int HeaderSize = sizeof(yuint32);

/// The most that one byte of a deflate stream expands to: 258 bytes for every two bits.
constexpr yint64 MaxExpansion = 1032;

/// Expands `stream` into `data`, which gets `room` bytes for it. Returns zlib's status.
int expand(YByteArray &data, yint64 room, const uchar *stream, int streamSize)
{
    data.clear(); // The last attempt's room goes before the next is taken.
    data = bytes::allocate(room);
    if (data.isNull())
        return Z_MEM_ERROR;
    // On entry zlib reads the capacity from `size`; on return it holds the number of bytes
    // written, to which the array is then cut.
    uLongf size = data.size();
    const int status =
        uncompress(reinterpret_cast<uchar *>(data.data()), &size, stream, streamSize);
    data.truncate(int(size));
    return status;
}

} // namespace

YByteArray yCompress(const uchar *data, int size, int level)
{
    // Empty input becomes a bare header of zeros, which yUncompress turns into a null array
    // without a warning.
    if (size <= 0)
        return YByteArray(HeaderSize, '\0');
    if (!data) {
        yWarning("yCompress: Data is null");
        return {};
    }
    if (level < Z_DEFAULT_COMPRESSION || level > Z_BEST_COMPRESSION)
        level = Z_DEFAULT_COMPRESSION;

    uLongf streamSize = compressBound(size);
    YByteArray form = bytes::allocate(HeaderSize + yint64(streamSize));
    auto *const out = form.isNull() ? nullptr : reinterpret_cast<uchar *>(form.data());
    if (!out || compress2(out + HeaderSize, &streamSize, data, size, level) != Z_OK) {
        yWarning("yCompress: Z_MEM_ERROR: Not enough memory");
        return "";
    }
    // Written last, into the four bytes kept free before the stream. The fixed order makes the
    // form the same on every machine.
    bytes::store(out, yuint32(size), std::endian::big);
    form.truncate(HeaderSize + int(streamSize));
    return form;
}

YByteArray yUncompress(const uchar *data, int size)
{
    if (!data) {
        yWarning("yUncompress: Data is null");
        return {};
    }
    if (size <= HeaderSize) {
        if (size < HeaderSize || bytes::load<yuint32>(data, std::endian::big) != 0)
            yWarning("yUncompress: Input data is corrupted");
        return {};
    }

    const int streamSize = size - HeaderSize;
    const yint64 limit = streamSize * MaxExpansion;
    // The stored size can't be relied on, so it is held to what the stream could yield: 10 bytes
    // allow at most 10320. The lower bound of 1 ensures that there is a buffer to try.
    yint64 room = std::clamp<yint64>(bytes::load<yuint32>(data, std::endian::big), 1, limit);
    YByteArray result;
    int status = expand(result, room, data + HeaderSize, streamSize);
    // A stored size of 100 for 350 bytes leads to tries with 100, 200 and 400. The last try uses
    // exactly `limit`, which ends the loop.
    while (status == Z_BUF_ERROR && room < limit) {
        room = std::min(room * 2, limit);
        status = expand(result, room, data + HeaderSize, streamSize);
    }

    if (status == Z_OK)
        return result;
    if (status == Z_MEM_ERROR)
        yWarning("yUncompress: Z_MEM_ERROR: Not enough memory");
    else
        yWarning("yUncompress: Z_DATA_ERROR: Input data is corrupted");
    return {};
}

} // namespace Tovrane
