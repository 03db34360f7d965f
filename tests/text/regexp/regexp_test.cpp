#include "support/mutation.h"
#include "support/processor_time.h"
#include "support/strings.h"
#include "support/threads.h"

#include <tovrane/text/regexp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <tuple>

namespace Tovrane::test {
namespace {

static_assert(sizeof(YRegExp) == sizeof(void *));

TEST(RegExp, GroupsTakeTheEarliestAndThenLongestText)
{
    constexpr auto greedy = YRegExp::GreedyRegularExpression;
    const struct {
        const char *pattern;
        const char *text;
        YStringList captured;
        YRegExp::PatternSyntax syntax = YRegExp::RegularExpression;
    } cases[] = {
        {"(a*)(a*)", "aaa", {"aaa", "aaa", ""}},
        {"(a|ab)(c|bcd)", "abcd", {"abcd", "a", "bcd"}},
        {"((a)(b))(?:c)(?=(d))", "xabcd", {"abc", "ab", "a", "b"}},
        {"(a|b)+", "aab", {"aab", "b"}},
        {"(a+)+", "aaa", {"aaa", "aaa"}},
        {"(.){2,3}", "abcd", {"abc", "c"}},
        {"((a)|(b))+", "ab", {"ab", "b", "", "b"}},
        {"(?:(a)|(b))+", "ab", {"ab", "a", "b"}},
        {"(?:(.))+", "abc", {"abc", "c"}},
        {"a*(a*)", "aaa", {"aaa", "aaa"}},
        {"a*(a*)", "aaa", {"aaa", ""}, greedy},
        {"(a)*(a*)", "aaa", {"aaa", "a", "aa"}},
        {"(a)*(a*)", "aaa", {"aaa", "a", ""}, greedy},
        {"(?:a|ab)(b?)", "ab", {"ab", "b"}},
        {"(?:a|ab)(b?)", "ab", {"ab", ""}, greedy},
        {"(?:(a)|(b))+", "ab", {"ab", "", "b"}, greedy},
        {R"((\w+) \1)", "this is it", {"is is", "is"}},
    };
    for (const auto &c : cases) {
        const YRegExp expression(c.pattern, Yx::CaseSensitive, c.syntax);
        expression.indexIn(c.text);
        EXPECT_EQ(expression.capturedTexts(), c.captured) << c.pattern;
    }
}

TEST(RegExp, BackReferencesFindTheLeftmostMatchAndCountTheGroupsTheyName)
{
    const struct {
        const char *pattern;
        const char *text;
        int position;
        YStringList captured;
    } cases[] = {
        {R"(a?(a+)\1$)", "baaa", 1, {"aaa", "a"}},
        {R"((a+)[ab]*\1)", "baaaaba", 1, {"aaaaba", "a"}},
        {R"((a*)(a*)\1)", "aaaa", 0, {"aaaa", "aa", ""}},
        {R"((a)(b)\3c)", "xabc", 1, {"abc", "a", "b", ""}},
        {R"((a)\5(?=(.)\1))", "aaa", 0, {"a", "a", "", "", "", ""}},
        {R"((?=(.)\2)a)", "ab", 0, {"a"}},
        // Two ways read the same there; the groups are those of the one that ranks first.
        {R"((a(b)?(?:b)?)\1)", "abab", 0, {"abab", "ab", "b"}},
        {R"(((a)b?|(a)(b))\1)", "abab", 0, {"abab", "ab", "a", "", ""}},
    };
    for (const auto &c : cases) {
        const YRegExp expression(c.pattern);
        EXPECT_EQ(expression.indexIn(c.text), c.position) << c.pattern;
        EXPECT_EQ(expression.capturedTexts(), c.captured) << c.pattern;
        EXPECT_EQ(expression.numCaptures(), c.captured.size() - 1) << c.pattern;
    }
}

TEST(RegExp, EachRoundOfARepeatedGroupStartsItsGroupsAfresh)
{
    const struct {
        const char *pattern;
        const char *text;
        int position, length;
        YStringList captured;
        Yx::CaseSensitivity cs = Yx::CaseSensitive;
        YRegExp::PatternSyntax syntax = YRegExp::RegularExpression;
    } cases[] = {
        {R"(((a)?\2b)+$)", "aabb", 0, 4, {"aabb", "b", ""}},
        {R"(((a)?\2b)+$)", "aabab", 4, 1, {"b", "b", ""}},
        {R"(((.)?\2|(b\2{2}){2,}){2,})", "bBBAAabbaB", 0, 5, {}, Yx::CaseInsensitive},
        // What a round leaves out at its end reads the groups of that round.
        {R"(((a)?b\2)+)", "abab", 0, 4, {"abab", "b", ""}},
        // Where a reference reads no group that exists, a round still ends only where the anchors
        // of its end hold.
        {R"((a$|b)+\2)", "ab", 1, 1, {"b", "b", ""}},
        {R"((a\b|b)+\2)", "ab", 1, 1, {"b", "b", ""}},
        {R"((a(?=c)|b)+\2)", "ab", 1, 1, {"b", "b", ""}},
        {R"((a(?!b)|b)+\2)", "ab", 1, 1, {"b", "b", ""}},
        {R"((?:(a$|b))+\2)",
         "ab",
         1,
         1,
         {"b", "b", ""},
         Yx::CaseSensitive,
         YRegExp::GreedyRegularExpression},
        // A plain group starts afresh only where it is an atom of its own.
        {R"((?:(a)?\1b)+$)", "aabb", 2, 2, {"bb", ""}},
        {R"((?:(a)?\1b)+$)",
         "aabb",
         0,
         4,
         {"aabb", ""},
         Yx::CaseSensitive,
         YRegExp::GreedyRegularExpression},
    };
    for (const auto &c : cases) {
        const YRegExp expression(c.pattern, c.cs, c.syntax);
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        EXPECT_EQ(expression.indexIn(c.text), c.position);
        EXPECT_EQ(expression.matchedLength(), c.length);
        if (!c.captured.isEmpty()) {
            EXPECT_EQ(expression.capturedTexts(), c.captured);
        }
        EXPECT_EQ(expression.exactMatch(c.text),
                  c.position == 0 && c.length == int(strlen(c.text)));
    }
}

TEST(RegExp, BackReferencesFindMatchesWhereGroupsSplitLongRuns)
{
    const auto a = [](int count) { return YString(count, u'a'); };
    const struct {
        const char *pattern;
        YString text;
        int position, length;
    } cases[] = {
        {R"(^(a*)(a*)(a*)x\1y\2z\3$)", a(34) + "x" + a(12) + "y" + a(6) + "z" + a(16), 0, 71},
        {R"((a*)(a*)x\1y\2)", a(600) + "x" + a(200) + "y" + a(400), 0, 1202},
        {R"((a*)(a*)x\1y\2)", "b" + a(1500) + "x" + a(1000) + "y" + a(500), 1, 3002},
    };
    for (const auto &c : cases) {
        const YRegExp expression(c.pattern);
        EXPECT_EQ(expression.indexIn(c.text), c.position) << c.pattern;
        EXPECT_EQ(expression.matchedLength(), c.length) << c.pattern;
    }
}

TEST(RegExp, BackReferencesKeepThePreferredMatchWithinTheirBounds)
{
    // The first group takes as much as it can, the second what is left of an even rest.
    const YRegExp expression(R"((a*)(a*)(a*)\1\1\2b)");
    for (const int run : {172, 232, 400}) {
        const YString text = YString(run, u'a') + "b";
        SCOPED_TRACE(run);
        EXPECT_EQ(expression.indexIn(text), 0);
        EXPECT_EQ(expression.matchedLength(), text.size());
        const int first = run / 3;
        const int second = (run - 3 * first) / 2;
        EXPECT_EQ(expression.cap(1).size(), first);
        EXPECT_EQ(expression.cap(2).size(), second);
        EXPECT_EQ(expression.cap(3).size(), run - 3 * first - 2 * second);
    }
}

TEST(RegExp, BackReferencesBoundTheWorkOfOneCall)
{
    // Each start alone would cost as much as the square of the text.
    const YString run(3000, u'a');
    const auto start = processorTime();
    EXPECT_EQ(YRegExp(R"((a*)(a*)\1\2b)").indexIn(run), -1);
    EXPECT_EQ(YRegExp(R"((a*)(a*)c\2\1)").lastIndexIn(run), -1);
    EXPECT_FALSE(YRegExp(R"((a*)(a*)\1\2b)").exactMatch(run));
    // Past the bounds a search still finds what the groups allow.
    EXPECT_EQ(YRegExp(R"((a*)(a*)\1\2b)").indexIn(run + "b"), 0);
    EXPECT_LT(processorTime() - start, std::chrono::seconds(60));
}

TEST(RegExp, BackReferencesBoundWhatTheyCompare)
{
    // Each way compares up to the length of its group, unit by unit in lower case here, so the
    // ways that the call advances do not bound its time alone.
    YString run(10'000, u'a');
    for (int i = 1; i < run.size(); i += 2)
        run[i] = u'A';
    const YRegExp expression(R"((a*)(a*)\1\2b)", Yx::CaseInsensitive);
    const auto start = processorTime();
    const auto wallStart = std::chrono::steady_clock::now();
    EXPECT_EQ(expression.indexIn(run), -1);
    // About 2 s, where comparing without a bound takes over 15 s; the rest leaves room for the heap
    // checks of a test run.
    const auto taken = processorTime() - start;
    EXPECT_LT(taken, std::chrono::seconds(12));
    // The clock of the bounds above counts this thread's work, and no more than passed meanwhile.
    EXPECT_GT(taken, std::chrono::nanoseconds(0));
    EXPECT_LE(taken, std::chrono::steady_clock::now() - wallStart + std::chrono::milliseconds(20));
    EXPECT_EQ(expression.indexIn(run + "B"), 0);
}

TEST(RegExp, ASearchBackwardsCostsAboutWhatOneForwardsDoes)
{
    // A search backwards tries every start after the match. Each on its own would cost as much as
    // the square of the text; with back references, once the bounds of the call are reached; for a
    // literal, as much as the text times the literal.
    const struct {
        YString pattern;
        YString text;
        YString match; ///< The only one.
        Yx::CaseSensitivity cs = Yx::CaseSensitive;
    } cases[] = {
        {"[ab]*c", YString("ab").repeated(20'000) + "d", {}},
        {"a+b", YString(20'001, u'a'), {}},
        {R"((a+)a*b\1)", YString(20'001, u'a'), {}},
        {R"((a+)a*b\1)", "ab" + YString(20'000, u'a'), "aba"},
        {YString(30'000, u'a') + "b", YString(60'000, u'A'), {}, Yx::CaseInsensitive},
    };
    for (const auto &[pattern, text, match, cs] : cases) {
        SCOPED_TRACE(pattern.left(10));
        const YRegExp expression(pattern, cs);
        const auto timeOf = [&](auto search) {
            const auto start = processorTime();
            EXPECT_EQ(search(), match.isNull() ? -1 : 0);
            EXPECT_EQ(expression.cap(), match);
            return processorTime() - start;
        };
        const auto forwards = timeOf([&] { return expression.indexIn(text); });
        const auto backwards = timeOf([&] { return expression.lastIndexIn(text); });
        // Trying each start on its own takes over 5 s here.
        EXPECT_LT(backwards, 4 * forwards + std::chrono::seconds(1));
    }
}

TEST(RegExp, BackReferencesOverALongTextKeepTheirMemory)
{
    const YString run(100'000, u'a');
    const std::size_t memoryBefore = peakMemory();
    EXPECT_FALSE(YRegExp(R"((a*)\1b)").exactMatch(run));
    // Here more ways differ in their groups than are kept apart.
    EXPECT_FALSE(YRegExp(R"((a*)(a*)(a*)\1\2\3b)").exactMatch(run.left(2000)));
    EXPECT_LT(peakMemory(), memoryBefore + (64 << 20));
}

TEST(RegExp, ALiteralOfAnyLengthIsFound)
{
    // Units that are special to one syntax or another, but not to wildcards.
    constexpr char16_t units[] = u"a(b+c.d^e\\f";
    std::minstd_rand random;
    YString needle;
    while (needle.size() < 300'000)
        needle += units[random() % (std::size(units) - 1)];
    const YString text = "x" + needle + "y" + needle;
    const YString escaped = YRegExp::escape(needle);
    const std::pair<YString, YRegExp::PatternSyntax> patterns[] = {
        {needle, YRegExp::FixedString},
        {needle, YRegExp::Wildcard},
        {escaped, YRegExp::RegularExpression},
        {escaped, YRegExp::GreedyRegularExpression},
    };
    for (const auto &[pattern, syntax] : patterns) {
        const YRegExp expression(pattern, Yx::CaseInsensitive, syntax);
        EXPECT_EQ(expression.errorString(), "no error occurred") << syntax;
        EXPECT_EQ(expression.indexIn(text, 2), needle.size() + 2) << syntax;
        EXPECT_EQ(expression.lastIndexIn(text, -needle.size() - 1), 1) << syntax;
        EXPECT_TRUE(expression.exactMatch(needle.toUpper())) << syntax;
        EXPECT_FALSE(expression.exactMatch(needle + "b")) << syntax;
        EXPECT_EQ(expression.matchedLength(), needle.size()) << syntax;
    }
}

TEST(RegExp, PlainPatternsMatchAsOthersDo)
{
    std::mt19937 random(7);
    // Beside plain letters, those whose lower case differs from their case folding.
    const std::u16string_view units = u"aAb(\u00b5\u03bc\u039c\u017fsS\u03c2\u03c3\u03a3";
    const auto randomText = [&](uint maxSize) {
        std::u16string text(random() % maxSize, u' ');
        std::ranges::generate(text, [&] { return units[random() % units.size()]; });
        return YString::fromUtf16(reinterpret_cast<const ushort *>(text.data()), int(text.size()));
    };
    for (int round = 0; round < 300; ++round) {
        const YString plain = randomText(4);
        const auto cs = Yx::CaseSensitivity(round % 2);
        const YRegExp literals[] = {
            YRegExp(plain, cs, YRegExp::FixedString), YRegExp(YRegExp::escape(plain), cs),
            YRegExp(plain, cs, YRegExp::Wildcard),
            YRegExp(YRegExp::escape(plain), cs, YRegExp::GreedyRegularExpression)};
        const YRegExp grouped("(?:" + YRegExp::escape(plain) + ")", cs);
        for (int attempt = 0; attempt < 4; ++attempt) {
            // Long texts take another way through the search of a literal.
            const YString text = attempt == 3 ? YString(1000, u'b') + randomText(8) : randomText(8);
            const int offset = int(random() % (text.size() + 2)) - 1;
            SCOPED_TRACE(testing::PrintToString(plain) + " in " + testing::PrintToString(text));
            const auto results = [&](const YRegExp &expression) {
                return std::tuple{expression.exactMatch(text),
                                  expression.matchedLength(),
                                  expression.indexIn(text, offset),
                                  expression.matchedLength(),
                                  expression.lastIndexIn(text, offset),
                                  expression.matchedLength(),
                                  expression.capturedTexts()};
            };
            for (const YRegExp &literal : literals)
                ASSERT_EQ(results(literal), results(grouped));
        }
    }
}

TEST(RegExp, ResultsOfFoundEmptyAndMissingParts)
{
    YRegExp expression("(b)(x)?");
    EXPECT_EQ(expression.matchedLength(), -1);

    EXPECT_EQ(expression.indexIn("aab"), 2);
    EXPECT_EQ(expression.pos(1), 2);
    EXPECT_EQ(expression.pos(2), 0);
    EXPECT_FALSE(expression.cap(2).isNull());
    for (const int missing : {-1, 3}) {
        EXPECT_EQ(expression.pos(missing), -1);
        EXPECT_TRUE(expression.cap(missing).isNull());
    }

    EXPECT_EQ(expression.indexIn("a"), -1);
    EXPECT_EQ(expression.pos(1), -1);
    EXPECT_EQ(expression.capturedTexts().size(), 3);
    EXPECT_TRUE(expression.cap(1).isNull());
}

TEST(RegExp, OffsetsMeanTheSameForLiteralAndOtherPatterns)
{
    const struct {
        int offset, forwards, backwards;
    } cases[] = {{0, 1, -1}, {2, 3, 1},   {-1, -1, 3}, {-3, 3, 3},
                 {6, -1, 3}, {7, -1, -1}, {-7, -1, -1}};
    for (const char *pattern : {"aN", "[a]N"}) {
        const YRegExp expression(pattern, Yx::CaseInsensitive);
        for (const auto &c : cases) {
            EXPECT_EQ(expression.indexIn("bAnana", c.offset), c.forwards) << pattern << c.offset;
            EXPECT_EQ(expression.lastIndexIn("bAnana", c.offset), c.backwards)
                << pattern << c.offset;
        }
    }
}

TEST(RegExp, CaretModes)
{
    for (const char *pattern : {"^a", "(?=^)a"}) {
        const YRegExp expression(pattern);
        EXPECT_EQ(expression.indexIn("ba", 1, YRegExp::CaretAtOffset), 1);
        EXPECT_EQ(expression.indexIn("aa", 1, YRegExp::CaretAtStart), -1);
        EXPECT_EQ(expression.indexIn("aa", 0, YRegExp::CaretNowhere), -1);
        EXPECT_EQ(expression.lastIndexIn("bab", -1, YRegExp::CaretAtOffset), 1);
    }
}

TEST(RegExp, ALookaheadSeesTheUnitBeforeIt)
{
    EXPECT_EQ(YRegExp(R"(a(?=\B))").indexIn("ab"), 0);
}

TEST(RegExp, AFailedExactMatchTellsHowFarItGot)
{
    const YRegExp expression("ab|abcd");
    for (const auto &[text, length] :
         {std::pair{"x", 0}, {"a", 1}, {"abx", 2}, {"abcx", 3}, {"abcde", 4}}) {
        EXPECT_FALSE(expression.exactMatch(text));
        EXPECT_EQ(expression.matchedLength(), length) << text;
        EXPECT_EQ(expression.pos(), 0);
    }
    // Every way that the text allows counts, also one that could no longer end within it.
    const YRegExp repeated(R"((a+)\1b)");
    EXPECT_FALSE(repeated.exactMatch("aaaaaa"));
    EXPECT_EQ(repeated.matchedLength(), 6);
}

TEST(RegExp, SearchesDoNotBacktrack)
{
    const YString run(100'000, u'a');
    EXPECT_EQ(YRegExp("(a*)*b").indexIn(run), -1);
}

TEST(RegExp, CopiesKeepTheResultsAndChangesDiscardThem)
{
    YRegExp original("(b+)");
    original.indexIn("abb");
    const YRegExp copy = original;
    EXPECT_TRUE(copy == original);

    original.setPattern("(b+)");
    original.setMinimal(true);
    EXPECT_EQ(original.cap(1), "bb");
    EXPECT_FALSE(copy == original);

    original.setCaseSensitive(false);
    EXPECT_EQ(original.pos(), -1);
    EXPECT_TRUE(original.cap(1).isNull());
    EXPECT_EQ(original.indexIn("B"), 0);
    original.setPatternSyntax(YRegExp::FixedString);
    EXPECT_EQ(original.indexIn("b(B+)"), 1);
    EXPECT_EQ(copy.cap(1), "bb");
}

TEST(RegExp, ThreadsShareEnginesAndTheCache)
{
    const std::vector<YRegExp> copies(8, YRegExp("(a+)b"));
    runOnThreads(8, [&](int thread) {
        for (int round = 0; round < 200; ++round) {
            // More keys than the cache holds, and pairs that differ only in their case sensitivity.
            const int count = (round + thread) % 20 + 1;
            const bool ignoresCase = round % 3 == 0;
            const YRegExp expression("^(a)" + YString(count, u'.') + "$", !ignoresCase);
            ASSERT_EQ(expression.exactMatch(YString(count + 1, u'A')), ignoresCase);
            ASSERT_EQ(copies[thread].indexIn(YString(count, u'x') + "ab"), count);
        }
    });
}

} // namespace
} // namespace Tovrane::test
