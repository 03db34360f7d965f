// The characters that XML treats specially, and the tables behind YXmlUtils.

#pragma once

#include "core/strings/text.h"

namespace Tovrane {

/// The units from `first` to `last`.
struct YXmlCharRange {
    char16_t first;
    char16_t last;
};

namespace xml {

using strings::View;
using strings::view;

/// Ranges in ascending order, written by tools/generate_xml_characters.py.
struct CharClass {
    const YXmlCharRange *first;
    const YXmlCharRange *end;
};
extern const CharClass baseChars, ideographics, combiningChars, digits, extenders;

constexpr char16_t FirstNonAscii = 0x80;
constexpr char16_t FirstNonCharacter = 0xfffe;

constexpr bool isSpace(int unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

constexpr bool isAsciiLetter(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

constexpr bool isAsciiLetterOrDigit(char16_t unit)
{
    return isAsciiLetter(unit) || (unit >= u'0' && unit <= u'9');
}

/// Returns whether the unit is one of ASCII that a name without a colon may contain.
constexpr bool isAsciiNCNameChar(char16_t unit)
{
    return isAsciiLetterOrDigit(unit) || unit == u'-' || unit == u'.' || unit == u'_';
}

/// Returns whether the text is a name without a colon.
bool isNCName(View text);

} // namespace xml
} // namespace Tovrane
