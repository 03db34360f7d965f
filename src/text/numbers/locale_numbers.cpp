// The number members of the locale.

#include <tovrane/text/private/locale_private.h>

#include "core/global/plain_arithmetic.h"
#include "text/numbers/floats.h"
#include "text/numbers/results.h"

namespace Tovrane {
namespace {

using numbers::narrow;

// The option says what to leave out and the flag what to put in, so a set option yields no flag.
unsigned groupFlag(const YLocale &locale)
{
    return locale.numberOptions().testFlag(YLocale::SuppressGroupSeparator)
               ? YLocalePrivate::NoFlags
               : YLocalePrivate::GroupDigits;
}

// Accepting checks the places of the separators and strips them; rejecting leaves them in the C
// text that `numberToCLocale` makes.
YLocalePrivate::GroupSeparatorMode groupMode(const YLocale &locale)
{
    return locale.numberOptions().testFlag(YLocale::ForbidGroupSeparator)
               ? YLocalePrivate::RejectGroupSeparators
               : YLocalePrivate::AcceptGroupSeparators;
}

} // namespace

YString YLocale::toString(yint64 value) const
{
    // The two -1 mean no precision and no width: at least one digit is written, so 0 gives "0",
    // and nothing is padded.
    return d()->longLongToString(value, -1, 10, -1, groupFlag(*this));
}

YString YLocale::toString(yuint64 value) const
{
    return d()->unsLongLongToString(value, -1, 10, -1, groupFlag(*this));
}

YString YLocale::toString(float value, char format, int precision) const
{
    // The scope opens before the float is widened, so that the conversion to double runs under its
    // settings.
    const PlainArithmetic arithmetic;
    PlainArithmetic::fence(value);
    return toString(double(value), format, precision);
}

YString YLocale::toString(double value, char format, int precision) const
{
    const PlainArithmetic arithmetic;
    // The letter counts twice: 'E' selects the exponent form and also uppercase text.
    return d()->doubleToString(value, precision, YLocalePrivate::doubleFormOf(format), -1,
                               YLocalePrivate::caseFlagOf(format) | groupFlag(*this));
}

short YLocale::toShort(const YString &text, bool *ok, int base) const
{
    // The wide parser sets `ok` first, and `narrow` can then only turn it to false. "40000" is a
    // good yint64 but exceeds 32767, so it gives 0 and false. A failed parse gives 0, which fits,
    // and its false stays.
    return narrow<short>(toLongLong(text, ok, base), ok);
}

ushort YLocale::toUShort(const YString &text, bool *ok, int base) const
{
    return narrow<ushort>(toULongLong(text, ok, base), ok);
}

int YLocale::toInt(const YString &text, bool *ok, int base) const
{
    return narrow<int>(toLongLong(text, ok, base), ok);
}

uint YLocale::toUInt(const YString &text, bool *ok, int base) const
{
    return narrow<uint>(toULongLong(text, ok, base), ok);
}

yint64 YLocale::toLongLong(const YString &text, bool *ok, int base) const
{
    return d()->stringToLongLong(text, base, ok, groupMode(*this));
}

yuint64 YLocale::toULongLong(const YString &text, bool *ok, int base) const
{
    return d()->stringToUnsLongLong(text, base, ok, groupMode(*this));
}

float YLocale::toFloat(const YString &text, bool *ok) const
{
    return PlainArithmetic::plainly(
        [&] { return numbers::localizedToFloat(*d(), text, ok, groupMode(*this)); });
}

double YLocale::toDouble(const YString &text, bool *ok) const
{
    return PlainArithmetic::plainly(
        [&] { return d()->stringToDouble(text, ok, groupMode(*this)); });
}

} // namespace Tovrane
