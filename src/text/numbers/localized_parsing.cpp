// From text in a locale's symbols to C text, and on to numbers.

#include <tovrane/core/numeric.h>
#include <tovrane/text/private/locale_private.h>

#include "core/bytes/latin1.h"
#include "core/bytes/units.h"
#include "core/global/plain_arithmetic.h"
#include "core/strings/text.h"
#include "text/numbers/floats.h"
#include "text/numbers/notation.h"
#include "text/numbers/results.h"

#include <algorithm>

namespace Tovrane {
namespace {

using CText = YLocalePrivate::CText;
using numbers::GroupSize;

/// Returns the C counterpart of any character that a number can hold, or 0.
char toCCharacter(const YLocalePrivate &row, YChar ch)
{
    // The row's own number symbols come first, so a character that is both its group and its list
    // separator reads as ','.
    if (const char symbol = row.digitToCLocale(ch))
        return symbol;
    if (ch == row.list())
        return ';';
    if (ch == row.percent())
        return '%';
    // The bound is tested before the cast, which would cut U+0161 down to 0x61 and take it for an
    // 'a'. Letters pass because digits above 9, "inf" and "nan" need them.
    const char letter = ch.unicode() <= 'z' ? latin1::toLower(char(ch.unicode())) : '\0';
    return letter >= 'a' && letter <= 'z' ? letter : '\0';
}

/// Returns whether the separators of a C text stand between the thousands of its integer part.
/// From some separator on, all later ones may be left out.
bool isGroupedWell(std::string_view text)
{
    constexpr std::size_t None = std::string_view::npos;
    if (text.find('.') != text.rfind('.'))
        return false;
    if (text.find(',') == None)
        return true;

    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    // The integer part ends at the point, at an exponent, or at the end of the text.
    const std::size_t point = std::min(text.find_first_of(".e"), text.size());
    const std::size_t first = text.find(',');
    const std::size_t last = text.rfind(',');
    // One to three digits must precede the first separator, and a multiple of three must follow
    // the last. "1,234567" passes with six, "12,34" fails with two. Testing `last + 1 >= point`
    // first keeps the unsigned subtraction from wrapping when a separator stands behind the point.
    if (first == 0 || first > GroupSize || last + 1 >= point || (point - last - 1) % GroupSize != 0)
        return false;
    // Between the first and the last separator, every fourth place must hold one and no other
    // place may: "1,234,567" has them at 1 and 5.
    for (std::size_t i = first; i <= last; ++i) {
        if ((text[i] == ',') != ((i - first) % (GroupSize + 1) == 0))
            return false;
        // Both neighbours exist, since `first` is at least 1 and `last + 1` lies before `point`.
        if (text[i] == ',' && !(latin1::isDigit(text[i - 1]) && latin1::isDigit(text[i + 1])))
            return false;
    }
    return true;
}

/// Checks and removes the group separators of a 0-terminated C text.
bool stripGroupSeparators(CText &text)
{
    if (!isGroupedWell(text.constData()))
        return false;
    // The range includes the terminating 0, which moves down with the rest: the six characters of
    // "1,234" and its 0 become five.
    text.resize(int(std::remove(text.begin(), text.end(), ',') - text.begin()));
    return true;
}

} // namespace

// Returns 0 for a character that is none of the row's number symbols. The order decides when a row
// uses one character twice: the decimal point wins over the group separator.
char YLocalePrivate::digitToCLocale(YChar ch) const
{
    const char16_t unit = ch.unicode();
    if (const int digit = digitValue(unit); digit >= 0)
        return char('0' + digit);
    if (unit == m_plus)
        return '+';
    if (unit == m_minus)
        return '-';
    if (unit == m_decimal)
        return '.';
    if (unit == m_group)
        return ',';
    if (unit == m_exponential || ch == exponential().toUpper())
        return 'e';
    // People type a blank for the no-break space.
    return unit == u' ' && m_group == u'\u00A0' ? ',' : '\0';
}

bool YLocalePrivate::numberToCLocale(const YString &text, GroupSeparatorMode mode,
                                     CText *result) const
{
    const auto [start, size] = units::trim(strings::view(text), strings::isSpace);
    result->resize(size + 1);
    // Blank text is no number. The size is compared again so that nothing is written unless the
    // buffer really has room for the text and its 0.
    if (size == 0 || result->size() != size + 1)
        return false;

    for (int i = 0; i < size; ++i) {
        (*result)[i] = toCCharacter(*this, text.at(start + i));
        // This also keeps a 0 out of the middle of the result, where it would end the C text
        // early.
        if (result->at(i) == '\0')
            return false;
    }
    // The terminator must be there before the separators are checked, as that reads the buffer as
    // a C string.
    result->last() = '\0';
    // When rejecting, success says nothing about separators: any ',' is still in the text for the
    // C parser to meet.
    return mode == RejectGroupSeparators || stripGroupSeparators(*result);
}

yint64 YLocalePrivate::stringToLongLong(const YString &text, int base, bool *ok,
                                        GroupSeparatorMode mode) const
{
    CText cText;
    return numberToCLocale(text, mode, &cText) ? bytearrayToLongLong(cText.constData(), base, ok)
                                               : numbers::fail<yint64>(ok);
}

yuint64 YLocalePrivate::stringToUnsLongLong(const YString &text, int base, bool *ok,
                                            GroupSeparatorMode mode) const
{
    CText cText;
    return numberToCLocale(text, mode, &cText) ? bytearrayToUnsLongLong(cText.constData(), base, ok)
                                               : numbers::fail<yuint64>(ok);
}

double YLocalePrivate::stringToDouble(const YString &text, bool *ok, GroupSeparatorMode mode) const
{
    return PlainArithmetic::plainly([&] {
        CText cText;
        return numberToCLocale(text, mode, &cText) ? bytearrayToDouble(cText.constData(), ok)
                                                   : numbers::fail<double>(ok);
    });
}

float numbers::localizedToFloat(const YLocalePrivate &row, const YString &text, bool *ok,
                                YLocalePrivate::GroupSeparatorMode mode)
{
    CText cText;
    // A local flag is needed because `ok` may be null, while the result depends on whether reading
    // worked.
    bool valid = row.numberToCLocale(text, mode, &cText);
    const float value = valid ? cTextToFloat(cText.constData(), &valid) : 0;
    if (!valid || yIsInf(value)) // even the word for it: infinity lies beyond the largest float
        return fail<float>(ok);
    report(ok, true);
    return value;
}

// Collects the C text in `buffer` as it goes, so after a failure that holds the part accepted so
// far. Blanks are not trimmed, group separators are refused, and empty text passes.
bool YLocalePrivate::validateChars(const YString &text, NumberMode mode, YByteArray *buffer,
                                   int decimalDigits) const
{
    buffer->clear();
    buffer->reserve(text.size());

    bool inDecimals = false;
    int decimals = 0;
    for (const YChar ch : text) {
        const char symbol = digitToCLocale(ch);
        bool allowed = false;
        if (latin1::isDigit(symbol)) {
            // Digits are counted only behind the point and under a limit: with 2, "1.23" passes
            // and "1.234" fails at the 4.
            allowed = !inDecimals || decimalDigits == -1 || ++decimals <= decimalDigits;
        } else if (symbol == '+' || symbol == '-') {
            allowed = buffer->isEmpty() || buffer->endsWith('e');
        } else if (symbol == '.' || symbol == 'e') {
            // An 'e' ends the decimals, so the digits of the exponent do not count against the
            // limit.
            inDecimals = symbol == '.';
            allowed = inDecimals ? mode != IntegerNumber : mode == ScientificNumber;
            allowed = allowed && !buffer->contains(symbol);
        }
        if (!allowed)
            return false;
        // Appended last, since the tests above look at what came before this symbol.
        buffer->append(symbol);
    }
    return true;
}

} // namespace Tovrane
