/*
 * Checks which patterns compile, what language each accepts and which error the others report.
 * Most tests are tables passed to expectLanguages, which compiles a pattern once and tries whole
 * texts against it. Others pin down the error messages and the limits on pattern size, with
 * patterns just inside a limit beside some just outside. The last test feeds altered patterns to
 * searches in both directions and checks that the captures agree with the text.
 */
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/text/regexp.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

/// A pattern, with texts that it matches exactly and texts that it does not.
struct Language {
    YString pattern;
    YStringList accepted;
    YStringList rejected;
};

void expectLanguages(std::initializer_list<Language> languages, YRegExp::PatternSyntax syntax,
                     Yx::CaseSensitivity cs = Yx::CaseSensitive)
{
    for (const auto &[pattern, accepted, rejected] : languages) {
        SCOPED_TRACE(testing::PrintToString(pattern));
        const YRegExp expression(pattern, cs, syntax);
        // Checked first because an invalid pattern matches nothing and would pass for all its
        // rejected texts.
        EXPECT_EQ(expression.errorString(), "no error occurred");
        for (const YString &text : accepted)
            EXPECT_TRUE(expression.exactMatch(text)) << testing::PrintToString(text);
        for (const YString &text : rejected)
            EXPECT_FALSE(expression.exactMatch(text)) << testing::PrintToString(text);
    }
}

YString times(const char *text, int count)
{
    return YString(text).repeated(count);
}

TEST(RegExpSyntax, RepetitionsClassesAndEscapes)
{
    // Reversed bounds are swapped, so "a{3,1}" takes one to three units. An octal escape reads up
    // to three digits after its 0 and a hexadecimal one up to four: \01011 is "A" then "1", \08 is
    // a null unit then "8", and \x without digits is a null unit too.
    expectLanguages(
        {
            {"", {""}, {"a"}},
            {"a{,3}", {"", "aaa"}, {"aaaa"}},
            {"a{3,1}", {"a", "aaa"}, {"", "aaaa"}},
            {"a{1024}", {times("a", 1024)}, {times("a", 1023), times("a", 1025)}},
            {"(?:a?){1024}", {"", "aaa"}, {"b"}},
            {".", {"\n", u"\0"_y, u"\uffff"_y}, {""}},
            {"[]a]", {"]", "a"}, {"["}},
            {"[^]a]", {"b"}, {"]", "a"}},
            {"[a-]", {"a", "-"}, {"b"}},
            {"[z-x-a]", {"y", "-", "a"}, {"b"}},
            {R"([a-\d])", {"a", "-", "5"}, {"b"}},
            {R"([\b\]])", {"\b", "]"}, {"b"}},
            {R"([\x0000-\xffff])", {"a", u"\0"_y, u"\uffff"_y}, {}},
            {R"(\a\f\n\r\t\v\q\.)", {"\a\f\n\r\t\vq."}, {}},
            {R"(\01011\08\x41\x00e91\x)",
             {u"A1\0"
              "8A\u00e91\0"_y},
             {}},
            {R"(\d\D)", {"1a", u"\u0663\u00b2"_y}, {"11", u"\u00b2a"_y}},
            {R"(\s+)", {u"\t\n\r \u00a0\u2029"_y}, {"\x1c", u"\u0085"_y}},
            {R"(\S+)", {u"a\x08\x0e\u0085"_y}, {"\t", u"\u00a0"_y}},
            {R"(\w+)", {u"a_1\u00e9\u0301\u00b2\u4e00"_y}, {"-", u"\u203f"_y}},
            {R"(\W+)", {u" -\n\u203f\uff3f"_y}, {"_", "a"}},
        },
        YRegExp::RegularExpression);
}

