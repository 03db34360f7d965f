// The members of YString that compare and search.

#include <tovrane/core/string.h>

#include "core/strings/search.h"

namespace Tovrane {
namespace {

using strings::View;
using strings::view;

// Lets the tests for a prefix and for a suffix share edge() and hasAt().
enum class End { Front, Back };

/// Returns the `size` units at one end of `text`, or all when it has fewer.
View edge(const YString &text, End end, std::size_t size)
{
    const View units = view(text);
    // The clamp keeps the subtraction below from wrapping round. For "abcdef", Back and 2 it gives
    // 6 - 2 = 4, hence "ef".
    size = std::min(size, units.size());
    return units.substr(end == End::Front ? 0 : units.size() - size, size);
}

bool hasAt(const YString &text, End end, const YString &part, Yx::CaseSensitivity cs)
{
    // A null text has only a null part at its ends, while any other text, even an empty one, also
    // has the empty part there. The views below cannot tell null from empty, so this is settled
    // first.
    if (text.isNull())
        return part.isNull();
    // A text shorter than `part` yields a shorter edge, which compares as different.
    return strings::compare(edge(text, end, part.size()), view(part), cs) == 0;
}

bool hasAt(const YString &text, End end, YLatin1String part, Yx::CaseSensitivity cs)
{
    // For Latin-1 text, null means a null pointer; "" is not null and so is not found in a null
    // string.
    if (text.isNull())
        return !part.latin1();
    return strings::compareLatin1(edge(text, end, view(part).size()), part.latin1(), cs) == 0;
}

bool hasAt(const YString &text, End end, YChar ch, Yx::CaseSensitivity cs)
{
    // No test for null is needed: the edge of an empty text has no units and cannot equal one
    // unit.
    return strings::compare(edge(text, end, 1), view(&ch, 1), cs) == 0;
}

int countMatches(View text, View pattern, Yx::CaseSensitivity cs)
{
    // An empty pattern matches before every unit and at the end, so "abc" gives 4 and an empty
    // text gives 1.
    if (pattern.empty())
        return int(text.size()) + 1;
    return int(units::countMatches(text, 1, strings::Finder(pattern, cs, int(text.size()))));
}

} // namespace

int YString::compare_helper(const YChar *a, int aSize, const YChar *b, int bSize,
                            Yx::CaseSensitivity cs)
{
    // view() turns a null pointer or a negative size into no units, so such arguments compare as
    // empty text.
    return strings::compare(view(a, aSize), view(b, bSize), cs);
}

int YString::compare_helper(const YChar *a, int aSize, YLatin1String b, Yx::CaseSensitivity cs)
{
    return strings::compareLatin1(view(a, aSize), b.latin1(), cs);
}

int YString::compare(const YString &other, Yx::CaseSensitivity cs) const
{
    return strings::compare(view(*this), view(other), cs);
}

int YString::compare(const YLatin1String &other, Yx::CaseSensitivity cs) const
{
    return strings::compareLatin1(view(*this), other.latin1(), cs);
}

bool YString::operator==(const YString &other) const
{
    // Different sizes settle the answer without looking at the units. Null is not asked about,
    // unlike in startsWith() and endsWith().
    return size() == other.size() && strings::compareUnits(view(*this), view(other)) == 0;
}

bool YString::operator==(const char *other) const
{
    // The bytes are decoded by the codec for C strings when one is set, and taken as Latin-1
    // otherwise.
    return codecForCStrings ? *this == fromAscii(other) : *this == YLatin1String(other);
}

int YString::localeAwareCompare(const YString &other) const
{
    return YStringRef(this).localeAwareCompare(other);
}

int YString::indexOf(YChar ch, int from, Yx::CaseSensitivity cs) const
{
    return strings::findUnit(view(*this), from, ch.unicode(), cs);
}

int YString::indexOf(const YString &text, int from, Yx::CaseSensitivity cs) const
{
    return strings::findSubstring(view(*this), from, view(text), cs);
}

int YString::indexOf(const YLatin1String &text, int from, Yx::CaseSensitivity cs) const
{
    const strings::Widened pattern(text);
    // A false `pattern` means that there was no memory to widen it, which is reported like a text
    // that is not found. An empty pattern is not false and does get searched for.
    return pattern ? strings::findSubstring(view(*this), from, pattern.view(), cs) : -1;
}

int YString::lastIndexOf(YChar ch, int from, Yx::CaseSensitivity cs) const
{
    // The character is searched for as a pattern of one unit. The view points at the parameter,
    // which lives until the search returns.
    return strings::findLastSubstring(view(*this), from, view(&ch, 1), cs);
}

int YString::lastIndexOf(const YString &text, int from, Yx::CaseSensitivity cs) const
{
    return strings::findLastSubstring(view(*this), from, view(text), cs);
}

int YString::lastIndexOf(const YLatin1String &text, int from, Yx::CaseSensitivity cs) const
{
    const strings::Widened pattern(text);
    return pattern ? strings::findLastSubstring(view(*this), from, pattern.view(), cs) : -1;
}

int YString::count(YChar ch, Yx::CaseSensitivity cs) const
{
    return countMatches(view(*this), view(&ch, 1), cs);
}

int YString::count(const YString &text, Yx::CaseSensitivity cs) const
{
    return countMatches(view(*this), view(text), cs);
}

bool YString::startsWith(const YString &text, Yx::CaseSensitivity cs) const
{
    return hasAt(*this, End::Front, text, cs);
}

bool YString::startsWith(const YLatin1String &text, Yx::CaseSensitivity cs) const
{
    return hasAt(*this, End::Front, text, cs);
}

bool YString::startsWith(const YChar &ch, Yx::CaseSensitivity cs) const
{
    return hasAt(*this, End::Front, ch, cs);
}

bool YString::endsWith(const YString &text, Yx::CaseSensitivity cs) const
{
    return hasAt(*this, End::Back, text, cs);
}

bool YString::endsWith(const YLatin1String &text, Yx::CaseSensitivity cs) const
{
    return hasAt(*this, End::Back, text, cs);
}

bool YString::endsWith(const YChar &ch, Yx::CaseSensitivity cs) const
{
    return hasAt(*this, End::Back, ch, cs);
}

} // namespace Tovrane
