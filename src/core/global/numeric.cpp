#include <tovrane/core/numeric.h>

#include "core/global/plain_arithmetic.h"

#include <bit>
#include <cmath>
#include <cstdlib>

namespace Tovrane {
namespace {

// Without the sign, finite values lie below the bits of infinity and NaNs above.
constexpr yuint64 doubleInfinity = 0x7FF0000000000000;
constexpr yuint32 floatInfinity = 0x7F800000;

yuint64 magnitudeBits(double value)
{
    return std::bit_cast<yuint64>(value) & INT64_MAX;
}

yuint32 magnitudeBits(float value)
{
    return std::bit_cast<yuint32>(value) & INT32_MAX;
}

} // namespace

double yInf()
{
    return std::bit_cast<double>(doubleInfinity);
}

double ySNaN()
{
    return std::bit_cast<double>(yuint64{0x7FF8000000000000});
}

double yQNaN()
{
    return std::bit_cast<double>(yuint64{0xFFF8000000000000});
}

bool yIsInf(double value)
{
    return magnitudeBits(value) == doubleInfinity;
}

bool yIsInf(float value)
{
    return magnitudeBits(value) == floatInfinity;
}

bool yIsNaN(double value)
{
    return magnitudeBits(value) > doubleInfinity;
}

bool yIsNaN(float value)
{
    return magnitudeBits(value) > floatInfinity;
}

bool yIsFinite(double value)
{
    return magnitudeBits(value) < doubleInfinity;
}

bool yIsFinite(float value)
{
    return magnitudeBits(value) < floatInfinity;
}

uint yx_int_sqrt(uint n)
{
    // A double holds the root of a 32-bit number exactly enough never to round up to an integer.
    return PlainArithmetic::plainly(
        [](uint number) { return static_cast<uint>(std::sqrt(static_cast<double>(number))); }, n);
}

int yrand()
{
    return std::rand();
}

void ysrand(uint seed)
{
    std::srand(seed);
}

} // namespace Tovrane
