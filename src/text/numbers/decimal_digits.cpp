// From doubles to decimal digits. The exact arithmetic is that of std::to_chars.

#include "text/numbers/decimal_digits.h"

#include "core/global/plain_arithmetic.h"

#include <tovrane/core/numeric.h>
#include <tovrane/text/number_conversion.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace Tovrane {
namespace numbers {
namespace {

/// No double has more significant digits.
constexpr int MaxSignificantDigits = 767;

std::string_view withoutTrailing(std::string_view digits, char digit)
{
    return digits.substr(0, digits.find_last_not_of(digit) + 1);
}

/// A positive number as odd x 2^exponent.
struct Dyadic {
    yuint64 odd;
    int exponent;

    bool operator==(const Dyadic &other) const = default;
};

Dyadic dyadic(yuint64 number, int exponent)
{
    const int zeros = std::countr_zero(number);
    return {number >> zeros, exponent + zeros};
}

/// Returns 0.DIGITS x 10^point as a dyadic number, or none when it is none with an odd part of
/// fewer than 64 bits. The digits begin with one that is not 0.
std::optional<Dyadic> dyadicOf(std::string_view digits, int point)
{
    yuint64 number = 0;
    if (digits.size() > std::numeric_limits<yuint64>::digits10)
        return {};
    std::from_chars(digits.data(), digits.data() + digits.size(), number);

    // number x 10^scale = number x 5^scale x 2^scale
    const int scale = point - int(digits.size());
    for (int fives = scale; fives < 0; ++fives) {
        if (number % 5 != 0)
            return {};
        number /= 5;
    }
    for (int fives = scale; fives > 0; --fives) {
        if (number > std::numeric_limits<yuint64>::max() / 5)
            return {};
        number *= 5;
    }
    return dyadic(number, scale);
}

} // namespace

DecimalDigits::DecimalDigits(double value, Rounding rounding, int count)
{
    const PlainArithmetic arithmetic;
    PlainArithmetic::fence(value);
    if (value == 0) {
        m_digits = "0";
        m_point = 1;
        return;
    }

    const double magnitude = std::abs(value);
    switch (rounding) {
    case StrictlyShortest:
        convert(magnitude, Shortest, 0);
        for (int digits = int(m_digits.size()) + 1;
             !readsBackAs(magnitude) || liesHalfwayFrom(magnitude); ++digits)
            convert(magnitude, Significant, digits);
        return;
    case SignificantOrShortest:
    case DecimalsOrShortest: {
        convert(magnitude, Shortest, 0);
        const Rounding limit = rounding == SignificantOrShortest ? Significant : Decimals;
        const yint64 allowed = limit == Significant ? std::max(count, 1) : yint64(count) + m_point;
        if (yint64(m_digits.size()) > allowed)
            convert(magnitude, limit, count);
        return;
    }
    default:
        convert(magnitude, rounding, count);
    }
}

/// Converts a positive finite value by one of the roundings that std::to_chars knows.
void DecimalDigits::convert(double magnitude, Rounding rounding, int count)
{
    using enum std::chars_format;
    const auto write = [&](auto... format) {
        takeDigits(std::to_chars(m_buffer, std::end(m_buffer), magnitude, format...).ptr);
    };

    if (rounding == Shortest) {
        write(scientific);
    } else if (rounding == Significant) {
        write(scientific, std::clamp(count, 1, MaxSignificantDigits) - 1);
    } else if (count >= 0) {
        write(fixed, std::min(count, MaxDecimals));
    } else {
        write(scientific,
              MaxIntegerDigits + std::numeric_limits<double>::digits); // Exact from 1 on.
        roundToPlace(std::max(count, -std::numeric_limits<int>::max()));
    }
}

/// Takes the digits and the point from the "ddd[.ddd][e±dd]" that the buffer holds up to `end`.
void DecimalDigits::takeDigits(char *end)
{
    char *const mantissaEnd = std::find(m_buffer, end, 'e');
    int exponent = 0;
    if (mantissaEnd != end)
        std::from_chars(mantissaEnd + (mantissaEnd[1] == '+' ? 2 : 1), end, exponent);

    char *const point = std::find(m_buffer, mantissaEnd, '.');
    char *const start = point == mantissaEnd ? m_buffer : std::shift_right(m_buffer, point + 1, 1);
    char *const first = std::find_if(start, mantissaEnd, [](char digit) { return digit != '0'; });
    m_point = int(point - m_buffer) + exponent - int(first - start);
    m_digits = withoutTrailing({first, mantissaEnd}, '0');
}

/// Rounds exact digits to a negative number of decimals, which std::to_chars cannot do.
void DecimalDigits::roundToPlace(int decimals)
{
    if (m_point < -decimals) {
        m_digits = {};
        m_point = -decimals;
        return;
    }
    const std::string_view kept = m_digits.substr(0, m_point + decimals);
    const std::string_view dropped = m_digits.substr(kept.size());
    const bool keptIsOdd = !kept.empty() && (kept.back() - '0') % 2 != 0;
    if (dropped < "5" || (dropped == "5" && !keptIsOdd)) {
        m_digits = withoutTrailing(kept, '0');
    } else if (m_digits = withoutTrailing(kept, '9'); !m_digits.empty()) {
        ++m_buffer[&m_digits.back() - m_buffer];
    } else {
        m_digits = "1";
        ++m_point;
    }
}

/// Returns whether the digits read back as `magnitude`.
bool DecimalDigits::readsBackAs(double magnitude) const
{
    char text[sizeof m_buffer + std::numeric_limits<int>::digits10 + 3];
    char *end = std::ranges::copy(m_digits, text).out;
    *end++ = 'e';
    end = std::to_chars(end, std::end(text), m_point - int(m_digits.size())).ptr;
    double read = 0;
    std::from_chars(text, end, read);
    return read == magnitude;
}

/// Returns whether the digits stand exactly halfway between `magnitude` and the double above or
/// below it.
bool DecimalDigits::liesHalfwayFrom(double magnitude) const
{
    constexpr int FractionBits = std::numeric_limits<double>::digits - 1;
    constexpr int ExponentBias = std::numeric_limits<double>::max_exponent - 1 + FractionBits;
    const auto bits = std::bit_cast<yuint64>(magnitude);
    const int exponentField = int(bits >> FractionBits);
    const yuint64 fraction = bits & ((yuint64(1) << FractionBits) - 1);
    const yuint64 mantissa = exponentField ? fraction | yuint64(1) << FractionBits : fraction;
    const int exponent = std::max(exponentField, 1) - ExponentBias;

    const std::optional<Dyadic> digits = dyadicOf(m_digits, m_point);
    if (!digits)
        return false;
    // Below a power of two the doubles lie twice as close.
    const bool closerBelow = fraction == 0 && exponentField > 1;
    const Dyadic below = closerBelow ? dyadic(4 * mantissa - 1, exponent - 2)
                                     : dyadic(2 * mantissa - 1, exponent - 1);
    return *digits == dyadic(2 * mantissa + 1, exponent - 1) || *digits == below;
}

} // namespace numbers

