#pragma once

// The steps that the forms of a data stream are made of. The readers set the stream's status and
// also report to their caller, to whom an earlier error would hide the status.

#include "core/bytes/byte_order.h"
#include "io/devices/resizing.h"

#include <tovrane/io/data_stream.h>

#include <optional>

namespace Tovrane::wire {

/// The length that stands for a null value.
constexpr yuint32 NullLength = 0xFFFFFFFF;

inline std::endian orderOf(const YDataStream &stream)
{
    return stream.byteOrder() == YDataStream::BigEndian ? std::endian::big : std::endian::little;
}

/// Writes an integer in its own width, whatever the version.
template <std::integral Integer>
void write(YDataStream &stream, Integer value)
{
    YIODevice *const device = stream.device();
    if (!device)
        return;
    char image[sizeof value];
    bytes::store(image, value, orderOf(stream));
    if constexpr (sizeof value == 1)
        device->putChar(*image);
    else
        device->write(image, sizeof image);
}

/// Reads an integer in its own width, whatever the version.
template <std::integral Integer>
std::optional<Integer> read(YDataStream &stream)
{
    YIODevice *const device = stream.device();
    if (!device)
        return std::nullopt;
    char image[sizeof(Integer)];
    if (sizeof image == 1 ? device->getChar(image)
                          : device->read(image, sizeof image) == std::ssize(image))
        return bytes::load<Integer>(image, orderOf(stream));
    stream.setStatus(YDataStream::ReadPastEnd);
    return std::nullopt;
}

template <std::floating_point Real>
using BitsOf = std::conditional_t<sizeof(Real) == sizeof(yuint32), yuint32, yuint64>;

/// Write and read a float or double. It travels as an integer, because the x87 unit changes a
/// signalling NaN that passes through it.
template <std::floating_point Real>
void writeReal(YDataStream &stream, const Real &value)
{
    write(stream, bytes::load<BitsOf<Real>>(&value, std::endian::native));
}

template <std::floating_point Real>
void readReal(YDataStream &stream, Real &value)
{
    bytes::store(&value, read<BitsOf<Real>>(stream).value_or(0), std::endian::native);
}

/// Appends `count` raw units to a byte array or a string, which becomes null when that fails. It
/// grows in steps, so that a false count costs little memory.
template <typename Array>
bool appendUnits(YDataStream &stream, Array &array, yuint32 count)
{
    constexpr yuint32 stepUnits = 1 << 20;
    const auto fail = [&](YDataStream::Status status) {
        array.clear();
        stream.setStatus(status);
        return false;
    };
    while (count > 0) {
        const int step = int(std::min(count, stepUnits));
        const int size = array.size();
        if (!io::tryResize(array, yint64(size) + step))
            return fail(YDataStream::ReadCorruptData);
        const int stepBytes = step * int(sizeof(typename Array::value_type));
        if (stream.readRawData(reinterpret_cast<char *>(array.data() + size), stepBytes)
            != stepBytes)
            return fail(YDataStream::ReadPastEnd);
        count -= step;
    }
    return true;
}

} // namespace Tovrane::wire
