/*
 * Turns integers and doubles into text in two stages. A constructor first puts the sign, prefix,
 * digits and exponent into a fixed buffer in C symbols, and notes two runs of zeros by place and
 * count. `toBytes` or `toString` then asks for a result of exactly the known size and `write`
 * fills it, merging the runs in and translating each symbol for a row. Because `put` appends
 * without a bounds check, long runs of zeros have to stay in the counts. The formatters of
 * `YLocalePrivate` at the end join both stages.
 */
#include "text/numbers/number_layout.h"

#include "core/bytes/byte_view.h"
#include "core/bytes/latin1.h"
#include "core/global/plain_arithmetic.h"
#include "core/strings/text.h"
#include "text/numbers/notation.h"

#include <tovrane/core/numeric.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>

namespace Tovrane::numbers {
namespace {

using enum YLocalePrivate::Flag;
using enum YLocalePrivate::DoubleForm;

// For an integer this means at least one digit, and for a double `DefaultPrecision`.
constexpr int NoPrecision = -1;
constexpr int DefaultPrecision = 6;

/// The significant form writes 0.0001 as it is, and anything smaller with an exponent.
constexpr int LowestFixedPoint = -3;

/// Returns the row's symbol for one of the C locale.
char16_t localize(char symbol, const YLocalePrivate &row)
{
    switch (symbol) {
    case '+':
        return row.m_plus;
    case '-':
        return row.m_minus;
    case '.':
        return row.m_decimal;
    case ',':
        return row.m_group;
    case 'e':
        return row.m_exponential;
    case 'E':
        return row.exponential().toUpper().unicode();
    default:
        // Relies on a row's ten digits being consecutive: with a zero of U+0660, '3' becomes
        // U+0663. Other characters, such as the letters of "inf", stay as they are.
        return char16_t(latin1::isDigit(symbol) ? row.m_zero + (symbol - '0') : symbol);
    }
}

} // namespace

NumberLayout::NumberLayout(yint64 value, int precision, int base, int width, unsigned flags)
    : m_flags(flags)
{
    // Only base 10 has a sign. Other bases show the two's complement, so -1 in base 16 gives
    // sixteen 'f'.
    const bool negative = base == 10 && value < 0;
    if (base == 10)
        putSign(negative);
    // Negating after the conversion to unsigned is defined even for the lowest yint64, whose
    // magnitude no yint64 can hold.
    putInteger(negative ? -yuint64(value) : yuint64(value), precision, base, width);
}

NumberLayout::NumberLayout(yuint64 value, int precision, int base, int width, unsigned flags)
    : m_flags(flags)
{
    putSign(false);
    // Here the sign does not count towards the width.
    putInteger(value, precision, base, yint64(width) + m_size);
}

NumberLayout::NumberLayout(double value, int precision, YLocalePrivate::DoubleForm form, int width,
                           unsigned flags)
    : m_flags(flags)
{
    // Told by the bits, as a comparison could raise a floating-point exception.
    const auto bits = std::bit_cast<yint64>(value);
    // Neither -0.0 nor a NaN gets a minus. A negative value that is rounded away keeps it, as the
    // sign is put before rounding: -0.001 with two decimals gives "-0.00".
    putSign(bits < 0 && bits != std::bit_cast<yint64>(-0.0) && !yIsNaN(value));
    // Both places must follow the sign even for "inf" and "nan", which add no zeros: `write` needs
    // them in ascending order.
    m_leading.position = m_trailing.position = m_size;
    if (yIsFinite(value)) {
        putFinite(value, precision == NoPrecision ? DefaultPrecision : precision, form);
        padTo(width);
    } else {
        put(yIsInf(value) ? "inf" : "nan");
    }
    uppercaseFrom(0);
}

void NumberLayout::put(std::string_view text)
{
    m_size += int(text.copy(m_text + m_size, text.size()));
}

void NumberLayout::putSign(bool negative)
{
    if (negative)
        put('-');
    else if (has(ShowPlusSign))
        put('+');
    else if (has(SpaceBeforePositive))
        put(' ');
}

/// Puts the first `length` digits, with zeros for those that are missing and any separators.
void NumberLayout::putIntegerPart(std::string_view digits, int length)
{
    const bool grouped = m_decimal && has(GroupDigits);
    for (int i = 0; i < length; ++i) {
        // The digits still to come decide: of seven, separators precede those at 1 and 4, as in
        // 1,234,567.
        if (grouped && i > 0 && (length - i) % GroupSize == 0)
            put(',');
        put(i < int(digits.size()) ? digits[i] : '0');
    }
}

void NumberLayout::putInteger(yuint64 magnitude, int precision, int base, yint64 width)
{
    m_decimal = base == 10;
    const bool prefixed = has(AlternateForm | ShowBasePrefix);
    if (prefixed && base == 16)
        put(has(UppercaseBasePrefix) ? "0X" : "0x");
    if (prefixed && base == 2)
        put(has(UppercaseBasePrefix) ? "0B" : "0b");
    // Taken behind the sign and prefix, so that padding gives "0x002a" and not "000x2a".
    const int start = m_leading.position = m_trailing.position = m_size;

    // 0 has no digits of its own: the precision supplies them.
    if (magnitude != 0) {
        // Base 2 needs the most digits, one for each bit.
        char digits[std::numeric_limits<yuint64>::digits];
        const char *const end =
            std::to_chars(digits, std::end(digits), magnitude, isBase(base) ? base : 10).ptr;
        putIntegerPart({digits, end}, int(end - digits));
    }
    // Starts behind the prefix, whose case has a flag of its own.
    uppercaseFrom(start);

    // With precision 5, 42 lacks three zeros. The octal prefix is a leading zero too, but shares
    // this count: 8 becomes "010", while 0 stays "0".
    const yint64 missing = yint64(precision == NoPrecision ? 1 : precision) - (m_size - start);
    m_leading.count = std::max<yint64>(missing, prefixed && base == 8 ? 1 : 0);
    // A given precision overrules padding with zeros to a width.
    if (precision == NoPrecision)
        padTo(width);
}

void NumberLayout::putFinite(double value, int precision, YLocalePrivate::DoubleForm form)
{
    if (form == FixedForm) {
        const DecimalDigits decimal(value, DecimalDigits::Decimals, precision);
        // A value that is rounded away has no digits, and the point 0 then makes `putFixed` write
        // a plain zero with its decimals.
        putFixed(decimal.digits(), decimal.digits().empty() ? 0 : decimal.point(), precision);
        return;
    }
    if (form == ExponentForm) {
        // No double has more digits than this cap allows, and it keeps the addition from
        // overflowing. `putScientific` still gets the full precision and adds the rest as counted
        // zeros.
        const int count = std::min(precision, DecimalDigits::MaxDecimals) + 1;
        const DecimalDigits decimal(value, DecimalDigits::Significant, count);
        putScientific(decimal.digits(), decimal.point(), precision);
        return;
    }

    const DecimalDigits decimal(value, DecimalDigits::Significant, precision);
    const std::string_view digits = decimal.digits();
    const int point = decimal.point();
    const yint64 shown = has(AlternateForm) ? precision : 0; // Else no trailing zeros.
    // With precision 6, 100000 has the point 6 and stays fixed, while 1000000 has 7 and becomes
    // "1e+06". The first test matters for precision 0: 5 has one digit and the point 1, and is
    // still written "5".
    if (point != int(digits.size()) && (point < LowestFixedPoint || point > precision))
        putScientific(digits, point, shown - 1);
    else
        putFixed(digits, point, shown - std::max(point, 0));
}

/// Puts the point, `zeros` zeros and the digits, and fills up with zeros to `places` decimals.
void NumberLayout::putFraction(int zeros, std::string_view digits, yint64 places)
{
    // `places` may be negative here, which asks for no decimals.
    if (!digits.empty() || places > 0 || has(AlternateForm))
        put('.');
    std::fill_n(m_text + m_size, zeros, '0');
    m_size += zeros;
    put(digits);
    // The place is recorded now, so an exponent put later lands behind these zeros. For 1.5 with
    // six places, five are counted.
    m_trailing = {m_size, std::max<yint64>(places - zeros - yint64(digits.size()), 0)};
}

void NumberLayout::putFixed(std::string_view digits, int point, yint64 places)
{
    // 0.05 has the digits "5" and the point -1, hence "0." and one zero before the 5.
    if (point <= 0) {
        put('0');
        putFraction(-point, digits, places);
        return;
    }
    putIntegerPart(digits, point);
    // 1200 has only the digits "12" but the point 4. Without the minimum, `substr` would throw for
    // a start beyond the end.
    putFraction(0, digits.substr(std::min<std::size_t>(point, digits.size())), places);
}

void NumberLayout::putScientific(std::string_view digits, int point, yint64 places)
{
    put(digits.front());
    putFraction(0, digits.substr(1), places);

    // The digits are meant as 0.DIGITS, but one of them goes before the point here, which lowers
    // the exponent by one.
    const int exponent = point - 1;
    put(exponent < 0 ? "e-" : "e+");
    // An exponent has at least two digits, as in C.
    if (std::abs(exponent) < 10)
        put('0');
    m_size = int(std::to_chars(m_text + m_size, std::end(m_text), std::abs(exponent)).ptr - m_text);
}

void NumberLayout::padTo(yint64 width)
{
    // Adds to the count, which may already hold the zero of an integer 0. Padding with blanks is
    // not done here, and adjusting to the left cancels the zeros too.
    if (has(PadWithZeros) && !has(AdjustLeft))
        m_leading.count += std::max<yint64>(width - size(), 0);
}

void NumberLayout::uppercaseFrom(int position)
{
    if (has(UppercaseText))
        std::transform(m_text + position, m_text + m_size, m_text + position, latin1::toUpper);
}

template <typename Unit, typename Translate>
Unit *NumberLayout::write(Unit *out, Translate translate) const
{
    const char *next = m_text;
    for (const auto &[position, count] : {m_leading, m_trailing}) {
        out = std::transform(next, m_text + position, out, translate);
        out = std::fill_n(out, count, translate('0'));
        next = m_text + position;
    }
    return std::transform(next, m_text + m_size, out, translate);
}

YByteArray NumberLayout::toBytes() const
{
    return bytes::build(size(), [&](char *out) { return write(out, std::identity()); });
}

YString NumberLayout::toString(const YLocalePrivate &row) const
{
    const auto translate = [&](char symbol) {
        // In other bases an 'e' is a digit and must not become the row's exponent symbol; only a
        // plus sign is translated there.
        return m_decimal || symbol == '+' ? localize(symbol, row) : char16_t(symbol);
    };
    return strings::build(size(), [&](char16_t *out) { return write(out, translate); });
}

} // namespace Tovrane::numbers

namespace Tovrane {

YLocalePrivate::DoubleForm YLocalePrivate::doubleFormOf(char format)
{
    // Any letter but 'e' and 'g', in either case, gives the fixed form.
    const char letter = latin1::toLower(format);
    return letter == 'e' ? ExponentForm : letter == 'g' ? SignificantForm : FixedForm;
}

unsigned YLocalePrivate::caseFlagOf(char format)
{
    return format >= 'A' && format <= 'Z' ? UppercaseText : NoFlags;
}

YString YLocalePrivate::longLongToString(yint64 value, int precision, int base, int width,
                                         unsigned flags) const
{
    return numbers::NumberLayout(value, precision, base, width, flags).toString(*this);
}

YString YLocalePrivate::unsLongLongToString(yuint64 value, int precision, int base, int width,
                                            unsigned flags) const
{
    return numbers::NumberLayout(value, precision, base, width, flags).toString(*this);
}

YString YLocalePrivate::doubleToString(double value, int precision, DoubleForm form, int width,
                                       unsigned flags) const
{
    const PlainArithmetic arithmetic;
    PlainArithmetic::fence(value);
    return numbers::NumberLayout(value, precision, form, width, flags).toString(*this);
}

} // namespace Tovrane
