/*
 * Checks splitting a string into lists and sections, and the queries and changes of YStringList.
 * Parts are mostly compared through one spelled-out string, in which null and empty parts look
 * different. That distinction is needed because == treats a null string and an empty one as equal.
 */
#include "support/strings.h"

#include <tovrane/core/string_list.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

/// Returns the parts joined by '|', with '~' for a null one.
YString spell(YStringList parts)
{
    // The list is a copy, so marking its null parts does not reach the caller. Without the mark,
    // join would show a null part and an empty one alike.
    for (YString &part : parts)
        part = part.isNull() ? YString("~") : part;
    return parts.join("|");
}

TEST(StringSplit, Parts)
{
    // The part behind the last separator is null when nothing follows, whereas an empty part
    // before it is only empty: ",a," spells "|a|~". An empty separator matches around each unit,
    // and an empty or null text gives one null part.
    const struct {
        YString text, separator, kept, skipped;
    } cases[] = {
        {"a,,b", ",", "a||b", "a|b"}, {",a,", ",", "|a|~", "a"}, {"a:::b", "::", "a|:b", "a|:b"},
        {"ab", "", "|a|b|~", "a|b"},  {"", ",", "~", ""},        {{}, ",", "~", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(spell(c.text.split(c.separator)), c.kept);
        EXPECT_EQ(spell(c.text.split(c.separator, YString::SkipEmptyParts)), c.skipped);
    }
    EXPECT_EQ(spell(YString("aAa").split(u'a', YString::KeepEmptyParts, Yx::CaseInsensitive)),
              "|||~");
}

TEST(StringSplit, Sections)
{
    const auto both = YString::IncludeLeadingSeparator | YString::IncludeTrailingSeparator;
    // Negative indexes count from the end. SkipEmptyFields leaves empty fields uncounted but keeps
    // their separators, so fields 0 to 1 of "a,,b" are the whole text. A start beyond the last
    // field gives null, or just the separator if the leading one is asked for.
    const struct {
        YString text;
        int start, end;
        YString::SectionFlags flags;
        YString section;
    } cases[] = {
        {"a,b,c,d", 1, 2, {}, "b,c"},
        {"a,b,c,d", -2, -1, {}, "c,d"},
        {"a,b,c,d", 1, 1, both, ",b,"},
        {"a,b", 0, 1, both, "a,b"},
        {",a", 0, 0, {}, ""},
        {"a,,b", 0, 1, {}, "a,"},
        {"a,,b", 0, 1, YString::SkipEmptyFields, "a,,b"},
        {",,a,b", 0, 0, YString::SkipEmptyFields, "a"},
        {"a,b,,", -1, -1, YString::SkipEmptyFields, "b"},
        {"abc", 5, -1, {}, {}},
        {"abc", 5, -1, YString::IncludeLeadingSeparator, ","},
    };
    for (const auto &c : cases) {
        const YString section = c.text.section(u',', c.start, c.end, c.flags);
        EXPECT_EQ(section, c.section);
        // Compared on its own, since the line before cannot tell null from empty.
        EXPECT_EQ(section.isNull(), c.section.isNull());
    }
    EXPECT_EQ(YString("1X2x3").section("x", 0, 1, YString::IgnoreSeparatorCase), "1x2");
}

TEST(StringList, Queries)
{
    const YStringList fruit{"apple", "grAPe", "kiwi"};
    EXPECT_EQ(fruit.join(", "), "apple, grAPe, kiwi");
    EXPECT_TRUE(YStringList().join(",").isNull());
    // Joining a single string returns that string's own buffer.
    EXPECT_EQ(YStringList(fruit[0]).join(",").unicode(), fruit[0].unicode());
    EXPECT_TRUE(fruit.contains("KIWI", Yx::CaseInsensitive));
    EXPECT_FALSE(fruit.contains("KIWI"));
    EXPECT_EQ(fruit.filter("ap", Yx::CaseInsensitive), (YStringList{"apple", "grAPe"}));
}

TEST(StringList, ChangesLeaveCopiesAlone)
{
    const YStringList original{"b", "B", "a", "b", "ab", "a"};
    YStringList list = original;
    // The result counts the removed strings; the first of each stays in place, and case matters.
    EXPECT_EQ(list.removeDuplicates(), 2);
    EXPECT_EQ(spell(list), "b|B|a|ab");
    list = original;
    list.sort();
    EXPECT_EQ(spell(list), "B|a|a|ab|b|b");
    list = original;
    // After detaching, the search text is an element that the call itself rewrites. It must go on
    // meaning "b" once the first element is "x", or the later "b" and "ab" would be missed.
    list.detach();
    list.replaceInStrings(list.at(0), "x");
    EXPECT_EQ(spell(list), "x|B|a|x|ax|a");
    EXPECT_EQ(spell(original), "b|B|a|b|ab|a");
    EXPECT_EQ(YStringList().removeDuplicates(), 0);
}

} // namespace
} // namespace Tovrane::test
