// From doubles to decimal digits. The exact arithmetic is that of std::to_chars.

#include "text/numbers/decimal_digits.h"

#include "text/numbers/plain_arithmetic.h"

#include <tovrane/core/numeric.h>
#include <tovrane/text/number_conversion.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Tovrane {
namespace numbers {
namespace {

/// No double has more significant digits.
constexpr int MaxSignificantDigits = 767;

std::string_view withoutTrailing(std::string_view digits, char digit)
{
    return digits.substr(0, digits.find_last_not_of(digit) + 1);
}

} // namespace

DecimalDigits::DecimalDigits(double value, Rounding rounding, int count)
{
    using enum std::chars_format;
    const PlainArithmetic arithmetic;
    const auto write = [&](auto... format) {
        takeDigits(std::to_chars(m_buffer, std::end(m_buffer), std::abs(value), format...).ptr);
    };

    if (value == 0) {
        m_digits = "0";
        m_point = 1;
    } else if (rounding == Shortest) {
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

} // namespace numbers

namespace {

using numbers::DecimalDigits;

/// The point that marks infinity and NaN.
constexpr int NotFinitePoint = 9999;

DecimalDigits::Rounding roundingOf(int mode)
{
    constexpr int FirstCountedMode = 2;
    constexpr int LastMode = 9;
    if (mode < FirstCountedMode || mode > LastMode)
        return DecimalDigits::Shortest;
    return mode % 2 == 0 ? DecimalDigits::Significant : DecimalDigits::Decimals;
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
