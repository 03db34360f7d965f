#pragma once

#include <tovrane/core/char.h>
#include <tovrane/core/namespace.h>

#include <bitset>
#include <vector>

namespace Tovrane::regexp {

/// The number of units, from 0 on, whose membership in a set is kept in a table.
constexpr int tabulatedUnits = 128;

/// A set of UTF-16 units, given by general categories and ranges. It is filled, then finished, and
/// only then asked.
class RegExpCharClass {
public:
    /// Makes the class hold the units that were not added instead.
    void negate() { m_isNegative = true; }

    /// Add one unit, or the units between the two ends, which may come in either order.
    void add(char16_t unit) { add(unit, unit); }
    void add(char16_t from, char16_t to);

    /// Adds what the escape of `letter` stands for, and returns false when that is no class.
    bool addEscape(int letter);

    /// Settles how the class treats case.
    void finish(Yx::CaseSensitivity cs);

    /// Returns which of the lowest units are members.
    const std::bitset<tabulatedUnits> &table() const { return m_table; }

    bool contains(char16_t unit) const
    {
        return unit < tabulatedUnits ? m_table[unit] : computeContains(unit);
    }

private:
    struct Range {
        char16_t first;
        char16_t last;
    };

    void add(yuint32 categories, std::initializer_list<Range> ranges);
    bool wasAdded(char16_t unit) const;
    bool computeContains(char16_t unit) const;

    yuint32 m_categories = 0; ///< Bit n stands for YChar::Category n.
    std::vector<Range> m_ranges;
    bool m_isNegative = false;
    bool m_ignoresCase = false;
    std::bitset<tabulatedUnits> m_table;
};

/// Returns `unit` in the form in which a pattern compares it: in lower case if case is ignored.
inline char16_t comparableUnit(char16_t unit, bool ignoresCase)
{
    return ignoresCase ? char16_t(YChar::toLower(ushort(unit))) : unit;
}

/// Returns whether `unit` is in `\w`.
bool isWordCharacter(char16_t unit);

} // namespace Tovrane::regexp
