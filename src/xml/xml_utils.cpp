/*
 * Tests UTF-16 units and whole strings against the character classes that XML sets for names,
 * text, public identifiers and encoding names. The string tests run a unit test over the text, and
 * the unit tests for the larger classes end in rangeContains, a binary search in a table of
 * ranges. Nothing keeps state. A unit is judged alone, so a surrogate pair is never put together.
 */
#include <tovrane/xml/xml_utils.h>

#include "core/unicode/tables.h"
#include "xml/characters.h"

#include <algorithm>

namespace Tovrane {

bool xml::isNCName(View text)
{
    const auto isStart = [](char16_t unit) {
        return isAsciiLetter(unit) || unit == u'_' || YXmlUtils::isLetter(unit);
    };
    // ASCII units stay out of YXmlUtils::isNameChar because that also accepts a colon, which would
    // let a prefixed name such as a:b pass.
    const auto isPart = [](char16_t unit) {
        return unit < FirstNonAscii ? isAsciiNCNameChar(unit) : YXmlUtils::isNameChar(unit);
    };
    return !text.empty() && isStart(text.front()) && std::ranges::all_of(text.substr(1), isPart);
}

bool YXmlUtils::isLetter(YChar ch)
{
    return isBaseChar(ch) || isIdeographic(ch);
}

bool YXmlUtils::isNameChar(YChar ch)
{
    return xml::isAsciiNCNameChar(ch.unicode()) || ch == u':' || isLetter(ch) || isDigit(ch)
           || isCombiningChar(ch) || isExtender(ch);
}

bool YXmlUtils::isChar(YChar ch)
{
    const char16_t unit = ch.unicode();
    return xml::isSpace(unit)
           || (unit > u' ' && unit < xml::FirstNonCharacter && !unicode::isSurrogate(unit));
}

bool YXmlUtils::isNCName(const YString &text)
{
    return xml::isNCName(xml::view(text));
}

bool YXmlUtils::isNCName(const YStringRef &text)
{
    return xml::isNCName(xml::view(text));
}

bool YXmlUtils::isPublicID(const YString &text)
{
    // An empty text passes, as all_of holds for no units; isEncName rules that case out first.
    return std::ranges::all_of(xml::view(text), [](char16_t unit) {
        constexpr xml::View Others = u" \r\n-'()+,./:=?;!*#@$_%";
        return xml::isAsciiLetterOrDigit(unit) || Others.find(unit) != Others.npos;
    });
}

bool YXmlUtils::isEncName(const YString &text)
{
    const xml::View units = xml::view(text);
    return !units.empty() && xml::isAsciiLetter(units.front())
           && std::ranges::all_of(units, xml::isAsciiNCNameChar);
}

bool YXmlUtils::rangeContains(const YXmlCharRange *first, const YXmlCharRange *end, YChar ch)
{
    const char16_t unit = ch.unicode();
    // Finds the first range whose last unit is not below unit, so the table must be sorted and
    // free of overlap. With 10-20 and 30-40, 25 lands on 30-40 and fails the test of first.
    const YXmlCharRange *range =
        std::ranges::lower_bound(first, end, unit, {}, &YXmlCharRange::last);
    return range != end && range->first <= unit;
}

bool YXmlUtils::isBaseChar(YChar ch)
{
    return rangeContains(xml::baseChars.first, xml::baseChars.end, ch);
}

bool YXmlUtils::isIdeographic(YChar ch)
{
    return rangeContains(xml::ideographics.first, xml::ideographics.end, ch);
}

bool YXmlUtils::isCombiningChar(YChar ch)
{
    return rangeContains(xml::combiningChars.first, xml::combiningChars.end, ch);
}

bool YXmlUtils::isDigit(YChar ch)
{
    return rangeContains(xml::digits.first, xml::digits.end, ch);
}

bool YXmlUtils::isExtender(YChar ch)
{
    return rangeContains(xml::extenders.first, xml::extenders.end, ch);
}

} // namespace Tovrane
