// The number members of the string.

#include <tovrane/core/string.h>
#include <tovrane/text/private/locale_private.h>

#include "core/global/plain_arithmetic.h"
#include "text/locale/locale_table.h"
#include "text/numbers/floats.h"
#include "text/numbers/results.h"

#include <functional>

namespace Tovrane {
namespace {

using locales::cRow;
using numbers::narrow;

/// Parses without group separators in the default locale and, if that fails, in the C locale.
template <typename Parser, typename... Base>
auto parse(Parser parser, const YString &text, bool *ok, Base... base)
{
    // Group separators are refused because they could hide a different number: where the default
    // locale groups with a point, "1.500" would otherwise read as 1500, while refused there it
    // goes on to the C locale and gives 1.5.
    constexpr auto Mode = YLocalePrivate::RejectGroupSeparators;
    bool parsed = false;
    // The first attempt reports into a local flag, which also decides whether the second one runs.
    // If it does, that one gets the caller's `ok` itself, so its outcome is the final one.
    const auto value = std::invoke(parser, *YLocale().d(), text, base..., &parsed, Mode);
    numbers::report(ok, parsed);
    return parsed ? value : std::invoke(parser, cRow(), text, base..., ok, Mode);
}

} // namespace

YString YString::number(int value, int base)
{
    // The cast selects the 64-bit overload; without it the call would pick this same function
    // again and never end.
    return number(yint64(value), base);
}

YString YString::number(uint value, int base)
{
    return number(yuint64(value), base);
}

YString YString::number(long value, int base)
{
    return number(yint64(value), base);
}

YString YString::number(ulong value, int base)
{
    return number(yuint64(value), base);
}

YString YString::number(yint64 value, int base)
{
    // The text comes from the C locale's row, so it does not vary with the default locale. The -1
    // stands in the place of a precision.
    return cRow().longLongToString(value, -1, base);
}

YString YString::number(yuint64 value, int base)
{
    return cRow().unsLongLongToString(value, -1, base);
}

YString YString::number(double value, char format, int precision)
{
    const PlainArithmetic arithmetic;
    // The one letter `format` supplies two things, the form of the number and the case of its
    // letters. Here -1 is the width.
    return cRow().doubleToString(value, precision, YLocalePrivate::doubleFormOf(format), -1,
                                 YLocalePrivate::caseFlagOf(format));
}

YString &YString::setNum(short value, int base)
{
    // Widening keeps the value, and it leads to the one signed overload that builds text.
    return setNum(yint64(value), base);
}

YString &YString::setNum(ushort value, int base)
{
    return setNum(yuint64(value), base);
}

YString &YString::setNum(int value, int base)
{
    return setNum(yint64(value), base);
}

YString &YString::setNum(uint value, int base)
{
    return setNum(yuint64(value), base);
}

YString &YString::setNum(long value, int base)
{
    return setNum(yint64(value), base);
}

YString &YString::setNum(ulong value, int base)
{
    return setNum(yuint64(value), base);
}

YString &YString::setNum(yint64 value, int base)
{
    return numbers::assignText(*this, number(value, base));
}

YString &YString::setNum(yuint64 value, int base)
{
    return numbers::assignText(*this, number(value, base));
}

YString &YString::setNum(float value, char format, int precision)
{
    const PlainArithmetic arithmetic;
    // The guard must already exist here, so that the widening below happens under it. Widening is
    // exact and so shows the float's own error: 0.1f with 'g' and precision 10 gives 0.1000000015.
    PlainArithmetic::fence(value);
    return setNum(double(value), format, precision);
}

YString &YString::setNum(double value, char format, int precision)
{
    const PlainArithmetic arithmetic;
    return numbers::assignText(*this, number(value, format, precision));
}

short YString::toShort(bool *ok, int base) const
{
    // `narrow` gets `ok` as well, since a successful parse can still yield a value outside the
    // type: 70000 fits yint64 but not short.
    return narrow<short>(toLongLong(ok, base), ok);
}

ushort YString::toUShort(bool *ok, int base) const
{
    return narrow<ushort>(toULongLong(ok, base), ok);
}

int YString::toInt(bool *ok, int base) const
{
    return narrow<int>(toLongLong(ok, base), ok);
}

uint YString::toUInt(bool *ok, int base) const
{
    return narrow<uint>(toULongLong(ok, base), ok);
}

long YString::toLong(bool *ok, int base) const
{
    return narrow<long>(toLongLong(ok, base), ok);
}

ulong YString::toULong(bool *ok, int base) const
{
    return narrow<ulong>(toULongLong(ok, base), ok);
}

yint64 YString::toLongLong(bool *ok, int base) const
{
    // `std::invoke` applies this member function to the locale's row, and lets `parse` take the
    // free function in `toFloat` just as well.
    return parse(&YLocalePrivate::stringToLongLong, *this, ok, base);
}

yuint64 YString::toULongLong(bool *ok, int base) const
{
    return parse(&YLocalePrivate::stringToUnsLongLong, *this, ok, base);
}

float YString::toFloat(bool *ok) const
{
    // Both attempts run inside the lambda, so the fallback to the C locale is covered too.
    return PlainArithmetic::plainly([&] { return parse(numbers::localizedToFloat, *this, ok); });
}

double YString::toDouble(bool *ok) const
{
    return PlainArithmetic::plainly(
        [&] { return parse(&YLocalePrivate::stringToDouble, *this, ok); });
}

} // namespace Tovrane