TEST(RegExpSyntax, BackReferences)
{
    // A reference to a group that took no part, or that does not exist, matches the empty text, so
    // "b" passes for (a)|b\1. A plain (?:) group keeps captures from earlier rounds: "abba" ends
    // with the "a" of round one. Inside a lookahead, numbers count its own groups, so \1 there is
    // the (.) beside it and "xyy" passes where "xyx" fails.
    expectLanguages(
        {
            {R"((a+)b\1)", {"aba", "aaabaaa"}, {"aaba", "abaa", "ab"}},
            {R"((a*)b\1c)", {"bc", "abac"}, {"abc"}},
            {R"((.+)\1+)", {"abab", "xyzxyzxyz"}, {"aba", "ababa"}},
            {R"((a)|b\1)", {"a", "b"}, {"ba"}},
            {R"((a)(b)\3c)", {"abc"}, {"abac"}},
            {R"((a+)[ab]*\1)", {"aaaaba", "aaba", "abba"}, {"aaab", "ab"}},
            {R"((a*)[ab]*\1)", {"abab", "b", "aabaa"}, {}},
            {R"(((a)+)+\1)", {"aa", "aaa", "aaaa"}, {"a"}},
            {R"((?:(a)|b)+\1)", {"abba", "bb"}, {"ab"}},
            {times("(.)", 14) + R"(\14)", {"abcdefghijklmnn"}, {"abcdefghijklmna"}},
            {R"((x)(?=(.)\1)..)", {"xyy"}, {"xyx"}},
        },
        YRegExp::RegularExpression);
}

TEST(RegExpSyntax, IgnoringCase)
{
    // The reference ignores case as well: "aB" captured first is matched again by "Ab".
    expectLanguages(
        {
            {u"a\u00c9"_y, {u"A\u00e9"_y}, {"ae"}},
            {"[A-C][x-z]", {"bY", "By"}, {"dy"}},
            {"[^a]", {"b"}, {"a", "A"}},
            {R"((ab)\1)", {"aBAb"}, {}},
        },
        YRegExp::RegularExpression, Yx::CaseInsensitive);
}

TEST(RegExpSyntax, WildcardsAndFixedStrings)
{
    // A backslash is an ordinary unit in wildcards. The third pattern is thus a set of "*" and the
    // backslash, then a literal backslash, then any text. A "]" directly after "[" or "[^" belongs
    // to the set.
    expectLanguages(
        {
            {"*.t?t", {"a.txt", ".tot"}, {"atxt", "a.tt"}},
            {"[]a][^]b]", {"]c", "ac"}, {"a]", "ab"}},
            {R"([*\]\*)", {R"(*\x)", R"(\\)"}, {"**", R"(.\)"}},
            {"$(a)+^{|}", {"$(a)+^{|}"}, {}},
        },
        YRegExp::Wildcard);
    EXPECT_EQ(YRegExp("a]b", true, true).errorString(), "missing left delim");
    EXPECT_EQ(YRegExp("[ab", true, true).errorString(), "unexpected end");

    const YString special = R"($()*+.?[\]^{|}-a)";
    expectLanguages({{special, {special}, {}}}, YRegExp::FixedString);
    // The hyphen stays bare, as it is special only within a set.
    EXPECT_EQ(YRegExp::escape(special), R"(\$\(\)\*\+\.\?\[\\\]\^\{\|\}-a)");
}

TEST(RegExpSyntax, TheFirstErrorIsReportedAndNothingMatches)
{
    // "(+[" has two errors, a repetition of nothing and an unclosed set, and reports the earlier.
    // \0400 is 256, one more than eight bits hold. \4294967297 is 2^32 + 1, which would wrap round
    // to \1 in 32 bits. Repeating a group repeats its lookaheads, so "((?=a)a){14}" holds as many
    // as fourteen written out.
    const struct {
        const char *error;
        YStringList patterns;
    } cases[] = {
        {"bad char class syntax", {R"([\1])", R"([a-\B])"}},
        {"bad lookahead syntax", {"(?x)", "(?", "(?=a", "(?!*)", "(?=[)"}},
        {"bad repetition syntax", {"*a", "a**", "a{1025}", "a{1,99999999999}", "a{1", "(+["}},
        {"invalid octal value", {R"(\0400)"}},
        {"missing left delim", {")", "a]", "}", "(?=a)]"}},
        {"unexpected end", {"(", "[^]", "[a-", "a\\", "((?=a)"}},
        {"met internal limit", {R"(\15)", R"(\4294967297)", times("(?=a)", 14), "((?=a)a){14}"}},
    };
    for (const auto &[error, patterns] : cases) {
        for (const YString &pattern : patterns) {
            const YRegExp expression(pattern);
            EXPECT_EQ(expression.errorString(), error) << testing::PrintToString(pattern);
            EXPECT_FALSE(expression.isValid());
            EXPECT_EQ(expression.indexIn("a"), -1);
            EXPECT_FALSE(expression.exactMatch(""));
        }
    }
}

