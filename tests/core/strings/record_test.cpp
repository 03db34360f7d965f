/*
 * Checks the storage behind YString: sharing between copies, raw data, capacity, the terminator
 * and what is derived from the text. A table of edits is run against shared, raw and solely owned
 * strings, so that each way of writing has to leave other owners alone. Further tests push sizes
 * past what can be allocated and use one record from several threads. An edit added to the table
 * must put the Hebrew letter first, since the tests that use it check for that.
 */
#include "support/strings.h"
#include "support/threads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace Tovrane::test {
namespace {

using Edit = std::function<void(YString &)>;

/// One of each way to change a string; all of them put a Hebrew letter first in "ab cd".
const Edit Edits[] = {
    [](YString &s) { s[0] = u'\u05d0'; },
    [](YString &s) { s[0].unicode() = 0x05d0; },
    [](YString &s) { s.data()[0] = u'\u05d0'; },
    [](YString &s) { s.ref(0) = u'\u05d0'; },
    [](YString &s) { s.fill(u'\u05d0'); },
    [](YString &s) { s.fill(u'\u05d0', 4); },
    [](YString &s) { s.prepend(u'\u05d0'); },
    [](YString &s) { s.replace(0, 2, u'\u05d0'); },
    [](YString &s) { s.replace(u'a', u'\u05d0'); },
    [](YString &s) { s.replace("ab", u"\u05d0"_y); },
    [](YString &s) { s.setUnicode(u"\u05d0bcd"_y.unicode(), 4); },
};

TEST(StringRecord, NullAndEmpty)
{
    const YChar unit = u'a';
    // mid(2) of a two-unit text starts at its end and gives null, unlike left(0) below, which is
    // only empty. A null pointer gives null whatever size comes with it, except through
    // fromRawData.
    for (const YString &null :
         {YString(), YString(YString::null), YString(static_cast<const YChar *>(nullptr), 3),
          YString(YLatin1String(nullptr)), YString::fromUtf8(nullptr), YString("ab").mid(2),
          YString("ab").repeated(0)})
        EXPECT_TRUE(null.isNull());
    for (const YString &empty :
         {YString(&unit, 0), YString(-1, unit), YString(""), YString(YByteArray()),
          YString::fromRawData(nullptr, 3), YString("ab").left(0), YString("ab").mid(-5, 2),
          YString("  ").trimmed(), YString(" ").simplified(), YString("ab").remove("ab")}) {
        EXPECT_FALSE(empty.isNull());
        // Equality does not separate empty from null, so isNull is checked on its own.
        EXPECT_EQ(empty, YString());
        EXPECT_EQ(*empty.utf16(), 0);
    }
    // On a null string, prepending an empty text leaves it null, but appending one does not.
    EXPECT_TRUE(YString().append(YString()).prepend("").isNull());
    EXPECT_FALSE(YString().append("").isNull());
}

TEST(StringRecord, AChangeLeavesCopiesAndRawDataAlone)
{
    const YString original = "ab cd";
    for (const Edit &edit : Edits) {
        // The first string shares the record of original, the second has a record of its own over
        // the same units. The list keeps another owner of each while changed is edited.
        for (YString changed : {original, YString::fromRawData(original.unicode(), 5)}) {
            edit(changed);
            EXPECT_EQ(changed.at(0), YChar(u'\u05d0'));
            EXPECT_EQ(changed.unicode()[changed.size()], YChar());
        }
        // With one owner the count of owners gives no reason to copy. The edit has to notice that
        // the units are not its own, or it would write into original.
        YString soleOwner = YString::fromRawData(original.unicode(), 5);
        edit(soleOwner);
        ASSERT_EQ(original, "ab cd");
    }
}

TEST(StringRecord, RawDataIsCopiedOnlyWhenNeeded)
{
    const YString buffer = "abcdef";
    YString raw = YString::fromRawData(buffer.unicode(), 5);
    // Shortening needs no write, so the string still points into buffer. The append that follows
    // would overwrite the "e" there if it did not copy first.
    raw.chop(1);
    EXPECT_EQ(raw.unicode(), buffer.unicode());
    raw.append(u'!'); // within the capacity that the raw record claims
    EXPECT_EQ(raw, "abcd!");
    EXPECT_EQ(buffer, "abcdef");
    // utf16 promises a terminator, but the raw units go on with "cdef". It must hand out a
    // terminated copy, or fromUtf16 would read beyond "ab".
    EXPECT_EQ(YString::fromUtf16(YString::fromRawData(buffer.unicode(), 2).utf16()), "ab");
}

TEST(StringRecord, TextPropertiesFollowTheText)
{
    for (const Edit &edit : Edits) {
        YString text = "ab cd";
        // Gives the edits room to work in place, so that they cannot rely on a new record to renew
        // the properties.
        text.reserve(16);
        // Asked before the edit as well, so an answer remembered from here would be wrong
        // afterwards.
        ASSERT_TRUE(text.isSimpleText() && !text.isRightToLeft());
        edit(text);
        EXPECT_TRUE(!text.isSimpleText() && text.isRightToLeft());
    }
    // Digits and spaces do not set a direction; the first letter does. Without the Hebrew letter,
    // "12 " is no longer right to left.
    YString digitsFirst = u"12 \u05d0"_y;
    EXPECT_TRUE(digitsFirst.isRightToLeft());
    digitsFirst.chop(1);
    EXPECT_FALSE(digitsFirst.isRightToLeft());
    EXPECT_FALSE(u"a\u05d0"_y.isRightToLeft());
}

TEST(StringRecord, Capacity)
{
    YString text(100, u'x');
    EXPECT_EQ(text.capacity(), 100);
    text.resize(60);
    EXPECT_EQ(text.capacity(), 100);
    // Going down to 60 kept all 100 units, but 40 gives room back and leaves 54. Appending 15
    // makes 55, one more than fits, and the capacity grows to 118.
    text.resize(40);
    EXPECT_EQ(text.capacity(), 54);
    text.append(YString(15, u'y'));
    EXPECT_EQ(text.capacity(), 118);

    const YString copy = text;
    text.reserve(3);
    EXPECT_EQ(text, copy);
    // After an explicit reserve, shrinking to nothing keeps the room. A negative size counts as 0,
    // and squeeze is what gives the memory back.
    text.reserve(200);
    text.resize(-5);
    EXPECT_EQ(text.size(), 0);
    EXPECT_EQ(text.capacity(), 200);
    text.append(u'z').squeeze();
    EXPECT_EQ(text.capacity(), 1);
    text.resize(0);
    // Once emptied, the squeezed string uses the same buffer as other empty strings.
    EXPECT_EQ(text.unicode(), YString("").unicode());
}

/// Short texts and long ones are copied in different ways; every length, from every alignment of
/// its source, gives the same units and the terminator behind them.
TEST(StringRecord, CopiesTextsOfEveryLength)
{
    std::u16string source(700, u'\0');
    // All values lie from 0x20 to 0xd01f, so none is zero or a surrogate, and the 700 units differ
    // from one another. A unit copied from the wrong place therefore shows.
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = char16_t(0x20 + i * 7919 % 0xd000);
    for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::size_t size = 0; size + offset <= source.size(); ++size) {
            const std::u16string_view expected = std::u16string_view(source).substr(offset, size);
            const YString copy(reinterpret_cast<const YChar *>(expected.data()), int(size));
            ASSERT_EQ(
                std::u16string_view(reinterpret_cast<const char16_t *>(copy.utf16()), copy.size()),
                expected)
                << size << " from " << offset;
            ASSERT_EQ(copy.utf16()[size], 0);
        }
    }
}

