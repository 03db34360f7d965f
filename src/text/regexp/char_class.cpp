/*
 * Decides whether a UTF-16 unit belongs to a set built from general categories, kept as a bit
 * mask, and ranges. Adding only ever widens the set; negation and case are applied when membership
 * is computed. Finishing stores the answers for the lowest units in a table, so it must follow all
 * additions and any negation. Higher units are computed anew at each question.
 */
#include "text/regexp/char_class.h"

#include <algorithm>

namespace Tovrane::regexp {
namespace {

constexpr yuint32 categoryMask(YChar::Category first, YChar::Category last)
{
    // Sets the bits from `first` to `last`, which must not be smaller: 1 and 3 give 16 - 2 = 14,
    // bits 1 to 3. A `last` of 31 works too, as the unsigned shift wraps to 0.
    return (2U << last) - (1U << first);
}

constexpr yuint32 categoryMask(YChar::Category category)
{
    return categoryMask(category, category);
}

constexpr yuint32 everything = categoryMask(YChar::NoCategory, YChar::OtherSymbol);
constexpr yuint32 digits = categoryMask(YChar::DecimalNumber);
constexpr yuint32 controls = categoryMask(YChar::Control);
constexpr yuint32 connectors = categoryMask(YChar::ConnectorPunctuation);
constexpr yuint32 separators = categoryMask(YChar::SpaceSeparator, YChar::ParagraphSeparator);
constexpr yuint32 wordParts = categoryMask(YChar::NonspacingMark, YChar::OtherNumber)
                              | categoryMask(YChar::UppercaseLetter, YChar::OtherLetter);

bool isInCategories(char16_t unit, yuint32 categories)
{
    return categories != 0 && (categories & categoryMask(YChar::category(ushort(unit)))) != 0;
}

} // namespace

void RegExpCharClass::add(char16_t from, char16_t to)
{
    m_ranges.push_back({std::min(from, to), std::max(from, to)});
}

void RegExpCharClass::add(yuint32 categories, std::initializer_list<Range> ranges)
{
    m_categories |= categories;
    m_ranges.insert(m_ranges.end(), ranges);
}

bool RegExpCharClass::addEscape(int letter)
{
    switch (letter) {
    case 'd':
        add(digits, {});
        return true;
    case 'D':
        // Added as a complement instead of by negating, which would also flip whatever else the
        // class holds.
        add(everything & ~digits, {});
        return true;
    case 's':
        // Tab to carriage return are controls, not separators, so they need a range.
        add(separators, {{'\t', '\r'}});
        return true;
    case 'S': // The ranges are the controls that are no white space.
        add(everything & ~separators & ~controls, {{0x00, 0x08}, {0x0e, 0x1f}, {0x7f, 0x9f}});
        return true;
    case 'w':
        add(wordParts, {{'_', '_'}});
        return true;
    case 'W': // The ranges are the connectors other than the underscore.
        add(everything & ~wordParts & ~connectors, {{0x203f, 0x2040},
                                                    {0x2054, 0x2054},
                                                    {0x30fb, 0x30fb},
                                                    {0xfe33, 0xfe34},
                                                    {0xfe4d, 0xfe4f},
                                                    {0xff3f, 0xff3f},
                                                    {0xff65, 0xff65}});
        return true;
    default:
        return false;
    }
}

void RegExpCharClass::finish(Yx::CaseSensitivity cs)
{
    // Must be set before the loop, since `computeContains` reads it.
    m_ignoresCase = cs == Yx::CaseInsensitive;
    for (char16_t unit = 0; unit < tabulatedUnits; ++unit)
        m_table[unit] = computeContains(unit);
}

bool RegExpCharClass::wasAdded(char16_t unit) const
{
    const auto holdsUnit = [unit](Range range) {
        return range.first <= unit && unit <= range.last;
    };
    return std::ranges::any_of(m_ranges, holdsUnit) || isInCategories(unit, m_categories);
}

bool RegExpCharClass::computeContains(char16_t unit) const
{
    if (!m_ignoresCase)
        return wasAdded(unit) != m_isNegative;
    // Negation comes after both cases are tested: a negated class of 'a' that ignores case rejects
    // 'A' as well.
    const bool inEitherCase =
        wasAdded(YChar::toLower(ushort(unit))) || wasAdded(YChar::toUpper(ushort(unit)));
    return inEitherCase != m_isNegative;
}

bool isWordCharacter(char16_t unit)
{
    return unit == '_' || isInCategories(unit, wordParts);
}

} // namespace Tovrane::regexp
