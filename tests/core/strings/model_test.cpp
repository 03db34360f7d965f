// Random searches and edits, checked against std::u16string.

#include "support/strings.h"

#include <tovrane/core/string_matcher.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace Tovrane::test {
namespace {

using Model = std::u16string;

// The size is passed along, so the conversion does not have to look for a terminator.
YString toString(const Model &model)
{
    return YString::fromUtf16(reinterpret_cast<const ushort *>(model.data()), int(model.size()));
}

// The model reports a failed search as npos, YString as -1.
int toIndex(std::size_t position)
{
    return position == Model::npos ? -1 : int(position);
}

/// The model's own case folding, for the alphabet of the random texts.
Model folded(Model text, Yx::CaseSensitivity cs)
{
    if (cs == Yx::CaseInsensitive)
        std::ranges::replace(text, u'A', u'a');
    return text;
}

// Plain replacement to measure YString against, from left to right without overlaps: "aa" by "x"
// in "aaa" gives "xa". The loop also visits the position behind the last unit, so an empty search
// text matches there too, and "ab" with "-" becomes "-a-b-". At that position substr gives an
// empty text and the step ends the loop.
Model replaced(const Model &text, const Model &before, const Model &after, Yx::CaseSensitivity cs)
{
    Model result;
    for (std::size_t i = 0; i <= text.size();) {
        const bool matches = folded(text.substr(i, before.size()), cs) == folded(before, cs);
        if (matches)
            result += after;
        if (!matches || before.empty())
            result += text.substr(i++, 1);
        else
            i += before.size();
    }
    return result;
}

class StringModel : public testing::Test {
protected:
    // Both ends are included, so upTo(1) is a coin toss and upTo(size) can yield the position at
    // the end.
    int upTo(std::size_t most) { return int(m_random() % (most + 1)); }

    /// Few letters, so that near matches abound; two of them share their low byte.
    Model randomText(int longest)
    {
        Model text(upTo(longest), u'a');
        // The index runs from 0 to 4 and so never reaches the literal's terminator. With two
        // entries, 'a' comes up twice as often as the others.
        for (char16_t &unit : text)
            unit = u"aaAb\u4e61"[upTo(4)];
        return text;
    }

    Yx::CaseSensitivity randomSensitivity() { return Yx::CaseSensitivity(upTo(1)); }

private:
    // The seed is fixed and each test gets a new fixture, so a failing round comes back on the
    // next run. Adding or moving a draw changes all rounds after it.
    std::mt19937 m_random{1};
};

TEST_F(StringModel, Searches)
{
    for (int round = 0; round < 1500; ++round) {
        const Model text = randomText(round % 3 ? 30 : 900);
        // Odd rounds draw a free pattern of up to 7 units. Even rounds cut it from the text, so
        // that a match exists: up to 300 units in each fourth round, otherwise up to 9.
        const Model pattern =
            round % 2 ? randomText(7) : text.substr(upTo(text.size()), upTo(round % 4 ? 9 : 300));
        const Yx::CaseSensitivity cs = randomSensitivity();
        const Model haystack = folded(text, cs);
        const Model needle = folded(pattern, cs);
        // May lie one beyond the end, where even an empty pattern is not found.
        const int from = upTo(text.size() + 1);
        const YString string = toString(text);
        const YString wanted = toString(pattern);
        SCOPED_TRACE(round);

        ASSERT_EQ(string.indexOf(wanted, from, cs), toIndex(haystack.find(needle, from)));
        ASSERT_EQ(YStringMatcher(wanted, cs).indexIn(string, from),
                  toIndex(haystack.find(needle, from)));
        if (from < string.size()) {
            ASSERT_EQ(string.lastIndexOf(wanted, from, cs), toIndex(haystack.rfind(needle, from)));
        }
        int count = 0;
        // Moves on by one unit and not by the pattern's length, because count includes overlapping
        // matches: "aa" occurs twice in "aaa".
        for (auto i = haystack.find(needle); i != Model::npos; i = haystack.find(needle, i + 1))
            ++count;
        ASSERT_EQ(string.count(wanted, cs), count);
        ASSERT_EQ(string.startsWith(wanted, cs), haystack.starts_with(needle));
        ASSERT_EQ(string.endsWith(wanted, cs), haystack.ends_with(needle));
        // Shares its first units with the text, so the comparison is often decided late or by
        // length alone.
        const Model variant = text.substr(0, from) + pattern;
        // Only the sign of compare is fixed, so both sides are reduced to an ordering.
        ASSERT_EQ(string.compare(toString(variant), cs) <=> 0, haystack <=> folded(variant, cs));
    }
}

TEST_F(StringModel, Edits)
{
    // Last repeats the final edit to give upTo its bound; an edit added to the list has to move it
    // along.
    enum Edit { Append, Insert, Remove, ReplaceRange, ReplaceAll, RemoveAll, Last = RemoveAll };
    Model model;
    YString string;
    for (int round = 0; round < 4000; ++round) {
        // Starting again with a short text keeps the rounds quick and repeats the growth from
        // small sizes.
        if (model.size() > 1000)
            string = toString(model = randomText(20));
        // In about one round of four a second owner exists. The edit must then work on its own
        // copy, and the last check of the round sees whether the sharer kept its text.
        const YString sharer = upTo(3) == 0 ? string : YString();
        const Model shared = sharer.isNull() ? Model() : model;

        // Half of the arguments lie inside the string that is changed.
        const int start = upTo(model.size());
        const bool inside = upTo(1);
        // Near the end substr returns fewer units than drawn, so size is taken from the result.
        const Model text = inside ? model.substr(start, upTo(8)) : randomText(8);
        // Needs a name of its own, because units may point into it until the edit is done.
        const YString outside = toString(text);
        const YChar *const units = inside ? string.constData() + start : outside.unicode();
        const int size = int(text.size());
        const int position = upTo(model.size());
        const int count = upTo(10);
        const Model other = randomText(3);
        const Yx::CaseSensitivity cs = randomSensitivity();

        switch (upTo(Last)) {
        case Append:
            string += inside ? string.midRef(start, size) : YStringRef(&outside);
            model += text;
            break;
        case Insert:
            string.insert(position, units, size);
            model.insert(position, text);
            break;
        case Remove:
            // The count may reach beyond the end; both sides then remove only what is there.
            string.remove(position, count);
            model.erase(position, count);
            break;
        case ReplaceRange:
            string.replace(position, count, units, size);
            model.replace(position, count, text);
            break;
        case ReplaceAll:
            string.replace(toString(other).unicode(), int(other.size()), units, size, cs);
            model = replaced(model, other, text, cs);
            break;
        case RemoveAll:
            // The text to remove may itself lie in the string, so its units must stay readable
            // while the matches disappear.
            string.replace(units, size, nullptr, 0, cs);
            model = replaced(model, text, {}, cs);
            break;
        }
        ASSERT_EQ(string, toString(model)) << round;
        // Each edit has to leave a zero unit behind the text, whichever way it got its room.
        ASSERT_EQ(string.constData()[string.size()], YChar()) << round;
        ASSERT_EQ(sharer, toString(shared)) << round;
    }
}

} // namespace
} // namespace Tovrane::test
