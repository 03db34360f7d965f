// Random patterns against a model that tries every way of matching.

#include "support/strings.h"

#include <tovrane/text/regexp.h>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>
#include <string>

namespace Tovrane::test {
namespace {

/// A set of positions in a short text.
using Positions = uint;

/// A pattern, and a function that gives the end of every match of it that begins at a position.
struct Pattern {
    std::string source;
    std::function<Positions(const std::string &text, int start)> ends;

    Positions endsFromAny(const std::string &text, Positions starts) const
    {
        Positions all = 0;
        for (; starts != 0; starts &= starts - 1)
            all |= ends(text, std::countr_zero(starts));
        return all;
    }
};

Pattern oneOf(std::string source, std::string members)
{
    return {source, [=](const std::string &text, int i) {
                return i < int(text.size()) && members.find(text[i]) != members.npos ? 2U << i : 0;
            }};
}

Pattern assertion(std::string source, std::function<bool(const std::string &, int)> holds)
{
    return {source, [=](const std::string &text, int i) { return holds(text, i) ? 1U << i : 0; }};
}

bool isBoundary(const std::string &text, int i)
{
    return (i > 0 && text[i - 1] != ' ') != (i < int(text.size()) && text[i] != ' ');
}

Pattern repetition(const Pattern &body, std::string quantifier, int minimum, int maximum)
{
    return {"(" + body.source + ")" + quantifier, [=](const std::string &text, int i) {
                Positions all = 0;
                Positions reached = 1U << i;
                for (int count = 0; count <= maximum; ++count) {
                    all |= count >= minimum ? reached : 0;
                    reached = body.endsFromAny(text, reached);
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
        oneOf(".", "ab "),
        oneOf("[^a]", "b "),
        oneOf("\\w", "ab"),
        assertion("", [](auto &, int) { return true; }),
        assertion("^", [](auto &, int i) { return i == 0; }),
        assertion("$", [](auto &text, int i) { return i == int(text.size()); }),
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
                [=](auto &text, int i) { return a.ends(text, i) | b.ends(text, i); }};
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
                         [=](auto &text, int i) { return a.ends(text, i); });
    case 7:
        return assertion("(?!" + a.source + ")",
                         [=](auto &text, int i) { return !a.ends(text, i); });
    default:
        return {a.source + b.source,
                [=](auto &text, int i) { return b.endsFromAny(text, a.ends(text, i)); }};
    }
}

/// Returns the start and length of the first match, trying starts from `from` on by `direction`.
std::pair<int, int> modelSearch(const Pattern &pattern, const std::string &text, int from,
                                int direction, bool minimal)
{
    for (int start = from; start >= 0 && start <= int(text.size()); start += direction) {
        if (const Positions ends = pattern.ends(text, start))
            return {start, (minimal ? std::countr_zero(ends) : std::bit_width(ends) - 1) - start};
    }
    return {-1, -1};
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
            std::ranges::generate(text, [&] { return "aab "[random() % 4]; });
            const int from = int(random() % (text.size() + 1));
            const bool minimal = attempt % 2;
            expression.setMinimal(minimal);
            SCOPED_TRACE(pattern.source + " in '" + text + "' from " + std::to_string(from));

            const auto found = [&](int start) {
                return std::pair(start, expression.matchedLength());
            };
            ASSERT_EQ(found(expression.indexIn(text.c_str(), from)),
                      modelSearch(pattern, text, from, 1, minimal));
            ASSERT_EQ(found(expression.lastIndexIn(text.c_str(), from)),
                      modelSearch(pattern, text, from, -1, minimal));
            ASSERT_EQ(expression.exactMatch(text.c_str()),
                      pattern.ends(text, 0) >> text.size() != 0);
        }
    }
}

} // namespace
} // namespace Tovrane::test