TEST(StringRecord, SizesThatOverflowChangeNothing)
{
    // Each edit asks for more than can be held and must return with the text as it was. INT_MAX /
    // 2 + 1 units are 2^31 bytes, one more than an int holds. The last edit would need 65536 *
    // 65536 units, which is 0 in 32 bits and could pass for a small size.
    const Edit edits[] = {
        [](YString &s) { s.resize(INT_MAX); },
        [](YString &s) { s.reserve(INT_MAX); },
        [](YString &s) { s.fill(u'x', INT_MAX / 2 + 1); },
        [](YString &s) { s.insert(INT_MAX, "xy"); },
        [](YString &s) { s[INT_MAX] = u'x'; },
        [](YString &s) { s[INT_MAX].unicode() = u'x'; },
        [](YString &s) { s.ref(UINT_MAX) = u'x'; },
        [](YString &s) { s.setUnicode(nullptr, INT_MAX); },
        [](YString &s) { s.replace(u'a', YString(s.size(), u'b')); },
    };
    const YString original(1 << 16, u'a');
    for (const Edit &edit : edits) {
        YString text = original;
        edit(text);
        EXPECT_TRUE(text == original);
    }
    // Where a new string is returned, there is no old text to keep and the result is null. INT_MIN
    // as a width is special in that negating it overflows.
    EXPECT_TRUE(original.repeated(1 << 16).isNull());
    EXPECT_TRUE(original.leftJustified(INT_MAX).isNull());
    EXPECT_TRUE(YString(INT_MAX, u'x').isNull());
    EXPECT_TRUE(YString("%1%1").arg("x", INT_MIN).isNull());
}

