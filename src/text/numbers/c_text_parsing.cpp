// From text in the C locale to numbers.

#include <tovrane/core/numeric.h>
#include <tovrane/text/number_conversion.h>
#include <tovrane/text/private/locale_private.h>

#include "core/bytes/latin1.h"
#include "core/global/plain_arithmetic.h"
#include "text/numbers/floats.h"
#include "text/numbers/notation.h"
#include "text/numbers/results.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Tovrane {
namespace {

using numbers::report;

enum class Outcome { Number, NoDigits, OutOfRange };

/// What was read from the start of a text.
template <typename Number>
struct Scan {
    Number value;
    const char *end;
    Outcome outcome;
};

const char *skipSpace(const char *text)
{
    while (std::isspace(uchar(*text)))
        ++text;
    return text;
}

const char *skipSign(const char *text)
{
    return *text == '+' || *text == '-' ? text + 1 : text;
}

/// Reads an optional base prefix and digits. A value above `limit` is out of range and gives it.
Scan<yuint64> scanMagnitude(const char *text, int base, yuint64 limit)
{
    if ((base == 0 || base == 16) && text[0] == '0' && latin1::toLower(text[1]) == 'x') {
        text += 2;
        base = 16;
    } else if (base == 0) {
        base = text[0] == '0' ? 8 : 10;
    }

    const char *end = text;
    while (latin1::digitValue(*end, base) >= 0)
        ++end;
    if (end == text || !numbers::isBase(base))
        return {0, text, Outcome::NoDigits};

    yuint64 value = 0;
    if (std::from_chars(text, end, value, base).ec != std::errc() || value > limit)
        return {limit, end, Outcome::OutOfRange};
    return {value, end, Outcome::Number};
}

Scan<yuint64> scanUnsigned(const char *text, int base)
{
    const char *const sign = skipSpace(text);
    if (*sign == '-')
        return {0, sign, Outcome::NoDigits};
    Scan<yuint64> scan = scanMagnitude(skipSign(sign), base, std::numeric_limits<yuint64>::max());
    if (scan.outcome == Outcome::NoDigits)
        scan.end = text;
    return scan;
}

Scan<yint64> scanSigned(const char *text, int base)
{
    const char *const sign = skipSpace(text);
    const bool negative = *sign == '-';
    const yuint64 limit = yuint64(std::numeric_limits<yint64>::max()) + negative;
    const auto [magnitude, end, outcome] = scanMagnitude(skipSign(sign), base, limit);
    return {yint64(negative ? -magnitude : magnitude), outcome == Outcome::OutOfRange ? text : end,
            outcome};
}

/// Returns whether an unsigned decimal text that is out of range is too large, not too small.
bool isHuge(std::string_view text)
{
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    const yint64 integerDigits = std::min(mantissa.find('.'), mantissa.size());
    const yint64 leadingZeros = mantissa.find_first_not_of("0.");
    const bool hasExponent = mantissa.size() < text.size();
    const yint64 exponent = hasExponent ? scanSigned(&text[mantissa.size() + 1], 10).value : 0;
    return exponent > leadingZeros - integerDigits;
}

Scan<double> scanDouble(const char *text)
{
    const char *const sign = skipSpace(text);
    const char *const start = skipSign(sign);
    if (*start != '.' && !latin1::isDigit(*start))
        return {0, text, Outcome::NoDigits};

    double magnitude = 0;
    const auto [end, error] =
        std::from_chars(start, start + std::strspn(start, "0123456789.eE+-"), magnitude);
    if (error == std::errc::invalid_argument)
        return {0, text, Outcome::NoDigits};

    const bool inRange = error == std::errc();
    if (!inRange)
        magnitude = isHuge({start, end}) ? yInf() : 0;
    return {*sign == '-' ? -magnitude : magnitude, end,
            inRange ? Outcome::Number : Outcome::OutOfRange};
}

/// Reads what `scanDouble` reads as a float, rounding the text once: its double may be the tie of
/// two floats where the text is not. The double's range decides what fails, and a number that
/// rounds to infinity as a float is out of range too.
Scan<float> scanFloat(const char *text)
{
    const Scan<double> wide = scanDouble(text);
    if (wide.outcome != Outcome::Number)
        return {float(wide.value), wide.end, wide.outcome};

    float magnitude = 0;
    const char *const start = skipSign(skipSpace(text));
    if (std::from_chars(start, wide.end, magnitude).ec != std::errc()) {
        if (std::abs(wide.value) > 1) // to infinity
            return {0, wide.end, Outcome::OutOfRange};
        magnitude = 0; // only a double that rounds to zero fails
    }
    return {std::signbit(wide.value) ? -magnitude : magnitude, wide.end, Outcome::Number};
}

/// Like `scan`, but also takes a text that is exactly the word for a special value.
template <typename Number>
Scan<Number> scanOrWord(const char *text, Scan<Number> (*scan)(const char *))
{
    const std::string_view word = text;
    if (word == "nan")
        return {Number(ySNaN()), word.end(), Outcome::Number};
    if (word == "inf" || word == "+inf" || word == "-inf")
        return {Number(word.front() == '-' ? -yInf() : yInf()), word.end(), Outcome::Number};
    return scan(text);
}

/// Returns the scanned value if it took the whole text, else fails.
template <typename Number>
Number whole(const Scan<Number> &scan, bool *ok, bool *overflow)
{
    const bool valid = scan.outcome == Outcome::Number && *scan.end == '\0';
    report(ok, valid);
    report(overflow, scan.outcome == Outcome::OutOfRange);
    return valid ? scan.value : 0;
}

} // namespace

yint64 ystrtoll(const char *text, const char **end, int base, bool *ok)
{
    const Scan<yint64> scan = scanSigned(text, base);
    report(end, scan.end);
    report(ok, scan.outcome == Outcome::Number);
    return scan.value;
}

yuint64 ystrtoull(const char *text, const char **end, int base, bool *ok)
{
    const Scan<yuint64> scan = scanUnsigned(text, base);
    report(end, scan.end);
    report(ok, scan.outcome == Outcome::Number);
    return scan.value;
}

double ystrtod(const char *text, const char **end, bool *ok)
{
    return PlainArithmetic::plainly([&] {
        const Scan<double> scan = scanDouble(text);
        report(end, scan.end);
        report(ok, scan.outcome != Outcome::OutOfRange);
        return scan.value;
    });
}

yint64 YLocalePrivate::bytearrayToLongLong(const char *text, int base, bool *ok, bool *overflow)
{
    return whole(scanSigned(text, base), ok, overflow);
}

yuint64 YLocalePrivate::bytearrayToUnsLongLong(const char *text, int base, bool *ok)
{
    return whole(scanUnsigned(text, base), ok, nullptr);
}

double YLocalePrivate::bytearrayToDouble(const char *text, bool *ok, bool *overflow)
{
    return PlainArithmetic::plainly(
        [&] { return whole(scanOrWord(text, scanDouble), ok, overflow); });
}

double numbers::cTextToDouble(const char *text, bool *ok)
{
    return whole(scanOrWord(text, scanDouble), ok, nullptr);
}

float numbers::cTextToFloat(const char *text, bool *ok)
{
    return whole(scanOrWord(text, scanFloat), ok, nullptr);
}

} // namespace Tovrane
