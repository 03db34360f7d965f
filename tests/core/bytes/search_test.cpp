/*
 * Tests searching in byte arrays: indexOf, lastIndexOf, count, the tests for both ends, and
 * YByteArrayMatcher. Fixed tables pin down how odd start positions are read. A seeded random test
 * then compares indexOf and the matcher with std::string::find. The last test covers which pattern
 * a matcher holds after assignment, copying and change.
 */
#include <tovrane/core/byte_array_matcher.h>

#include "support/bytes.h"
#include "support/mutation.h"

#include <climits>
#include <random>

namespace Tovrane::test {
namespace {

TEST(ByteSearch, InterpretsTheStart)
{
    const YByteArray hello = "hello";
    // For indexOf a negative start counts from the end, so -3 is index 2, and one before the
    // beginning becomes 0. In lastIndexOf the table shows this only for the one-letter pattern;
    // with the others a negative start means the last place where the pattern fits, so "lo" from
    // INT_MIN is still found at 3.
    const struct {
        const char *pattern;
        int from;
        int first;
        int last;
    } cases[] = {
        {"l", -1, -1, 3}, {"l", -3, 2, 2},       {"l", -100, 2, -1},     {"l", 100, -1, 3},
        {"lo", 0, 3, -1}, {"lo", -1, -1, 3},     {"he", -6, 0, 0},       {"lo", INT_MIN, 3, 3},
        {"lo", 5, -1, 3}, {"lo", 6, -1, -1},     {"", 5, 5, 5},          {"", 6, -1, -1},
        {"", -2, 3, 5},   {"hello!", 0, -1, -1}, {"hello!", -2, -1, -1}, {"lo", INT_MAX, -1, -1},
    };
    for (const auto &[pattern, from, first, last] : cases) {
        SCOPED_TRACE(testing::Message() << pattern << " from " << from);
        EXPECT_EQ(hello.indexOf(pattern, from), first);
        EXPECT_EQ(hello.indexOf(YByteArray(pattern), from), first);
        EXPECT_EQ(hello.lastIndexOf(YByteArray(pattern), from), last);
    }
    EXPECT_EQ(hello.indexOf('\0'), -1);
    // Index 5 is just past the text, where a terminating zero must not count as content.
    EXPECT_EQ(hello.lastIndexOf('\0', 5), -1);
}

TEST(ByteSearch, CountsAndTestsEnds)
{
    const YByteArray text = "aaaab";
    EXPECT_EQ(text.count('a'), 4);
    // Matches may overlap: "aa" is found at 0, 1 and 2. An empty pattern matches at each of the
    // size + 1 positions.
    EXPECT_EQ(text.count("aa"), 3);
    EXPECT_EQ(text.count(""), 6);
    EXPECT_TRUE(text.startsWith('a') && text.startsWith("aa") && text.endsWith(YByteArray("ab")));
    EXPECT_FALSE(text.endsWith('a') || text.startsWith("aaaabb") || text.contains("ba"));
    EXPECT_TRUE(YByteArray().startsWith(nullptr) && YByteArray().endsWith(""));
    EXPECT_FALSE(YByteArray().startsWith('\0') || YByteArray().endsWith('\0'));
}

TEST(ByteSearch, FindsWhatAStandardStringFinds)
{
    std::mt19937 random(2);
    for (int round = 0; round < 400; ++round) {
        // The literal has six bytes with its terminator. Rounds with round % 3 == 2 pick from all
        // six, so zero bytes occur in text and pattern too.
        std::string model(1 + random() % 1200, '\0');
        for (char &byte : model)
            byte = "aaab\xFF"[random() % (4 + round % 3)];
        std::string pattern =
            model.substr(random() % model.size(), 1 + random() % (round % 5 ? 12 : 400));
        if (round % 4 == 0)
            pattern[random() % pattern.size()] = 'b';

        const GuardedBytes guarded(model);
        const YByteArray text = YByteArray::fromRawData(guarded.data(), guarded.size());
        const YByteArrayMatcher matcher(bytesOf(pattern));
        // Starts at -1 because the final, failing search is counted as well: three matches take
        // four passes and end at 3.
        int matches = -1;
        for (int from = 0, match = 0; match != -1; from = match + 1, ++matches) {
            match = int(model.find(pattern, from));
            ASSERT_EQ(matcher.indexIn(text, from), match) << round;
            ASSERT_EQ(text.indexOf(matcher.pattern(), from), match) << round;
        }
        EXPECT_EQ(text.count(matcher.pattern()), matches) << round;
    }
}

TEST(ByteSearch, MatcherHoldsOrRefersToItsPattern)
{
    YByteArrayMatcher matcher;
    EXPECT_TRUE(matcher.pattern().isNull());
    // An empty pattern matches at the start position itself, up to and including the length.
    EXPECT_EQ(matcher.indexIn("ab", 2, 2), 2);
    EXPECT_EQ(matcher.indexIn("ab", 2, 3), -1);

    matcher = YByteArrayMatcher("needles", 6);
    EXPECT_EQ(matcher.pattern(), "needle");

    matcher.setPattern("pin");
    const YByteArrayMatcher copy = matcher;
    matcher.setPattern("hay");
    EXPECT_EQ(copy.indexIn(YByteArray("hay pin"), -5), 4);
}

} // namespace
} // namespace Tovrane::test
