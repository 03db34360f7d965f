#include "io/streams/text_scanner.h"

#include "core/bytes/latin1.h"
#include "core/global/plain_arithmetic.h"
#include "core/strings/search.h"

#include <tovrane/core/numeric.h>
#include <tovrane/text/private/locale_private.h>

#include <algorithm>
#include <type_traits>

namespace Tovrane::io {
namespace {

using strings::View;

bool isAsciiDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

/// Returns the value of a decimal digit of any script, or -1.
int decimalDigit(char16_t unit)
{
    if (isAsciiDigit(unit))
        return unit - u'0';
    const YChar ch = ushort(unit);
    return unit > SCHAR_MAX && ch.isDigit() ? ch.digitValue() : -1;
}

bool isSign(char16_t unit, const YLocalePrivate &locale)
{
    return unit == locale.m_minus || unit == locale.m_plus;
}

bool isGroupSeparator(char16_t unit, const YLocalePrivate &locale)
{
    return unit == locale.m_group && locale.languageId() != YLocale::C;
}

} // namespace

/// Returns an unread unit, or 0 behind the last one, which is part of no number.
inline char16_t TextScanner::peek(int offset)
{
    while (offset >= std::ssize(m_stream.unread())) {
        if (!m_stream.fill())
            return 0;
    }
    return m_stream.unread()[offset];
}

/// Returns the number of units before the delimiter, the limit or the end, whichever comes first.
/// `find` returns the number of units before the delimiter in a piece of text, or at least its
/// size.
template <typename Find>
int TextScanner::lengthUpTo(int limit, Find find)
{
    int length = 0;
    do {
        const View piece = m_stream.unread().substr(length, limit - length);
        if (const std::size_t found = find(piece); found < piece.size())
            return length + int(found);
        length += int(piece.size());
    } while (length < limit && m_stream.fill());
    return length;
}

/// Consumes a token with its delimiter and returns the token; null when both are empty.
YString TextScanner::take(int length, int delimiterLength)
{
    if (length + delimiterLength == 0)
        return {};
    YString token = strings::toString(m_stream.unread().substr(0, length));
    m_stream.consume(length + delimiterLength);
    return token;
}

// Text

void TextScanner::skipWhiteSpace()
{
    while (strings::isSpace(peek()))
        m_stream.consume(1);
}

std::optional<YChar> TextScanner::readChar()
{
    const ushort unit = peek();
    if (m_stream.unread().empty())
        return std::nullopt;
    m_stream.consume(1);
    return unit;
}

YString TextScanner::readText(int limit)
{
    return take(lengthUpTo(limit, [](View) { return View::npos; }));
}

YString TextScanner::readLine(int limit)
{
    const int length = lengthUpTo(limit, [](View piece) {
        const int found = strings::findUnit(piece, 0, u'\n', Yx::CaseSensitive);
        return found < 0 ? piece.size() : std::size_t(found);
    });
    // A CR without its LF ends a line only at the end of the input. Where the limit falls just
    // behind one at the end of what has arrived, the device is asked for more, so that the lines
    // do not depend on the pieces in which a device hands its bytes over.
    while (length == limit && length == std::ssize(m_stream.unread())
           && m_stream.unread().ends_with(u'\r') && m_stream.fill()) {
    }
    const View unread = m_stream.unread();
    const bool isLast = length == std::ssize(unread);
    const bool hasLineFeed = length < limit && !isLast;
    const bool hasReturn = unread.substr(0, length).ends_with(u'\r')
                           && (hasLineFeed || (isLast && m_stream.isFilledToEnd()));
    return take(length - hasReturn, hasReturn + hasLineFeed);
}

YString TextScanner::readWord()
{
    skipWhiteSpace();
    return take(lengthUpTo(NoLimit, [](View piece) {
        return std::ranges::find_if(piece, strings::isSpace) - piece.begin();
    }));
}

/// Returns how many units from `offset` on spell the beginning of the word, in either case.
int TextScanner::lengthOfPrefix(int offset, View lowerCaseWord)
{
    int length = 0;
    while (length < std::ssize(lowerCaseWord)
           && latin1::toAsciiLower(peek(offset + length)) == lowerCaseWord[length])
        ++length;
    return length;
}

// Integers

std::optional<yuint64> TextScanner::readInteger()
{
    skipWhiteSpace();
    const int base = m_stream.format.integerBase;
    switch (base == YTextStreamPrivate::AutomaticBase ? baseOfPrefix() : base) {
    case 2:
        return readPrefixedDigits(2, u"0b");
    case 8:
        return readPrefixedDigits(8, u"0");
    case 10:
        return readDecimal();
    case 16:
        return readPrefixedDigits(16, u"0x");
    default:
        return std::nullopt;
    }
}

int TextScanner::baseOfPrefix()
{
    if (peek() != u'0')
        return 10;
    const char16_t second = latin1::toAsciiLower(peek(1));
    if (second == u'x')
        return 16;
    if (second == u'b')
        return 2;
    return latin1::digitValue(second, 8) >= 0 ? 8 : 10;
}

std::optional<yuint64> TextScanner::readPrefixedDigits(int base, View prefix)
{
    const int prefixLength = int(prefix.size());
    if (lengthOfPrefix(0, prefix) != prefixLength)
        return std::nullopt;
    // Without digits, only the hexadecimal prefix is consumed.
    if (base != 16 && latin1::digitValue(peek(prefixLength), base) < 0)
        return std::nullopt;
    m_stream.consume(prefixLength);

    std::optional<yuint64> value;
    for (int digit; (digit = latin1::digitValue(peek(), base)) >= 0; m_stream.consume(1))
        value = value.value_or(0) * base + digit;
    return value;
}

std::optional<yuint64> TextScanner::readDecimal()
{
    const YLocalePrivate &locale = *m_stream.locale.d();
    const char16_t first = peek();
    if (isSign(first, locale))
        m_stream.consume(1);
    else if (decimalDigit(first) < 0)
        return std::nullopt;

    std::optional<yuint64> value;
    for (;; m_stream.consume(1)) {
        const char16_t unit = peek();
        if (const int digit = decimalDigit(unit); digit >= 0)
            value = value.value_or(0) * 10 + digit;
        else if (!isGroupSeparator(unit, locale))
            break;
    }
    if (value && first == locale.m_minus && yint64(*value) > 0)
        return -*value;
    return value;
}

// Real numbers

template <typename Real>
std::optional<Real> TextScanner::readReal()
{
    skipWhiteSpace();
    const YLocalePrivate &locale = *m_stream.locale.d();
    const bool isNegative = peek() == locale.m_minus;
    const int signLength = isSign(peek(), locale) ? 1 : 0;

    // A real that cannot be read takes none of its characters.
    for (const View word : {u"nan", u"inf"}) {
        const int length = lengthOfPrefix(signLength, word);
        if (length == 0)
            continue;
        if (length < std::ssize(word))
            return std::nullopt;
        m_stream.consume(signLength + length);
        return Real(word == u"nan" ? ySNaN() : isNegative ? -yInf() : yInf());
    }

    // The device that the text comes from is the caller's own code, under the caller's settings;
    // only the conversion is the library's.
    const int length = endOfFiniteReal(signLength);
    const YString text = strings::toString(m_stream.unread().substr(0, length));
    const std::optional<Real> value = PlainArithmetic::plainly([&]() -> std::optional<Real> {
        bool ok = false;
        Real real = 0;
        if constexpr (std::is_same_v<Real, float>)
            real = m_stream.locale.toFloat(text, &ok);
        else
            real = m_stream.locale.toDouble(text, &ok);
        return ok ? std::optional(real) : std::nullopt;
    });
    if (value)
        m_stream.consume(length);
    return value;
}

template std::optional<float> TextScanner::readReal();
template std::optional<double> TextScanner::readReal();

/// Returns the offset behind the digits, fraction and exponent that begin at `offset`. The digits
/// are those that the locale converts: the ASCII ones and its own. Any other ends the number.
int TextScanner::endOfFiniteReal(int offset)
{
    const YLocalePrivate &locale = *m_stream.locale.d();
    const auto skipDigits = [&] {
        const int start = offset;
        for (char16_t unit;
             locale.digitValue(unit = peek(offset)) >= 0 || isGroupSeparator(unit, locale);)
            ++offset;
        return offset > start;
    };

    // An exponent needs a digit before it, on either side of the point.
    bool hasDigits = skipDigits();
    if (peek(offset) == locale.m_decimal) {
        ++offset;
        hasDigits = skipDigits() || hasDigits;
    }
    if (hasDigits && YChar(ushort(peek(offset))).toLower() == locale.exponential().toLower()) {
        if (isSign(peek(++offset), locale))
            ++offset;
        skipDigits();
    }
    return offset;
}

} // namespace Tovrane::io
