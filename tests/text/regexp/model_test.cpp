// Random patterns against a model that tries every way of matching.

#include "support/strings.h"

#include <tovrane/text/regexp.h>

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <utility>

namespace Tovrane::test {
namespace {

/// A set of positions in a short text.
using Positions = uint;

/// A short text of "aAb ", with the place where `^` holds and whether case is ignored.
struct Subject {
    std::string text;
    int caret;
    bool ignoresCase;

    int size() const { return int(text.size()); }
    bool isWord(int i) const { return text[i] != ' '; }
    char comparable(int i) const { return ignoresCase ? char(std::tolower(text[i])) : text[i]; }
};

/// A pattern, and a function that gives the end of every match of it that begins at a position.
struct Pattern {
    std::string source;
    std::function<Positions(const Subject &subject, int start)> ends;

    Positions endsFromAny(const Subject &subject, Positions starts) const
    {
        Positions all = 0;
        for (; starts != 0; starts &= starts - 1)
            all |= ends(subject, std::countr_zero(starts));
        return all;
    }
};

/// A pattern that matches one unit whose comparable form is among `members`, or if `isNegative`
/// is not.
Pattern oneOf(std::string source, std::string members, bool isNegative = false)
{
    return {source, [=](const Subject &subject, int i) {
                const bool isMember =
                    i < subject.size() && members.find(subject.comparable(i)) != members.npos;
                return i < subject.size() && isMember != isNegative ? 2U << i : 0;
            }};
}

Pattern assertion(std::string source, std::function<bool(const Subject &, int)> holds)
{
    return {source, [=](const Subject &subject, int i) { return holds(subject, i) ? 1U << i : 0; }};
}

bool isBoundary(const Subject &subject, int i)
{
    return (i > 0 && subject.isWord(i - 1)) != (i < subject.size() && subject.isWord(i));
}

Pattern repetition(const Pattern &body, std::string quantifier, int minimum, int maximum)
{
    return {"(" + body.source + ")" + quantifier, [=](const Subject &subject, int i) {
                Positions all = 0;
                Positions reached = 1U << i;
                for (int count = 0; count <= maximum; ++count) {
                    all |= count >= minimum ? reached : 0;
                    reached = body.endsFromAny(subject, reached);
                }
                return all;
            }};
}

Pattern randomPattern(std::mt19937 &random, int depth)
{
    static const Pattern leaves[] = {
        oneOf("a", "a"),
        oneOf("a", "a"),
        oneOf("b", "b"),
        oneOf(".", "", true),
        oneOf("[^a]", "a", true),
        oneOf("\\w", " ", true),
        assertion("", [](auto &, int) { return true; }),
        assertion("^", [](auto &subject, int i) { return i == subject.caret; }),
        assertion("$", [](auto &subject, int i) { return i == subject.size(); }),
        assertion("\\b", isBoundary),
        assertion("\\B", std::not_fn(isBoundary)),
    };
    if (depth == 0)
        return leaves[random() % std::size(leaves)];

    constexpr int plenty = 10; // More than a text has units.
    const Pattern a = randomPattern(random, depth - 1);
    const Pattern b = randomPattern(random, int(random() % uint(depth)));
    switch (random() % 13) {
    case 0:
    case 1:
        return {"(?:" + a.source + "|" + b.source + ")",
                [=](auto &subject, int i) { return a.ends(subject, i) | b.ends(subject, i); }};
    case 2:
        return repetition(a, "*", 0, plenty);
    case 3:
        return repetition(a, "{2,}", 2, plenty);
    case 4:
        return repetition(a, "{0,2}", 0, 2);
    case 5:
        return repetition(a, "{2,4}", 2, 4);
    case 6:
        return assertion("(?=" + a.source + ")",
                         [=](auto &subject, int i) { return a.ends(subject, i); });
    case 7:
        return assertion("(?!" + a.source + ")",
                         [=](auto &subject, int i) { return !a.ends(subject, i); });
    default:
        return {a.source + b.source,
                [=](auto &subject, int i) { return b.endsFromAny(subject, a.ends(subject, i)); }};
    }
}

/// Returns the start and length of the first match, trying starts from `from` on by `direction`.
/// With `caretAtEachStart`, `^` holds where each start is tried.
std::pair<int, int> modelSearch(const Pattern &pattern, Subject subject, int from, int direction,
                                bool minimal, bool caretAtEachStart)
{
    if (from < 0)
        from += subject.size();
    for (int start = from; start >= 0 && start <= subject.size(); start += direction) {
        if (caretAtEachStart)
            subject.caret = start;
        if (const Positions ends = pattern.ends(subject, start))
            return {start, (minimal ? std::countr_zero(ends) : std::bit_width(ends) - 1) - start};
    }
    return {-1, -1};
}

/// Returns where `^` holds in a search from `from`, or -1 where it holds nowhere.
int caretOf(YRegExp::CaretMode mode, int from, int size)
{
    if (mode == YRegExp::CaretAtOffset)
        return from < 0 ? from + size : from;
    return mode == YRegExp::CaretAtStart ? 0 : -1;
}

TEST(RegExpModel, SearchesFindTheLeftmostLongestOrShortestMatch)
{
    std::mt19937 random(1);
    for (int round = 0; round < 1000; ++round) {
        const Pattern pattern = randomPattern(random, 1 + round % 4);
        YRegExp expression(pattern.source.c_str(), Yx::CaseSensitive,
                           round % 3 ? YRegExp::RegularExpression
                                     : YRegExp::GreedyRegularExpression);
        if (!expression.isValid()) { // Repetitions can multiply lookaheads beyond their limit.
            ASSERT_EQ(expression.errorString(), "met internal limit") << pattern.source;
            continue;
        }

        for (int attempt = 0; attempt < 6; ++attempt) {
            std::string text(random() % 8, ' ');
            std::ranges::generate(text, [&] { return "aAab "[random() % 5]; });
            const YString string = text.c_str();
            // Offsets outside the text too, and negative ones, which count from the end.
            const int size = int(text.size());
            const int from = int(random() % (2 * size + 4)) - size - 2;
            const bool minimal = attempt % 2;
            const bool ignoresCase = attempt / 2 % 2;
            expression.setMinimal(minimal);
            expression.setCaseSensitivity(Yx::CaseSensitivity(!ignoresCase));
            SCOPED_TRACE(pattern.source + " in '" + text + "' from " + std::to_string(from)
                         + (minimal ? ", minimal" : "") + (ignoresCase ? ", ignoring case" : ""));

            const auto found = [&](int start) {
                return std::pair(start, expression.matchedLength());
            };
            for (const auto mode :
                 {YRegExp::CaretAtStart, YRegExp::CaretAtOffset, YRegExp::CaretNowhere}) {
                SCOPED_TRACE(mode);
                const Subject subject{text, caretOf(mode, from, size), ignoresCase};
                const bool caretAtEachStart = mode == YRegExp::CaretAtOffset;
                ASSERT_EQ(found(expression.indexIn(string, from, mode)),
                          modelSearch(pattern, subject, from, 1, minimal, false));
                const std::pair last =
                    modelSearch(pattern, subject, from, -1, minimal, caretAtEachStart);
                ASSERT_EQ(found(expression.lastIndexIn(string, from, mode)), last);
                if (mode == YRegExp::CaretAtStart) {
                    ASSERT_EQ(string.lastIndexOf(std::as_const(expression), from), last.first);
                    ASSERT_EQ(found(string.lastIndexOf(expression, from)), last);
                }

                // At the start that it finds, a search backwards takes the match that one
                // forwards takes.
                if (last.first < 0)
                    continue;
                const YStringList captured = expression.capturedTexts();
                ASSERT_EQ(expression.indexIn(string, last.first, mode), last.first);
                ASSERT_EQ(expression.capturedTexts(), captured);
            }
            ASSERT_EQ(expression.exactMatch(string),
                      pattern.ends({text, 0, ignoresCase}, 0) >> text.size() != 0);
        }
    }
}

} // namespace
} // namespace Tovrane::test
