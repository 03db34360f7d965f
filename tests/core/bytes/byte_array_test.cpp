/*
 * Tests YByteArray and the C text functions around it: null against empty, sharing, growth,
 * clipping, overflow and comparison. Fixed cases set the edges, while two tests run the same edits
 * on a std::string and compare the bytes together with the closing NUL. Arrays share their data
 * until one is written, so some tests keep a second owner around while they write.
 */
#include <tovrane/core/byte_array.h>
#include <tovrane/core/list.h>

#include "support/bytes.h"
#include "support/mutation.h"

#include <climits>
#include <functional>
#include <memory>
#include <random>

namespace Tovrane::test {
namespace {

using namespace std::string_view_literals;

TEST(ByteArray, TellsNullFromEmpty)
{
    const YByteArray abc = "abc";
    const auto resized = [](YByteArray array, int size) {
        array.resize(size);
        return array;
    };
    // Null and empty arrays compare equal and only isNull tells them apart. The operation decides
    // which comes out: appending 0 bytes leaves a null array null, while appending an empty text
    // makes it empty.
    const YByteArray nulls[] = {
        YByteArray(),
        YByteArray(nullptr),
        YByteArray(nullptr, 3),
        YByteArray(0, 'x'),
        YByteArray(-1),
        YByteArray(abc) = nullptr,
        YByteArray().append("x", 0),
        YByteArray().insert(2, ""),
        YByteArray().replace("", "x"),
        YByteArray("").mid(0),
        abc.mid(3),
        abc.repeated(0),
        YByteArray().trimmed(),
        YByteArray().simplified(),
    };
    const YByteArray empties[] = {
        YByteArray(""),
        YByteArray("abc", -1),
        YByteArray::fromRawData(nullptr, 7),
        YByteArray(abc) = "",
        resized(YByteArray(), 0),
        YByteArray().append(""),
        YByteArray().prepend(YByteArray("")),
        YByteArray(abc).remove(0, 3),
        YByteArray(abc).fill('x', 0),
        abc.left(-1),
        abc.mid(1, 0),
        YByteArray(" \t").trimmed(),
        YByteArray(" \t").simplified(),
        YByteArray("").repeated(5),
    };
    for (const YByteArray &array : nulls)
        EXPECT_TRUE(array.isNull() && array == YByteArray("")) << &array - nulls;
    for (const YByteArray &array : empties)
        EXPECT_TRUE(!array.isNull() && array == YByteArray()) << &array - empties;
}

TEST(ByteArray, SharesWholeCopies)
{
    const YByteArray abc = "abc";
    for (const YByteArray &copy :
         {YByteArray(abc), abc.left(3), abc.right(9), abc.mid(-1), abc.trimmed(), abc.repeated(1),
          abc.leftJustified(2), YByteArray().append(abc), YByteArray("").prepend(abc)})
        EXPECT_EQ(static_cast<const void *>(copy), static_cast<const void *>(abc));
    EXPECT_TRUE(abc.isDetached());
}

TEST(ByteArray, WritesReachNeitherSharersNorRawData)
{
    const struct {
        std::function<void(YByteArray &)> write;
        const char *result;
    } cases[] = {
        {[](YByteArray &a) { a.data()[0] = 'J'; }, "Jello"},
        {[](YByteArray &a) { a[4] = a[0]; }, "hellh"},
        {[](YByteArray &a) { a[5] = '!'; }, "hello!"},
        {[](YByteArray &a) { a = "world"; }, "world"},
        {[](YByteArray &a) { a.fill('x', 4); }, "xxxx"},
        {[](YByteArray &a) { a.chop(1), a.append('!'); }, "hell!"},
        {[](YByteArray &a) { a.chop(1), a.append(""); }, "hell"},
        {[](YByteArray &a) { a.chop(1), a.prepend('s'); }, "shell"},
        {[](YByteArray &a) { a.reserve(2); }, "hello"},
        {[](YByteArray &a) { a.remove(1, 1); }, "hllo"},
        {[](YByteArray &a) { a.replace(1, 1, "a"); }, "hallo"},
        {[](YByteArray &a) { a.replace('l', 'r'); }, "herro"},
        {[](YByteArray &a) { a.replace("ll", "r"); }, "hero"},
    };
    for (const auto &[write, result] : cases) {
        const GuardedBytes raw("hello");
        const YByteArray sharer = "hello";
        // Each write runs on an array that shares its data and on one laid over bytes it does not
        // own; neither may write through to what it was made from.
        YByteArray arrays[] = {sharer, YByteArray::fromRawData(raw.data(), raw.size())};
        for (YByteArray &array : arrays) {
            write(array);
            // The raw bytes still hold an o behind the chopped text, so the case that appends
            // nothing reads hell only from a copy with its own terminator.
            EXPECT_STREQ(array.constData(), result);
        }
        EXPECT_STREQ(sharer.constData(), "hello") << result;
        EXPECT_EQ(raw.view(), "hello") << result;
    }
}

TEST(ByteArray, GrowsAndShrinksByTheRule)
{
    YByteArray array;
    array.resize(10);
    // The first size is taken exactly; growth then rounds up to 20 below a power of two: 11 gives
    // 12, from 32, and 200 gives 236, from 256.
    EXPECT_EQ(array.capacity(), 10);
    array.append('x');
    EXPECT_EQ(array.capacity(), 12);
    array.resize(200);
    EXPECT_EQ(array.capacity(), 236);
    array.resize(118);
    EXPECT_EQ(array.capacity(), 236);
    // Shrinking gives memory back only below half the capacity. 118 is half of 236 and keeps it,
    // while 100 falls below and gets 108, from 128.
    array.resize(100);
    EXPECT_EQ(array.capacity(), 108);
    array.squeeze();
    EXPECT_EQ(array.capacity(), 100);
    array.reserve(1000);
    array.append("more");
    EXPECT_EQ(array.capacity(), 1000);
    array = "short";
    EXPECT_EQ(array.capacity(), 5);
    array = "four";
    EXPECT_EQ(array.capacity(), 5);
}

TEST(ByteArray, StaysUnchangedWhenASizeOverflows)
{
    YByteArray array = "abc";
    array.resize(INT_MAX);
    array.reserve(INT_MAX);
    array.fill('x', INT_MAX);
    array.insert(INT_MAX, "xy").insert(INT_MAX - 30, 'x').replace(INT_MAX, 2, "xy");
    array[INT_MAX] = 'x';
    EXPECT_STREQ(array.constData(), "abc");

    // 3 times 1431655764 is 4294967292, past INT_MAX. Calls that make a new array answer with
    // null, whereas the edits above leave the array alone.
    EXPECT_TRUE(array.repeated(INT_MAX / 3 * 2).isNull());
    EXPECT_TRUE(array.leftJustified(INT_MAX).isNull());
    EXPECT_TRUE(YByteArray(INT_MAX, 'x').isNull());
    EXPECT_TRUE(YByteArray::fromRawData("too long to copy", INT_MAX).data() == nullptr);

    // 70000 times 70000 is 4.9 billion bytes, more than an int can count.
    const YByteArray large(70'000, 'a');
    EXPECT_TRUE(YByteArray(large).replace('a', large) == large);
}

TEST(ByteArray, ClipsPositions)
{
    const YByteArray abc = "abc";
    // A negative start still uses up its length: from -1, a length of 2 leaves only the byte at 0.
    // INT_MIN plus INT_MAX ends at -1, so nothing is left.
    EXPECT_EQ(abc.mid(-1, 2), "a");
    EXPECT_EQ(abc.mid(1, INT_MAX), "bc");
    EXPECT_EQ(abc.mid(INT_MIN), "abc");
    EXPECT_EQ(abc.mid(INT_MIN, INT_MAX), "");
    EXPECT_EQ(abc.right(2), "bc");
    EXPECT_EQ(YByteArray(abc).remove(1, INT_MAX), "a");
    EXPECT_EQ(YByteArray(abc).remove(-1, 2).remove(3, 1).remove(1, -1).insert(-1, 'x'), "abc");
    EXPECT_EQ(YByteArray(abc).replace(-1, 2, "xy"), "abc");
    // The gap between the end at 3 and position 5 is filled with spaces.
    EXPECT_EQ(YByteArray(abc).insert(5, "x"), "abc  x");
    EXPECT_EQ(YByteArray(abc).replace(5, 1, "x"), "abc  x");
    EXPECT_EQ(char(YByteArray(abc)[7]), '\0');
}

std::string replacedEverywhere(const std::string &text, const std::string &before,
                               const std::string &after)
{
    std::string result;
    // Runs up to the size itself, so that an empty before also matches behind the last character:
    // ab with x put for the empty text becomes xaxbx.
    for (std::size_t i = 0; i <= text.size();) {
        const bool matches = text.compare(i, before.size(), before) == 0;
        if (matches)
            result += after;
        if (matches && !before.empty())
            i += before.size();
        else
            result += text.substr(i++, 1);
    }
    return result;
}

TEST(ByteArray, EditsLikeAStandardStringEvenWithArgumentsInsideItself)
{
    std::mt19937 random(1);
    const auto below = [&](std::size_t limit) { return int(random() % limit); };
    std::string model;
    YByteArray array = "";
    for (int round = 0; round < 5000; ++round) {
        // Starts over when the text gets long, and also when it is empty, because below would then
        // divide by 0.
        if (model.size() > 200 || model.empty())
            array = (model = "abaabbab").c_str();
        // A tail of the array itself, or a fresh text.
        const char *const text =
            below(2) ? array.constData() + below(model.size()) : "abba" + below(5);
        // text may point into the array that the edit is about to change, so the model needs its
        // own copy first.
        const std::string textCopy = text;
        const int position = below(model.size() + 1);
        const int count = below(6);
        // Shares the array in about one round of four. Without a sharer the array may edit in
        // place, under the very bytes it reads its argument from.
        const YByteArray sharer = below(4) ? YByteArray() : array;

        switch (below(7)) {
        case 0:
            array.append(text), model.append(textCopy);
            break;
        case 1:
            array.prepend(text), model.insert(0, textCopy);
            break;
        case 2:
            array.replace(position, count, text), model.replace(position, count, textCopy);
            break;
        case 3:
            array.replace(position, count, array), model.replace(position, count, model);
            break;
        case 4:
            array = text, model = textCopy;
            break;
        case 5:
            array.replace(text, "ba"), model = replacedEverywhere(model, textCopy, "ba");
            break;
        default:
            array.replace("ab", text), model = replacedEverywhere(model, "ab", textCopy);
        }
        ASSERT_EQ(std::string(array.constData(), array.size() + 1), model + '\0') << round;
    }
}

// A short run of bytes moves in place, a longer one through the C runtime. Every length moves by
// every distance, either way, as in a standard string.
TEST(ByteArray, MovesRunsOfEveryLengthByEveryDistance)
{
    std::string letters;
    for (char letter = '!'; letter < '~'; ++letter)
        letters += letter;
    for (int length = 0; length <= 40; ++length) {
        for (int distance = 1; distance <= 40; ++distance) {
            SCOPED_TRACE(testing::Message() << length << " by " << distance);
            // One byte stays in front, distance bytes go and length bytes move down over them. The
            // longest case needs 81 of the 93 letters.
            std::string model = letters.substr(0, 1 + distance + length);
            YByteArray array(model.c_str());
            array.remove(1, distance), model.erase(1, distance);
            EXPECT_EQ(std::string(array.constData(), array.size() + 1), model + '\0');

            const std::string inserted = letters.substr(50, distance);
            array.insert(1, inserted.c_str()), model.insert(1, inserted);
            EXPECT_EQ(std::string(array.constData(), array.size() + 1), model + '\0');
        }
    }
}

TEST(ByteArray, DerivesCopies)
{
    const YByteArray spaced = "\v a \t\r\n b\xA0 ";
    EXPECT_EQ(spaced.trimmed(), "a \t\r\n b\xA0");
    EXPECT_EQ(spaced.simplified(), "a b\xA0");
    // Case follows Latin-1, where D7 is a sign without a lower case. The conversion stops at the
    // NUL, so the DE after it keeps its case.
    EXPECT_EQ(bytesOf("Ab\xC4\xD7\xDE\0DE"sv).toLower(), bytesOf("ab\xE4\xD7\xFE\0DE"sv));
    EXPECT_EQ(YByteArray("az{\xE4\xF7\xDF\xB5\xFF").toUpper(), "AZ{\xC4\xF7\xDF\xB5\xFF");

    const YByteArray abc = "abc";
    EXPECT_EQ(abc.leftJustified(5, '.'), "abc..");
    EXPECT_EQ(abc.rightJustified(5), "  abc");
    EXPECT_EQ(abc.rightJustified(2, '.', true), "ab");
    EXPECT_EQ(abc.repeated(5), "abcabcabcabcabc");
    EXPECT_EQ('(' + abc + "+" + ("-" + abc) + ')', "(abc+-abc)");

    const YList<YByteArray> pieces = YByteArray("a,,b,").split(',');
    ASSERT_EQ(pieces, (YList<YByteArray>{"a", "", "b", ""}));
    // Of the two empty pieces only the one at the very end is null, as with mid in the first test.
    EXPECT_FALSE(pieces[1].isNull());
    EXPECT_TRUE(pieces[3].isNull());
}

TEST(ByteArray, ComparesAndHashesUnsignedBytes)
{
    const YByteArray ab = "ab";
    // Two arrays that share a beginning differ by their lengths, 2 - 4. Against a C text the
    // answer at a differing byte is the difference, b - d = -2, and just a sign where one text
    // ends.
    EXPECT_EQ(ystrcmp(ab, YByteArray("abcd")), -2);
    EXPECT_EQ(ystrcmp(ab, YByteArray("a\xFF")), -1);
    EXPECT_EQ(ystrcmp(ab, "ad"), -2);
    EXPECT_EQ(ystrcmp(ab, "abcd"), -1);
    EXPECT_EQ(ystrcmp(ab, nullptr), 1);
    EXPECT_EQ(ystrcmp(bytesOf("ab\0"sv), "ab"), 1);
    EXPECT_TRUE("aa" < ab && ab < "\x80" && ab <= ab && "ab" == ab && ab != "a");

    // Each step shifts the hash by 4 bits and adds a byte: 61, then 610 + 62 = 672, then 6720 + 63
    // = 6783, all in hex.
    EXPECT_EQ(yHash(YByteArray("abc")), 0x6783u);
    EXPECT_EQ(yHash(YByteArray("\xFF")), 0xFFu);
}

TEST(CText, CopiesAndComparesWithNullPointers)
{
    EXPECT_STREQ(std::unique_ptr<char[]>(ystrdup("text")).get(), "text");
    EXPECT_EQ(ystrdup(nullptr), nullptr);

    char buffer[] = "......";
    EXPECT_EQ(ystrcpy(buffer, nullptr), nullptr);
    EXPECT_STREQ(ystrncpy(buffer, "hello", 0), "......");
    // The count of 3 includes the terminator, so two letters fit and the byte behind them is left
    // alone.
    EXPECT_STREQ(ystrncpy(buffer, "hello", 3), "he");
    EXPECT_EQ(buffer[3], '.');

    EXPECT_EQ(ystrcmp(nullptr, ""), -1);
    EXPECT_EQ(ystrcmp("\xFF", "a"), 1);
    EXPECT_EQ(ystricmp("", nullptr), 1);
    EXPECT_EQ(ystricmp("\xC4\x42", "\xE4\x62"), 0);
    EXPECT_EQ(ystricmp("A", "aB"), -'b');
    EXPECT_EQ(ystrnicmp("abX", "ABz", 2), 0);
    EXPECT_EQ(ystrnicmp("abX", "ABz", 3), -2);
}

} // namespace
} // namespace Tovrane::test