namespace {

using numbers::DecimalDigits;

/// The point that marks infinity and NaN.
constexpr int NotFinitePoint = 9999;

DecimalDigits::Rounding roundingOf(int mode)
{
    using enum DecimalDigits::Rounding;
    // The modes 6 to 9 repeat 2 to 5: they differ in how the digits are found, not in the digits.
    constexpr DecimalDigits::Rounding roundings[] = {
        Shortest,
        StrictlyShortest,
        Significant,
        Decimals,
        SignificantOrShortest,
        DecimalsOrShortest,
        Significant,
        Decimals,
        SignificantOrShortest,
        DecimalsOrShortest,
    };
    if (mode < 0 || mode >= int(std::size(roundings)))
        return Shortest;
    return roundings[mode];
}

/// Hands `text`, which ends in a 0 byte, to the caller of `ydtoa`.
char *deliver(std::string_view text, char **end)
{
    char *const start = const_cast<char *>(text.data());
    if (end)
        *end = start + text.size();
    return start;
}

} // namespace

char *ydtoa(double value, int mode, int digitCount, int *point, int *sign, char **end,
            char **allocation)
{
    *sign = std::bit_cast<yint64>(value) < 0;
    if (!yIsFinite(value)) {
        *point = NotFinitePoint;
        return deliver(yIsInf(value) ? "Infinity" : "NaN", end);
    }

    const DecimalDigits decimal(value, roundingOf(mode), digitCount);
    const std::string_view digits = decimal.digits();
    *point = decimal.point();
    if (digits == "0")
        return deliver("0", end);

    char *const copy = *allocation = static_cast<char *>(std::malloc(digits.size() + 1));
    if (!copy)
        return deliver({}, end);
    *std::ranges::copy(digits, copy).out = '\0';
    return deliver({copy, digits.size()}, end);
}

} // namespace Tovrane