TEST(StringRecord, CharacterReferences)
{
    YString text = "ab";
    // Reading beyond the end gives a null character and does not lengthen the text; only writing
    // does, with spaces in the gap.
    EXPECT_TRUE(text[7].isNull());
    EXPECT_TRUE(text[0].isLetter() && text[0] == 'a' && text[0] < text[1]);
    text[5] = text[1].toUpper();
    // Copies the character, not the reference, so the change of row in the next line turns only
    // the second "b" from U+0062 into U+0162.
    text[0] = text[1];
    text[1].setRow(1);
    EXPECT_EQ(text, u"b\u0162   B"_y);
    text[8].unicode() = u'!';
    EXPECT_EQ(text, u"b\u0162   B  !"_y);
    EXPECT_EQ(text[1].decomposition(), u"T\u0327"_y);
}

TEST(StringRecord, EightBitCopiesLastUntilTheTextChanges)
{
    YString text = u"caf\u00e9\u20ac"_y;
    // The pointer belongs to the string and is good until the text changes; after the write to
    // text[0] it must not be used.
    const char *const first = text.latin1();
    EXPECT_STREQ(first, "caf\xe9?");
    EXPECT_EQ(static_cast<const void *>(text.ascii()), first);
    text[0] = u'C';
    EXPECT_STREQ(text, "Caf\xe9?");
    EXPECT_STREQ(YString().latin1(), "");
}

TEST(StringRecord, ThreadsShareARecord)
{
    const YString shared = "shared";
    runOnThreads(4, [&](int index) {
        for (int round = 0; round < 500; ++round) {
            // All threads copy one record and ask it for its properties and eight-bit form at the
            // same time. After the append, own must give an eight-bit text of its own, with the
            // thread's digit at index 6.
            YString own = shared;
            ASSERT_TRUE(own.isSimpleText());
            ASSERT_STREQ(own.latin1(), "shared");
            own += YChar(u'0' + index);
            ASSERT_EQ(own.latin1()[6], '0' + index);
        }
    });
    // With all copies gone, one owner must remain; a miscounted copy would show here.
    EXPECT_TRUE(shared.isDetached());
}

TEST(StringRecord, HashesAreFixed)
{
    const YString text = "xabc";
    // For "abc", multiplying by 16 and adding the unit gives 0x61, 0x672 and 0x6783. A copy and a
    // reference with the same text must hash alike.
    EXPECT_EQ(yHash(text.mid(1)), 0x6783u);
    EXPECT_EQ(yHash(text.midRef(1)), 0x6783u);
    EXPECT_EQ(yHash(YStringRef()), 0u);
}

} // namespace
} // namespace Tovrane::test
