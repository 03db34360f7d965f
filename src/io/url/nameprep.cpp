#include "io/url/nameprep.h"

#include "core/bytes/latin1.h"
#include "io/url/nameprep_tables.h"

#include <algorithm>

namespace Tovrane::url {
namespace {

using strings::View;

/// Text with no unit above this one needs only its ASCII letters lowered.
constexpr char16_t LastPlainUnit = 0x7F;

/// Table B.1 of RFC 3454.
constexpr UnitRange MappedToNothing[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x1806, 0x1806}, {0x180B, 0x180D},
    {0x200B, 0x200D}, {0x2060, 0x2060}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},
};

/// Tables C.1.2, C.2.2 and C.3 to C.8. The surrogates take the other planes with them.
constexpr UnitRange Prohibited[] = {
    {0x0080, 0x00A0}, {0x0340, 0x0341}, {0x06DD, 0x06DD}, {0x070F, 0x070F},
    {0x1680, 0x1680}, {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2028, 0x202F},
    {0x205F, 0x2063}, {0x206A, 0x206F}, {0x2FF0, 0x2FFB}, {0x3000, 0x3000},
    {0xD800, 0xF8FF}, {0xFDD0, 0xFDEF}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFF},
};

bool contains(std::span<const UnitRange> table, char16_t unit)
{
    const auto range = std::ranges::lower_bound(table, unit, {}, &UnitRange::last);
    return range != table.end() && range->first <= unit;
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
    for (const char16_t unit : text) {
        const auto folding = std::ranges::lower_bound(foldings, unit, {}, &Folding::source);
        if (folding != foldings.end() && folding->source == unit) {
            const View padded(folding->replacement, std::size(folding->replacement));
            result.append(padded.substr(0, padded.find(u'\0')));
        } else if (!contains(MappedToNothing, unit)) {
            result.append(latin1::toAsciiLower(unit));
        }
    }
    return result.take();
}

YString withoutProhibited(const YString &text)
{
    return strings::build(text.size(), [&](char16_t *out) {
        const auto isAllowed = [](char16_t unit) { return !contains(Prohibited, unit); };
        return std::ranges::copy_if(strings::view(text), out, isAllowed).out;
    });
}

/// RFC 3454, section 6.
bool obeysBidirectionalRule(View label)
{
    const auto isRightToLeft = [](char16_t unit) { return contains(rightToLeft, unit); };
    const auto isLeftToRight = [](char16_t unit) { return contains(leftToRight, unit); };
    return std::ranges::none_of(label, isRightToLeft)
           || (std::ranges::none_of(label, isLeftToRight) && isRightToLeft(label.front())
               && isRightToLeft(label.back()));
}

} // namespace

YString prepareName(const YString &domain)
{
    const View units = strings::view(domain);
    if (std::ranges::all_of(units, [](char16_t unit) { return unit <= LastPlainUnit; }))
        return lowered(domain);

    const YString cleaned =
        withoutProhibited(mapped(units).normalized(YString::FormKC, YChar::Version3_2));
    strings::Builder result;
    forEachLabel(strings::view(cleaned), [&](View label, View separator) {
        if (obeysBidirectionalRule(label))
            result.append(label);
        result.append(separator);
    });
    return result.take();
}

} // namespace Tovrane::url
