/*
 * Checks how an attribute list splits qualified names and finds values, and how single UTF-16
 * units and whole texts are sorted into the character and name classes of XML. Each test builds
 * its own data and shares no state with the others. The class tests pair totals over 16-bit units
 * with a few units at the edges.
 */
#include "support/strings.h"

#include <tovrane/xml/xml_stream_values.h>
#include <tovrane/xml/xml_utils.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

TEST(XmlAttributes, SplitCompareAndFindByName)
{
    YXmlStreamAttributes attributes;
    attributes.append("a:b", "1");
    attributes.append("uri", "b", "2");
    attributes.append(YXmlStreamAttribute("c", ""));

    EXPECT_EQ(attributes[0].prefix(), u"a"_y);
    EXPECT_EQ(attributes[0].name(), u"b"_y);
    EXPECT_TRUE(attributes[1].prefix().isEmpty());

    // A single name is matched against the qualified name, so "b" skips the entry "a:b" and gives
    // "2". With a namespace argument the local name counts instead, so "" and "b" give "1".
    EXPECT_EQ(attributes.value("b"), u"2"_y);
    EXPECT_EQ(attributes.value(YLatin1String("a:b")), u"1"_y);
    EXPECT_EQ(attributes.value("", "b"), u"1"_y);
    EXPECT_EQ(attributes.value(YLatin1String("uri"), YLatin1String("b")), u"2"_y);
    // A null string marks a missing attribute, whereas "c" is present with an empty value.
    EXPECT_EQ(attributes.value(u"other"_y, YLatin1String("b")).string(), nullptr);
    EXPECT_TRUE(attributes.hasAttribute("c") && !attributes.hasAttribute("d"));

    // The left side decides whether namespaces count.
    EXPECT_TRUE(YXmlStreamAttribute("b", "2") == attributes[1]);
    EXPECT_FALSE(attributes[1] == YXmlStreamAttribute("b", "2"));
    EXPECT_FALSE(attributes[1] == YXmlStreamAttribute("uri", "b", "3"));
}

TEST(XmlUtils, CharacterClassesHaveTheSizesOfAppendixB)
{
    int letters = 0, nameChars = 0, chars = 0;
    for (uint unit = 0; unit <= 0xffff; ++unit) {
        letters += YXmlUtils::isLetter(YChar(unit));
        nameChars += YXmlUtils::isNameChar(YChar(unit));
        chars += YXmlUtils::isChar(YChar(unit));
    }
    EXPECT_EQ(letters, 34514);
    EXPECT_EQ(nameChars, 35122);
    // The 3 are tab, line feed and carriage return; the ranges end at 0xd7ff and 0xfffd, which
    // makes 3 + 55264 + 8190 = 63457.
    EXPECT_EQ(chars, 3 + (0xd800 - 0x20) + (0xfffe - 0xe000));
    EXPECT_TRUE(YXmlUtils::isLetter(u'\u3007') && !YXmlUtils::isLetter(u'\u3006'));
    EXPECT_TRUE(YXmlUtils::isNameChar(u'\u0f29') && !YXmlUtils::isNameChar(u'\u0f2a'));
}

TEST(XmlUtils, KindsOfText)
{
    const struct {
        YString text;
        bool isNCName, isPublicID, isEncName;
    } cases[] = {
        {"", false, true, false},           {"_", true, true, false},
        {"ISO-8859-1", true, true, true},   {"8a", false, true, false},
        {"-a", false, true, false},         {"a:b", false, true, false},
        {"a b\r\n'@", false, true, false},  {"a\"", false, false, false},
        {"a\t", false, false, false},       {u"\u00e9\u0300"_y, true, false, false},
        {u"\u0300"_y, false, false, false}, {u"a\U00010400"_y, false, false, false},
    };
    for (const auto &[text, isNCName, isPublicID, isEncName] : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(YXmlUtils::isNCName(text), isNCName);
        EXPECT_EQ(YXmlUtils::isPublicID(text), isPublicID);
        EXPECT_EQ(YXmlUtils::isEncName(text), isEncName);
    }
}

} // namespace
} // namespace Tovrane::test
