/*
 * Prepares a domain name for comparison and encoding. An ASCII name only has its capitals lowered.
 * Any other is mapped, normalized and stripped of prohibited characters as a whole, and only then
 * checked label by label for mixed writing directions. Each step works on the result of the one
 * before, so their order matters. The table lookups are binary searches and need sorted tables.
 */
#include "io/url/nameprep.h"

#include "core/bytes/latin1.h"
#include "core/unicode/tables.h"
#include "io/url/nameprep_tables.h"

#include <algorithm>

namespace Tovrane::url {
namespace {

using strings::View;

/// Text with no unit above this one needs only its ASCII letters lowered.
constexpr char16_t LastPlainUnit = 0x7F;

/// Table B.1 of RFC 3454.
constexpr CodePointRange MappedToNothing[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x1806, 0x1806}, {0x180B, 0x180D},
    {0x200B, 0x200D}, {0x2060, 0x2060}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},
};

bool contains(std::span<const CodePointRange> table, char32_t codePoint)
{
    // Finds the first range that does not end before the code point, so only its start is left to
    // check. Both U+200C and U+2000 lead to the range from U+200B to U+200D, but only the former
    // lies in it. The ranges must not overlap.
    const auto range = std::ranges::lower_bound(table, codePoint, {}, &CodePointRange::last);
    return range != table.end() && range->first <= codePoint;
}

YString lowered(const YString &text)
{
    const View units = strings::view(text);
    if (std::ranges::none_of(units, latin1::isAsciiCapital))
        return text;
    return strings::build(units.size(), [&](char16_t *out) {
        return std::ranges::transform(units, out, latin1::toAsciiLower).out;
    });
}

YString mapped(View text)
{
    strings::Builder result;
    unicode::forEachCodePoint(text, [&](uint codePoint, View units) {
        if (codePoint <= LastPlainUnit)
            return result.append(latin1::toAsciiLower(units.front()));
        const auto folding = std::ranges::lower_bound(foldings, codePoint, {}, &Folding::source);
        if (folding != foldings.end() && folding->source == codePoint) {
            const View padded(folding->replacement, std::size(folding->replacement));
            // A replacement that fills all four units has no padding; find() then returns npos,
            // and substr() keeps the whole.
            return result.append(padded.substr(0, padded.find(u'\0')));
        }
        if (!contains(MappedToNothing, codePoint))
            result.append(units);
    });
    return result.take();
}

YString withoutProhibited(const YString &text)
{
    // Removal can only shorten the text, so its old size is room enough.
    return strings::build(text.size(), [&](char16_t *out) {
        unicode::forEachCodePoint(strings::view(text), [&](uint codePoint, View units) {
            if (!contains(prohibited, codePoint))
                out = std::ranges::copy(units, out).out;
        });
        return out;
    });
}

/// RFC 3454, section 6.
bool obeysBidirectionalRule(View label)
{
    bool hasRightToLeft = false;
    bool hasLeftToRight = false;
    char32_t first = 0;
    char32_t last = 0;
    unicode::forEachCodePoint(label, [&](uint codePoint, View units) {
        hasRightToLeft = hasRightToLeft || contains(rightToLeft, codePoint);
        hasLeftToRight = hasLeftToRight || contains(leftToRight, codePoint);
        // The units are a view into the label, so equal addresses mark its first code point.
        first = units.data() == label.data() ? codePoint : first;
        last = codePoint;
    });
    // A label with right-to-left characters must begin and end with one and have no left-to-right
    // ones. A digit is neither, so it may stand inside such a label but not at its end. An empty
    // label passes.
    return !hasRightToLeft
           || (!hasLeftToRight && contains(rightToLeft, first) && contains(rightToLeft, last));
}

} // namespace

YString prepareName(const YString &domain)
{
    const View units = strings::view(domain);
    if (std::ranges::all_of(units, [](char16_t unit) { return unit <= LastPlainUnit; }))
        return lowered(domain);

    // The prohibited characters are looked for after normalization, which can produce them.
    // Nameprep is defined on Unicode 3.2, hence the fixed version.
    const YString cleaned =
        withoutProhibited(mapped(units).normalized(YString::FormKC, YChar::Version3_2));
    strings::Builder result;
    forEachLabel(strings::view(cleaned), [&](View label, View separator) {
        if (obeysBidirectionalRule(label))
            result.append(label);
        // The separator stays even when its label is dropped, so the other labels keep their
        // places: "a.b.c" without its middle label is "a..c".
        result.append(separator);
    });
    return result.take();
}

} // namespace Tovrane::url
