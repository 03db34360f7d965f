#include <tovrane/io/data_stream_forms.h>

#include "io/streams/wire.h"

#include <tovrane/core/bit_array.h>
#include <tovrane/core/line.h>
#include <tovrane/core/rect.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/regexp.h>

#include <span>

namespace Tovrane {
namespace {

bool readByteArray(YDataStream &stream, YByteArray &array)
{
    array.clear();
    const std::optional<yuint32> length = wire::read<yuint32>(stream);
    if (!length || *length == wire::NullLength)
        return length.has_value();
    array = "";
    return wire::appendUnits(stream, array, *length);
}

/// Copies code units between the machine's byte order and the stream's.
void copyUnits(std::span<const YChar> units, YChar *target, const YDataStream &stream)
{
    const std::endian order = wire::orderOf(stream);
    for (const YChar unit : units)
        bytes::store(target++, unit.unicode(), order);
}

// A geometry value is stored as the coordinates that it consists of, in the order of its members.
// Doubles are handled as their bits, like every real number.

template <typename Coordinate, typename Shape>
using Coordinates = std::array<Coordinate, sizeof(Shape) / sizeof(Coordinate)>;

template <typename Coordinate>
bool isNarrowed(const YDataStream &stream)
{
    return std::is_same_v<Coordinate, yint32> && stream.version() == YDataStream::FirstVersion;
}

template <typename Coordinate, typename Shape>
YDataStream &writeShape(YDataStream &stream, const Shape &shape)
{
    for (const Coordinate value : std::bit_cast<Coordinates<Coordinate, Shape>>(shape)) {
        if (isNarrowed<Coordinate>(stream))
            wire::write(stream, yint16(value));
        else
            wire::write(stream, value);
    }
    return stream;
}

template <typename Coordinate, typename Shape>
YDataStream &readShape(YDataStream &stream, Shape &shape)
{
    Coordinates<Coordinate, Shape> values;
    for (Coordinate &value : values) {
        if (isNarrowed<Coordinate>(stream))
            value = wire::read<yint16>(stream).value_or(0);
        else
            value = wire::read<Coordinate>(stream).value_or(0);
    }
    std::memcpy(static_cast<void *>(&shape), values.data(), sizeof shape);
    return stream;
}

} // namespace

// Bytes and bits

YDataStream &operator<<(YDataStream &stream, const YByteArray &bytes)
{
    if (bytes.isNull() && stream.version() >= YDataStream::NullByteArrayVersion)
        return stream << wire::NullLength;
    return stream.writeBytes(bytes.constData(), bytes.size());
}

YDataStream &operator>>(YDataStream &stream, YByteArray &bytes)
{
    readByteArray(stream, bytes);
    return stream;
}

YDataStream &operator<<(YDataStream &stream, const YBitArray &bits)
{
    stream << yuint32(bits.size());
    if (const YByteArray &stored = bits.data_ptr(); stored.size() > 1)
        stream.writeRawData(stored.constData() + 1, stored.size() - 1);
    return stream;
}

YDataStream &operator>>(YDataStream &stream, YBitArray &bits)
{
    bits.clear();
    const yuint32 count = wire::read<yuint32>(stream).value_or(0);
    if (count == 0)
        return stream;
    if (count > INT_MAX) {
        stream.setStatus(YDataStream::ReadCorruptData);
        return stream;
    }

    // The array's first byte counts its own bits and the unused ones of the last byte.
    const int unusedBits = -count % CHAR_BIT;
    YByteArray stored(1, char(CHAR_BIT + unusedBits));
    if (!wire::appendUnits(stream, stored, (count + unusedBits) / CHAR_BIT))
        return stream;
    if (std::countl_zero(uchar(stored.at(stored.size() - 1))) < unusedBits)
        stream.setStatus(YDataStream::ReadCorruptData);
    else
        bits.data_ptr() = stored;
    return stream;
}

// Text

YDataStream &operator<<(YDataStream &stream, const YChar &ch)
{
    return stream << ch.unicode();
}

YDataStream &operator>>(YDataStream &stream, YChar &ch)
{
    ch = wire::read<yuint16>(stream).value_or(0);
    return stream;
}

YDataStream &operator<<(YDataStream &stream, const YString &text)
{
    if (stream.version() == YDataStream::FirstVersion)
        return stream << text.toLatin1();
    if (text.isNull() && stream.version() >= YDataStream::NullStringVersion)
        return stream << wire::NullLength;

    std::span<const YChar> rest(text.begin(), text.end());
    stream << yuint32(rest.size_bytes());
    while (!rest.empty()) {
        constexpr std::size_t stepUnits = 2048;
        alignas(YChar) char image[stepUnits * sizeof(YChar)];
        const std::span<const YChar> step = rest.first(std::min(rest.size(), stepUnits));
        copyUnits(step, reinterpret_cast<YChar *>(image), stream);
        stream.writeRawData(image, int(step.size_bytes()));
        rest = rest.subspan(step.size());
    }
    return stream;
}

YDataStream &operator>>(YDataStream &stream, YString &text)
{
    text.clear();
    if (stream.version() == YDataStream::FirstVersion) {
        if (YByteArray latin1; readByteArray(stream, latin1))
            text = YString::fromLatin1(latin1.constData());
        return stream;
    }

    const yuint32 length = wire::read<yuint32>(stream).value_or(wire::NullLength);
    if (length == wire::NullLength)
        return stream;
    if (length == 0)
        text = YLatin1String("");
    else if (length % sizeof(YChar) != 0)
        stream.setStatus(YDataStream::ReadCorruptData);
    else if (wire::appendUnits(stream, text, length / sizeof(YChar)))
        copyUnits({text.constBegin(), text.constEnd()}, text.data(), stream);
    return stream;
}

YDataStream &operator<<(YDataStream &stream, const YLocale &locale)
{
    return stream << locale.name();
}

YDataStream &operator>>(YDataStream &stream, YLocale &locale)
{
    YString name;
    stream >> name;
    locale = YLocale(name);
    return stream;
}

YDataStream &operator<<(YDataStream &stream, const YRegExp &regExp)
{
    return stream << regExp.pattern() << yuint8(regExp.caseSensitivity())
                  << yuint8(regExp.patternSyntax()) << regExp.isMinimal();
}

YDataStream &operator>>(YDataStream &stream, YRegExp &regExp)
{
    YString pattern;
    bool isCaseSensitive = false;
    yuint8 syntax = 0;
    bool isMinimal = false;
    stream >> pattern >> isCaseSensitive >> syntax >> isMinimal;
    regExp = YRegExp(pattern, isCaseSensitive ? Yx::CaseSensitive : Yx::CaseInsensitive,
                     YRegExp::PatternSyntax(syntax));
    regExp.setMinimal(isMinimal);
    return stream;
}

// Geometry

#define Y_DEFINE_SHAPE_FORM(Shape, Coordinate)                                                     \
    YDataStream &operator<<(YDataStream &stream, const Shape &shape)                               \
    {                                                                                              \
        return writeShape<Coordinate>(stream, shape);                                              \
    }                                                                                              \
    YDataStream &operator>>(YDataStream &stream, Shape &shape)                                     \
    {                                                                                              \
        return readShape<Coordinate>(stream, shape);                                               \
    }

Y_DEFINE_SHAPE_FORM(YPoint, yint32)
Y_DEFINE_SHAPE_FORM(YSize, yint32)
Y_DEFINE_SHAPE_FORM(YRect, yint32)
Y_DEFINE_SHAPE_FORM(YLine, yint32)
Y_DEFINE_SHAPE_FORM(YPointF, wire::BitsOf<double>)
Y_DEFINE_SHAPE_FORM(YSizeF, wire::BitsOf<double>)
Y_DEFINE_SHAPE_FORM(YRectF, wire::BitsOf<double>)
Y_DEFINE_SHAPE_FORM(YLineF, wire::BitsOf<double>)

} // namespace Tovrane