TEST(RegExpSyntax, PatternsThatWouldRunAwayMeetTheLimit)
{
    // This has twelve lookaheads, fewer than the thirteen accepted below, and no reference above
    // \14, so neither figure alone exceeds what passes elsewhere.
    const YString manyConditions =
        R"((\1|\2)(\3|\4)(\5|\6)(\7|\8)(\9|\10)(\11|\12)(\13|\14))" + times("((?=a)|(?=b))", 6);
    // Nested repetitions multiply: three levels of 1024 ask for 2^30 copies, which must be refused
    // before they are built, even where the innermost group is empty.
    const YStringList patterns = {
        times("(", 257) + times(")", 257),
        times("(?=", 100'000),
        "((a{1024}){1024}){1024}",
        "(((){1024}){1024}){1024}",
        "((a?){1024}){10}",
        manyConditions,
        times(".", 300'000),
        times("(a)", 2000),
    };
    for (const YString &pattern : patterns) {
        EXPECT_EQ(YRegExp(pattern).errorString(), "met internal limit")
            << testing::PrintToString(pattern.left(40));
    }

    // These stay just within the limits: 256 nested groups or lookaheads where 257 groups fail,
    // and thirteen lookaheads where fourteen fail. The long pattern ends in a set, so it is not a
    // mere run of dots.
    EXPECT_TRUE(YRegExp(times("(", 256) + "a" + times(")", 256)).exactMatch("a"));
    EXPECT_TRUE(YRegExp(times("(?=", 256) + "a" + times(")", 256) + ".").exactMatch("a"));
    EXPECT_TRUE(YRegExp(times("(?=a)", 13) + ".").exactMatch("a"));
    EXPECT_TRUE(YRegExp(times(".", 70'000) + "[b]").exactMatch(times("a", 70'000) + "b"));
}

TEST(RegExpSyntax, MutatedPatternsAreHandledSafely)
{
    const YString text = "ab-ab 12 cc, xyz";
    const char sample[] = R"(^(a|[^b-d\s]+){1,3}(?:\1?\x2d|\b)*(?=(.)\1|$)(?!\0101)\w{2,}.*)";
    forEachMutation(sample, 1500, [&](std::string_view bytes) {
        // Latin-1 turns each byte into one unit, so any altered byte still yields a pattern.
        const YString pattern = YString::fromLatin1(bytes.data(), int(bytes.size()));
        for (const auto syntax :
             {YRegExp::RegularExpression, YRegExp::Wildcard, YRegExp::GreedyRegularExpression}) {
            const YRegExp expression(pattern, Yx::CaseSensitive, syntax);
            for (const bool backwards : {false, true}) {
                // An altered pattern may be invalid or simply not match; then there are no
                // captures to compare.
                if ((backwards ? expression.lastIndexIn(text) : expression.indexIn(text)) < 0)
                    continue;
                for (int n = 0; n <= expression.numCaptures(); ++n) {
                    // Position and text of a capture must describe the same part of the text, from
                    // the whole match at 0 to the last group. A group that took no part has an
                    // empty capture, which equals a part of length 0.
                    ASSERT_EQ(text.mid(expression.pos(n), expression.cap(n).size()),
                              expression.cap(n));
                }
            }
        }
    });
}

} // namespace
} // namespace Tovrane::test
