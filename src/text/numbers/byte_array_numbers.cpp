// The number members of the byte array.

#include <tovrane/core/byte_array.h>

#include "core/global/plain_arithmetic.h"
#include "text/numbers/floats.h"
#include "text/numbers/number_layout.h"
#include "text/numbers/results.h"

namespace Tovrane {

using numbers::narrow;
using numbers::NumberLayout;

YByteArray YByteArray::number(int value, int base)
{
    return number(yint64(value), base);
}

YByteArray YByteArray::number(uint value, int base)
{
    return number(yuint64(value), base);
}

YByteArray YByteArray::number(yint64 value, int base)
{
    return NumberLayout(value, -1, base, -1, YLocalePrivate::NoFlags).toBytes();
}

YByteArray YByteArray::number(yuint64 value, int base)
{
    return NumberLayout(value, -1, base, -1, YLocalePrivate::NoFlags).toBytes();
}

YByteArray YByteArray::number(double value, char format, int precision)
{
    const PlainArithmetic arithmetic;
    const NumberLayout layout(value, precision, YLocalePrivate::doubleFormOf(format), -1,
                              YLocalePrivate::caseFlagOf(format));
    return layout.toBytes();
}

YByteArray &YByteArray::setNum(yint64 value, int base)
{
    return numbers::assignText(*this, number(value, base));
}

YByteArray &YByteArray::setNum(yuint64 value, int base)
{
    return numbers::assignText(*this, number(value, base));
}

YByteArray &YByteArray::setNum(float value, char format, int precision)
{
    const PlainArithmetic arithmetic;
    PlainArithmetic::fence(value);
    return setNum(double(value), format, precision);
}

YByteArray &YByteArray::setNum(double value, char format, int precision)
{
    const PlainArithmetic arithmetic;
    return numbers::assignText(*this, number(value, format, precision));
}

short YByteArray::toShort(bool *ok, int base) const
{
    return narrow<short>(toLongLong(ok, base), ok);
}

ushort YByteArray::toUShort(bool *ok, int base) const
{
    return narrow<ushort>(toULongLong(ok, base), ok);
}

int YByteArray::toInt(bool *ok, int base) const
{
    return narrow<int>(toLongLong(ok, base), ok);
}

uint YByteArray::toUInt(bool *ok, int base) const
{
    return narrow<uint>(toULongLong(ok, base), ok);
}

long YByteArray::toLong(bool *ok, int base) const
{
    return narrow<long>(toLongLong(ok, base), ok);
}

ulong YByteArray::toULong(bool *ok, int base) const
{
    return narrow<ulong>(toULongLong(ok, base), ok);
}

yint64 YByteArray::toLongLong(bool *ok, int base) const
{
    return YLocalePrivate::bytearrayToLongLong(nulTerminated(), base, ok);
}

yuint64 YByteArray::toULongLong(bool *ok, int base) const
{
    return YLocalePrivate::bytearrayToUnsLongLong(nulTerminated(), base, ok);
}

float YByteArray::toFloat(bool *ok) const
{
    return PlainArithmetic::plainly([&] { return numbers::cTextToFloat(nulTerminated(), ok); });
}

double YByteArray::toDouble(bool *ok) const
{
    return PlainArithmetic::plainly([&] { return numbers::cTextToDouble(nulTerminated(), ok); });
}

} // namespace Tovrane
