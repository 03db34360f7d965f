// Conversions between the values of variants.

#include "object/variant/conversions.h"

#include "core/global/plain_arithmetic.h"
#include "object/meta/value_types.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

namespace Tovrane {
namespace {

using enum YMetaType::Type;

// Which types convert at all.

constexpr int maxSources = 15;

struct Convertible {
    int target;
    int sources[maxSources];
};

constexpr Convertible convertibles[] = {
    {Bool, {Int, UInt, LongLong, ULongLong, Double, Char, String, ByteArray}},
    {Int,
     {Bool, UInt, LongLong, ULongLong, Double, Char, String, ByteArray, KeySequence, Long, Short,
      PlainChar, ULong, UShort, UChar}},
    {UInt, {Bool, Int, LongLong, ULongLong, Double, Char, String, ByteArray}},
    {LongLong, {Bool, Int, UInt, ULongLong, Double, Char, String, ByteArray}},
    {ULongLong, {Bool, Int, UInt, LongLong, Double, Char, String, ByteArray}},
    {Double, {Bool, Int, UInt, LongLong, ULongLong, String, ByteArray}},
    {Char, {Int, UInt, LongLong, ULongLong}},
    {List, {StringList}},
    {String,
     {Bool, Int, UInt, LongLong, ULongLong, Double, Char, StringList, ByteArray, Date, Time,
      DateTime, Font, Color, KeySequence}},
    {StringList, {List, String}},
    {ByteArray, {Bool, Int, UInt, LongLong, ULongLong, Double, String, Color}},
    {Date, {String, DateTime}},
    {Time, {String, DateTime}},
    {DateTime, {String, Date}},
    {Rect, {RectF}},
    {RectF, {Rect}},
    {Size, {SizeF}},
    {SizeF, {Size}},
    {Line, {LineF}},
    {LineF, {Line}},
    {Point, {PointF}},
    {PointF, {Point}},
    {Font, {String}},
    {Pixmap, {Image, Bitmap, Brush}},
    {Brush, {Color, Pixmap}},
    {Color, {String, ByteArray, Brush}},
    {Image, {Pixmap, Bitmap}},
    {Bitmap, {Pixmap, Image}},
    {KeySequence, {String, Int}},
};

bool isFurtherNumericType(int type)
{
    return type >= Long && type <= Float;
}

bool isTextType(int type)
{
    return type == String || type == ByteArray;
}

// The conversions: one overload of convertValue() for each pair of types that has one.

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;
template <typename T>
concept Number = std::integral<T> || std::floating_point<T>;
template <typename T>
concept Text = std::same_as<T, YString> || std::same_as<T, YByteArray>;
template <typename T>
concept Calendar = std::same_as<T, YDate> || std::same_as<T, YTime> || std::same_as<T, YDateTime>;

template <typename From, typename To>
bool convertValue(const From &, To &to)
{
    if constexpr (Number<To>)
        to = {};
    return false;
}

template <Number From, Number To>
bool convertValue(const From &from, To &to)
{
    if constexpr (std::integral<From> || std::floating_point<To>) {
        to = static_cast<To>(from);
        return true;
    } else {
        // Halves go up. Whatever fits 64 bits is cut to the target's width; the rest has no value.
        const double below = std::floor(double{from});
        const double rounded = from - below >= 0.5 ? below + 1 : below;
        if constexpr (std::same_as<To, bool>) {
            to = rounded != 0 && !std::isnan(rounded);
            return true;
        }
        const bool fits = rounded >= -0x1p63 && rounded < (std::is_signed_v<To> ? 0x1p63 : 0x1p64);
        to = !fits         ? To()
             : rounded < 0 ? static_cast<To>(static_cast<ylonglong>(rounded))
                           : static_cast<To>(static_cast<yulonglong>(rounded));
        return fits;
    }
}

template <Text From, Number To>
bool convertValue(const From &from, To &to)
{
    bool ok = true;
    if constexpr (std::same_as<To, bool>)
        to = !from.isEmpty() && from != "0" && from.toLower() != "false";
    else if constexpr (std::same_as<To, float>)
        to = from.toFloat(&ok);
    else if constexpr (std::same_as<To, double>)
        to = from.toDouble(&ok);
    else if constexpr (std::is_signed_v<To>)
        to = static_cast<To>(from.toLongLong(&ok));
    else
        to = static_cast<To>(from.toULongLong(&ok));
    return ok;
}

template <Number From, Text To>
bool convertValue(const From &from, To &to)
{
    if constexpr (std::same_as<From, bool>)
        to = from ? "true" : "false";
    else if constexpr (std::floating_point<From>)
        to = To::number(from, 'g', std::numeric_limits<From>::digits10);
    else if constexpr (sizeof(From) == 1)
        to = To(1, static_cast<char>(from));
    else if constexpr (std::is_signed_v<From>)
        to = To::number(ylonglong{from});
    else
        to = To::number(yulonglong{from});
    return true;
}

template <std::integral To>
bool convertValue(const YChar &from, To &to)
{
    to = static_cast<To>(from.unicode());
    return true;
}

template <typename From>
bool convertValue(const From &from, YChar &to) requires Integer<From> || std::same_as<From, float>
{
    ushort unit = 0;
    const bool converted = convertValue(from, unit);
    to = YChar(unit);
    return converted;
}

bool convertValue(const YChar &from, YString &to)
{
    to = from;
    return true;
}

bool convertValue(const YByteArray &from, YString &to)
{
    to = YString::fromAscii(from.constData());
    return true;
}

bool convertValue(const YString &from, YByteArray &to)
{
    to = from.toAscii();
    return true;
}

bool convertValue(const YStringList &from, YString &to)
{
    if (from.size() == 1)
        to = from.first();
    return true;
}

bool convertValue(const YString &from, YStringList &to)
{
    to = YStringList(from);
    return true;
}

bool convertValue(const YVariantList &from, YStringList &to)
{
    for (const YVariant &element : from)
        to.append(element.toString());
    return true;
}

bool convertValue(const YStringList &from, YVariantList &to)
{
    for (const YString &element : from)
        to.append(YVariant(element));
    return true;
}

template <Calendar From>
bool convertValue(const From &from, YString &to)
{
    to = from.toString(Yx::IsoDateFormat);
    return true;
}

template <Calendar To>
bool convertValue(const YString &from, To &to)
{
    to = To::fromString(from, Yx::IsoDateFormat);
    return to.isValid();
}

bool convertValue(const YDateTime &from, YDate &to)
{
    to = from.date();
    return to.isValid();
}

bool convertValue(const YDateTime &from, YTime &to)
{
    to = from.time();
    return to.isValid();
}

bool convertValue(const YDate &from, YDateTime &to)
{
    to = YDateTime(from);
    return to.isValid();
}

bool convertValue(const YRectF &from, YRect &to)
{
    to = from.toRect();
    return true;
}

bool convertValue(const YRect &from, YRectF &to)
{
    to = YRectF(from);
    return true;
}

bool convertValue(const YSizeF &from, YSize &to)
{
    to = from.toSize();
    return true;
}

bool convertValue(const YSize &from, YSizeF &to)
{
    to = YSizeF(from);
    return true;
}

bool convertValue(const YLineF &from, YLine &to)
{
    to = from.toLine();
    return true;
}

bool convertValue(const YLine &from, YLineF &to)
{
    to = YLineF(from);
    return true;
}

bool convertValue(const YPointF &from, YPoint &to)
{
    to = from.toPoint();
    return true;
}

bool convertValue(const YPoint &from, YPointF &to)
{
    to = YPointF(from);
    return true;
}

/// Serves the typed accessors.
template <typename T>
T valueAs(const YVariant::Private &record, bool *ok = nullptr)
{
    constexpr int type = YxPrivate::builtinTypeId<T>;
    if (ok)
        *ok = true;
    if (record.type == type)
        return *static_cast<const T *>(record.value());

    T result = T();
    if (!YVariant::handler->convert(&record, static_cast<YVariant::Type>(type), &result, ok) && ok)
        *ok = false;
    return result;
}

} // namespace

bool meta::isNumericType(int type)
{
    return (type >= Bool && type <= Double) || isFurtherNumericType(type);
}

bool meta::convertCoreValue(const YVariant::Private *source, YVariant::Type type, void *result,
                            bool *ok)
{
    // Reals take part in more than the conversions between numbers: geometry of reals becomes
    // geometry of integers, for one.
    const bool converted = PlainArithmetic::plainly([&] {
        bool isConverted = false;
        visitValueType(type, [&]<typename To>() {
            To &to = *static_cast<To *>(result);
            if (!visitValue(*source,
                            [&](const auto &from) { isConverted = convertValue(from, to); }))
                convertValue(nullptr, to);
        });
        return isConverted;
    });
    if (ok)
        *ok = converted;
    // A text that is no floating-point number is reported through `ok` alone.
    const int target = type;
    return converted || (isTextType(source->type) && (target == Double || target == Float));
}

bool YVariant::canConvert(Type type) const
{
    const int source = userType();
    const int target = type;
    if (source == target)
        return true;
    if (source == StringList && target == String)
        return toStringList().size() == 1;
    if (isFurtherNumericType(target))
        return meta::isNumericType(source) || isTextType(source) || source == Char;

    const auto row = std::ranges::find(convertibles, target, &Convertible::target);
    return isValid() && row != std::end(convertibles)
           && std::ranges::count(row->sources, source) > 0;
}

bool YVariant::convert(Type type)
{
    if (userType() == type)
        return true;
    const YVariant source = std::exchange(*this, {});
    if (!source.canConvert(type))
        return false;

    create(type, nullptr);
    if (!isValid() || source.isNull())
        return false;
    bool ok = true;
    const bool converted = handler->convert(&source.d, type, data(), &ok) && ok;
    d.isNull = !converted;
    return converted;
}

bool YVariant::toBool() const
{
    return valueAs<bool>(d);
}

int YVariant::toInt(bool *ok) const
{
    return valueAs<int>(d, ok);
}

uint YVariant::toUInt(bool *ok) const
{
    return valueAs<uint>(d, ok);
}

ylonglong YVariant::toLongLong(bool *ok) const
{
    return valueAs<ylonglong>(d, ok);
}

yulonglong YVariant::toULongLong(bool *ok) const
{
    return valueAs<yulonglong>(d, ok);
}

double YVariant::toDouble(bool *ok) const
{
    return PlainArithmetic::plainly([&] { return valueAs<double>(d, ok); });
}

YChar YVariant::toChar() const
{
    return valueAs<YChar>(d);
}

YString YVariant::toString() const
{
    return valueAs<YString>(d);
}

YStringList YVariant::toStringList() const
{
    return valueAs<YStringList>(d);
}

YByteArray YVariant::toByteArray() const
{
    return valueAs<YByteArray>(d);
}

YBitArray YVariant::toBitArray() const
{
    return valueAs<YBitArray>(d);
}

YVariantList YVariant::toList() const
{
    return valueAs<YVariantList>(d);
}

YVariantMap YVariant::toMap() const
{
    return valueAs<YVariantMap>(d);
}

YVariantHash YVariant::toHash() const
{
    return valueAs<YVariantHash>(d);
}

YDate YVariant::toDate() const
{
    return valueAs<YDate>(d);
}

YTime YVariant::toTime() const
{
    return valueAs<YTime>(d);
}

YDateTime YVariant::toDateTime() const
{
    return valueAs<YDateTime>(d);
}

YLocale YVariant::toLocale() const
{
    return valueAs<YLocale>(d);
}

YRegExp YVariant::toRegExp() const
{
    return valueAs<YRegExp>(d);
}

YUrl YVariant::toUrl() const
{
    return valueAs<YUrl>(d);
}

YRect YVariant::toRect() const
{
    return valueAs<YRect>(d);
}

YRectF YVariant::toRectF() const
{
    return valueAs<YRectF>(d);
}

YSize YVariant::toSize() const
{
    return valueAs<YSize>(d);
}

YSizeF YVariant::toSizeF() const
{
    return valueAs<YSizeF>(d);
}

YLine YVariant::toLine() const
{
    return valueAs<YLine>(d);
}

YLineF YVariant::toLineF() const
{
    return valueAs<YLineF>(d);
}

YPoint YVariant::toPoint() const
{
    return valueAs<YPoint>(d);
}

YPointF YVariant::toPointF() const
{
    return valueAs<YPointF>(d);
}

} // namespace Tovrane
