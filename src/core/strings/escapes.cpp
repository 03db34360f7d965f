// Numbered escapes, and the forms of YString::arg() that take text.

#include "core/strings/escapes.h"

#include <tovrane/core/messages.h>
#include <tovrane/core/var_length_array.h>

namespace Tovrane {
namespace {

using strings::View;
using strings::view;

// One escape as found, with `end` just past its last digit: in "a%L12b" it starts at 1, ends at 5
// and has the localized number 12.
struct Escape {
    std::size_t start;
    std::size_t end;
    int number;
    bool localized;
};

/// Reads the number at `position` and moves past it; returns -1 when there is none.
using NumberReader = int (*)(View text, std::size_t &position);

/// For a single argument: one or two digits of any script.
int readShortNumber(View text, std::size_t &position)
{
    const auto readDigit = [&] {
        const int digit = position < text.size() ? YChar(text[position]).digitValue() : -1;
        // Moves on only past a digit, so that whatever follows the number stays text.
        position += digit >= 0;
        return digit;
    };
    const int first = readDigit();
    const int second = first < 0 ? -1 : readDigit();
    // Two digits at most: "%123" is escape 12 followed by "3".
    return second < 0 ? first : first * 10 + second;
}

/// For several arguments: any run of ASCII digits whose value is at most 999.
int readLongNumber(View text, std::size_t &position)
{
    constexpr int Highest = 999;
    int number = -1;
    for (; position < text.size() && text[position] >= u'0' && text[position] <= u'9'; ++position) {
        // The -1 that stands for no digits yet counts as 0 here: "42" gives 4, then 42.
        number = std::max(number, 0) * 10 + (text[position] - u'0');
        if (number > Highest)
            return -1;
    }
    return number;
}

// Calls `visit` for each escape from left to right. A "%" without a number is passed over and the
// search goes on right behind it, so "%%1" still yields the escape that starts at 1.
template <typename Visit>
void forEachEscape(View text, NumberReader readNumber, Visit visit)
{
    std::size_t position = 0;
    for (std::size_t start; (start = text.find(u'%', position)) != View::npos;) {
        const bool localized = text.substr(start + 1).starts_with(u'L');
        position = start + 1 + localized;
        if (const int number = readNumber(text, position); number >= 0)
            visit(Escape{start, position, number, localized});
    }
}

/// Returns the `count` lowest of the distinct escape numbers, or all there are, in order.
YVarLengthArray<int, 16> lowestNumbers(View text, int count)
{
    YVarLengthArray<int, 16> numbers;
    forEachEscape(text, readLongNumber, [&](const Escape &escape) {
        if (std::ranges::binary_search(numbers, escape.number))
            return;
        numbers.append(escape.number);
        std::ranges::sort(numbers);
        // Sorting first makes this cut drop the highest. For "%3 %1 %2" and a count of 2 the list
        // goes 3; 1 3; 1 2. The binary search above needs the order too.
        numbers.resize(std::min(numbers.size(), count));
    });
    return numbers;
}

} // namespace

strings::LowestEscapes::LowestEscapes(const YString &text) : m_text(view(text))
{
    forEachEscape(m_text, readShortNumber, [this](const Escape &escape) {
        if (escape.number > m_number)
            return;
        // A lower number makes the counts so far void: in "%2 %1 %L1" the "%2" is forgotten, which
        // leaves one plain and one localized escape and a total length of 5.
        if (escape.number < m_number)
            m_plainCount = m_localizedCount = m_totalLength = 0;
        m_number = escape.number;
        ++(escape.localized ? m_localizedCount : m_plainCount);
        m_totalLength += int(escape.end - escape.start);
    });
}

YString strings::LowestEscapes::replaced(const YString &plain, const YString &localized, int width,
                                         YChar fill) const
{
    // Must match what the pass below writes, which is why both passes use readShortNumber().
    // "%1-%1" with "abc" and no padding takes 5 - 4 + 2 * 3 = 7 units.
    const yint64 size = yint64(m_text.size()) - m_totalLength
                        + m_plainCount * paddedSize(view(plain), width)
                        + m_localizedCount * paddedSize(view(localized), width);
    return build(size, [&](char16_t *out) {
        std::size_t copied = 0;
        forEachEscape(m_text, readShortNumber, [&](const Escape &escape) {
            if (escape.number != m_number)
                return;
            out = units::put(out, m_text.substr(copied, escape.start - copied));
            out = putPadded(out, view(escape.localized ? localized : plain), width, fill.unicode());
            copied = escape.end;
        });
        return units::put(out, m_text.substr(copied));
    });
}

YString YString::arg(const YString &value, int width, YChar fill) const
{
    const strings::LowestEscapes escapes(*this);
    if (!escapes.isEmpty())
        return escapes.replaced(value, value, width, fill);
    yWarning("YString::arg: Argument missing: %s, %s", toUtf8().constData(),
             value.toUtf8().constData());
    return *this;
}

YString YString::arg(YChar value, int width, YChar fill) const
{
    return arg(YString(value), width, fill);
}

// Works in a single pass, so a "%1" inside a value is not replaced in turn. The values go to the
// numbers in ascending order: in "%5 %2" the first value replaces "%2" and the second "%5".
YString YString::multiArg(std::initializer_list<YString> values) const
{
    const View text = view(*this);
    const auto numbers = lowestNumbers(text, int(values.size()));
    if (const int unused = int(values.size()) - numbers.size())
        yWarning("YString::arg: %d argument(s) missing in %s", unused, toUtf8().constData());

    strings::Builder result;
    std::size_t copied = 0;
    forEachEscape(text, readLongNumber, [&](const Escape &escape) {
        const int *const number = std::ranges::find(numbers, escape.number);
        // `copied` stays put, so an escape beyond the values goes out unchanged with the text
        // around it.
        if (number == numbers.end())
            return;
        result.append(text.substr(copied, escape.start - copied));
        result.append(values.begin()[number - numbers.begin()]);
        copied = escape.end;
    });
    result.append(text.substr(copied));
    return result.take();
}

} // namespace Tovrane
