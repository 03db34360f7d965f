// The form of a variant in a data stream.

#include "core/global/nesting.h"

#include <tovrane/core/messages.h>
#include <tovrane/io/data_stream.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/variant.h>

#include <optional>

namespace Tovrane {
namespace {

using enum YVariant::Type;

/// The types by their ids in the early versions. A byte array is written with the later of its two.
constexpr YVariant::Type earlyTypes[] = {
    Invalid, Map,      List,      String,     StringList,  Font,   Pixmap,   Brush,      Rect,
    Size,    Color,    Palette,   ColorGroup, Icon,        Point,  Image,    Int,        UInt,
    Bool,    Double,   ByteArray, Polygon,    Region,      Bitmap, Cursor,   SizePolicy, Date,
    Time,    DateTime, ByteArray, BitArray,   KeySequence, Pen,    LongLong, ULongLong,
};

/// What stands before a variant's value.
struct Head {
    int type;
    bool isNull;
};

/// Returns the id of `type` in the stream's version, if it has one.
std::optional<yuint32> storedId(const YDataStream &stream, YVariant::Type type)
{
    if (stream.version() >= YDataStream::VariantTypeVersion)
        return type;
    for (yuint32 id = std::size(earlyTypes); id-- > 0;) {
        if (earlyTypes[id] == type)
            return id;
    }
    return std::nullopt;
}

std::optional<int> typeOfStoredId(const YDataStream &stream, yuint32 id)
{
    if (stream.version() < YDataStream::VariantTypeVersion)
        return id < std::size(earlyTypes) ? std::optional<int>(earlyTypes[id]) : std::nullopt;
    // The ids of user types differ from one process to the next; only their names identify them.
    return id < YMetaType::User ? std::optional<int>(id) : std::nullopt;
}

/// Returns nothing when the data names no type.
std::optional<Head> readHead(YDataStream &stream)
{
    yuint32 id = 0;
    stream >> id;
    std::optional<int> type = typeOfStoredId(stream, id);
    if (!type)
        return std::nullopt;

    yuint8 flags = 0;
    if (stream.version() >= YDataStream::NullVariantVersion)
        stream >> flags;
    if (type == UserType) {
        YByteArray name;
        stream >> name;
        type = YMetaType::type(name.constData());
        if (type == Invalid)
            return std::nullopt;
    }
    if (!YMetaType::typeName(*type))
        return std::nullopt;
    return Head{*type, (flags & 1) != 0};
}

} // namespace

void YVariant::save(YDataStream &stream) const
{
    const NestingLevel level(stream.m_variantDepth);
    if (level.isTooDeep()) {
        stream.setStatus(YDataStream::ReadCorruptData);
        return;
    }

    const std::optional<yuint32> id = storedId(stream, type());
    stream << id.value_or(Invalid);
    if (stream.version() >= YDataStream::NullVariantVersion)
        stream << bool(d.isNull);
    if (!id || !isValid()) {
        stream << YString();
        return;
    }

    if (type() == UserType)
        stream << YMetaType::typeName(userType());
    if (!YMetaType::save(stream, userType(), constData())) {
        stream.setStatus(YDataStream::ReadCorruptData);
        yWarning("YVariant::save: unable to save type %d.", userType());
    }
}

void YVariant::load(YDataStream &stream)
{
    clear();
    const NestingLevel level(stream.m_variantDepth);
    const std::optional<Head> head = level.isTooDeep() ? std::nullopt : readHead(stream);
    if (head && head->type == Invalid) {
        YString padding;
        stream >> padding;
        return;
    }

    if (head)
        create(head->type, nullptr);
    if (!isValid()) {
        // The length of the value is unknown, so whatever follows it is out of reach.
        stream.setStatus(YDataStream::ReadCorruptData);
        return;
    }

    d.isNull = head->isNull;
    if (!YMetaType::load(stream, userType(), data())) {
        stream.setStatus(YDataStream::ReadCorruptData);
        yWarning("YVariant::load: unable to load type %d.", userType());
    }
}

YDataStream &operator<<(YDataStream &stream, const YVariant &variant)
{
    variant.save(stream);
    return stream;
}

YDataStream &operator>>(YDataStream &stream, YVariant &variant)
{
    variant.load(stream);
    return stream;
}

YDataStream &operator<<(YDataStream &stream, YVariant::Type type)
{
    return stream << yint32(type);
}

YDataStream &operator>>(YDataStream &stream, YVariant::Type &type)
{
    yint32 id = 0;
    stream >> id;
    type = static_cast<YVariant::Type>(id);
    return stream;
}

} // namespace Tovrane
