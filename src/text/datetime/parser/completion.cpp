// Whether a half-typed number can still grow into a value within limits.

#include "text/datetime/parser/fields.h"

#include <tovrane/core/var_length_array.h>

#include <span>

namespace Tovrane {
namespace {

using namespace dates;

/// In a pattern of digits, a place that is still to be typed.
constexpr int AnyDigit = -1;
using Pattern = std::span<const int>;

struct Range {
    yint64 lowest;
    yint64 highest;
};

/// Returns the number that begins with `head` and goes on as `pattern` says, with `fill` in its
/// open places. A number far beyond the range of an int stops growing.
yint64 spell(yint64 head, Pattern pattern, int fill)
{
    constexpr yint64 beyondAnyLimit = yint64(1) << 40;
    for (const int digit : pattern)
        head = std::min(head * 10 + (digit == AnyDigit ? fill : digit), beyondAnyLimit);
    return head;
}

/// Returns whether some such number lies in `range`. Only one digit for a place can leave that
/// open, by reaching beyond the range on both sides, so the search never branches.
bool canSpell(yint64 head, Pattern pattern, Range range)
{
    const yint64 smallest = spell(head, pattern, 0);
    const yint64 largest = spell(head, pattern, 9);
    if (largest < range.lowest || smallest > range.highest)
        return false;
    if (smallest >= range.lowest || largest <= range.highest)
        return true;

    for (int digit = 0; digit <= 9; ++digit) {
        const bool fits = pattern.front() == AnyDigit || pattern.front() == digit;
        if (fits && canSpell(head * 10 + digit, pattern.subspan(1), range))
            return true;
    }
    return false;
}

/// Returns whether `digits`, made up to `size` with `inserted` more at `insertAt` and the rest at
/// the end, can lie in `range`.
bool canComplete(const YString &digits, int size, int insertAt, int inserted, Range range)
{
    YVarLengthArray<int, 16> pattern(size);
    std::ranges::fill(pattern, AnyDigit);
    for (int i = 0; i < digits.size(); ++i)
        pattern[i < insertAt ? i : i + inserted] = digits.at(i).digitValue();
    return canSpell(0, Pattern(pattern.data(), size), range);
}

} // namespace

bool YDateTimeParser::potentialValue(const YString &text, int lowest, int highest, int index,
                                     const YDateTime &current, int insertAt) const
{
    if (text.isEmpty())
        return true;
    const int size = sectionMaxSize(index);
    if (text.size() > size)
        return false;

    const yint64 century =
        sectionType(index) == YearSection2Digits ? centuryOf(current.date().year()) : 0;
    const Range range = {lowest - century, highest - century};
    // A text that is no number counts as 0, whatever is added to it.
    if (!std::ranges::all_of(text, &YChar::isDigit))
        return canSpell(0, {}, range);

    const int mostInserted = insertAt >= 0 ? size - text.size() : 0;
    for (int inserted = 0; inserted <= mostInserted; ++inserted) {
        if (canComplete(text, size, insertAt, inserted, range))
            return true;
    }
    return false;
}

bool YDateTimeParser::skipToNextSection(int index, const YDateTime &current,
                                        const YString &text) const
{
    const auto currentWith = [&](int number) {
        YDateTime value = current;
        setDigit(value, index, number);
        return value;
    };

    int lowest = absoluteMin(index);
    if (const YDateTime minimum = getMinimum(); currentWith(lowest) < minimum)
        lowest = getDigit(minimum, index);
    int highest = absoluteMax(index, current);
    if (const YDateTime maximum = getMaximum(); currentWith(highest) > maximum)
        highest = getDigit(maximum, index);

    const int insertAt = cursorInField(cursorPosition(), sectionNode(index), text);
    return !potentialValue(text, lowest, highest, index, current, insertAt);
}

} // namespace Tovrane
