/*
 * Compares the text that the debug stream makes of values with exact strings, in which the blanks
 * the stream adds count too. The printed() helper sends its arguments through one YDebug over a
 * string. The first test instead watches messages with a MessageCatcher, where copies of a stream
 * share one message, so the order of its assignments and take() calls matters.
 */
#include "support/messages.h"
#include "support/strings.h"

#include <tovrane/core/bit_array.h>
#include <tovrane/core/line.h>
#include <tovrane/core/map.h>
#include <tovrane/core/pair.h>
#include <tovrane/core/rect.h>
#include <tovrane/core/string_list.h>
#include <tovrane/core/vector.h>
#include <tovrane/io/buffer.h>
#include <tovrane/io/debug.h>
#include <tovrane/object/variant.h>
#include <tovrane/object/win_main.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/regexp.h>

#include <windows.h>

namespace Tovrane::test {
namespace {

YString printed(const auto &...items)
{
    YString text;
    (YDebug(&text) << ... << items);
    // The YDebug was a temporary of the statement above, so it is gone before the text is
    // returned.
    return text;
}

TEST(Debug, OutputsOneMessageWhenTheLastCopyGoes)
{
    MessageCatcher catcher;
    {
        YDebug first = yWarning() << "a";
        YDebug second = first;
        // Both copies write to one message. After "a " the blanks are off for both, so 1 and 2
        // join to "a 12"; space() adds a blank and turns them on again, which gives "a 12 3 ".
        second.nospace() << 1;
        first << 2;
        first.space() << 3;
        first = yCritical() << "b";
        EXPECT_EQ(catcher.take(), Messages{});
        // The second copy was the last to hold the warning, so this assignment sends it. The
        // critical message now has two holders and waits for the end of the block.
        second = first;
        EXPECT_EQ(catcher.take(), Messages{"a 12 3 "});
        EXPECT_EQ(catcher.lastType(), YxWarningMsg);
    }
    EXPECT_EQ(catcher.take(), Messages{"b "});
    EXPECT_EQ(catcher.lastType(), YxCriticalMsg);

    YBuffer device;
    device.open(YIODevice::WriteOnly);
    YDebug(&device) << "c";
    EXPECT_STREQ(device.data().constData(), "c ");
}

TEST(Debug, BasicTypes)
{
    const YString text = "a\"b";
    EXPECT_EQ(printed(true, YBool(false), 'c', YChar(u'c'), 1.5f), "true false c 'c' 1.5 ");
    EXPECT_EQ(printed(text, YStringRef(&text, 2, 1), YLatin1String("l"), YByteArray("y")),
              R"("a"b" "b" "l" "y" )");
    EXPECT_EQ(printed(hex, 255, 255L, yint64(255), reinterpret_cast<void *>(16)),
              "ff ff 255 0x10 ");
}

TEST(Debug, Geometry)
{
    // YPointF leaves the blanks off, so 3 and 4 follow it without any.
    EXPECT_EQ(printed(YPoint(1, 2), YPointF(1, 2.5), 3, 4), "YPoint(1,2) YPointF(1, 2.5)34");
    EXPECT_EQ(printed(YSize(1, 2), YSizeF(1, 2), 3), "YSize(1, 2) YSizeF(1, 2) 3 ");
    EXPECT_EQ(printed(YRect(1, 2, 3, 4), YRectF(1, 2, 3, 4)), "YRect(1,2 3x4) YRectF(1,2 3x4) ");
    EXPECT_EQ(printed(YLine(1, 2, 3, 4)), "YLine( YPoint(1,2) , YPoint(3,4) ) ");
    EXPECT_EQ(printed(YLineF(1, 2, 3, 4)), "YLineF( YPointF(1, 2),YPointF(3, 4))");
}

TEST(Debug, Containers)
{
    EXPECT_EQ(printed(YStringList{"a", "b"}, YList<int>()), R"(("a", "b") () )");
    EXPECT_EQ(printed(YVector<int>{1, 2}, yMakePair(1, 'x')), "YVector(1, 2) YPair(1, x) ");
    EXPECT_EQ(printed(YMap<YString, int>{{"b", 2}, {"a", 1}}), R"(YMap(("a", 1)("b", 2)) )");
    // Each point adds its own blank to those of the list, hence the doubled ones.
    EXPECT_EQ(printed(YList<YPoint>{{1, 2}, {3, 4}}), "(YPoint(1,2) ,  YPoint(3,4) )  ");
}

TEST(Debug, OtherClasses)
{
    YBitArray bits(3);
    bits.setBit(0);
    EXPECT_EQ(printed(bits, YLocale("de_CH"), YRegExp("a+")),
              R"(YBitArray(100) YLocale("de_CH") YRegExp("a+") )");
    EXPECT_EQ(printed(YIODevice::ReadWrite | YIODevice::Text, YIODevice::OpenMode()),
              R"(OpenMode( "ReadOnly|Text|WriteOnly" ) OpenMode( "NotOpen" ) )");

    MSG message{};
    message.message = WM_CLOSE;
    EXPECT_EQ(printed(message), printed(decodeMSG(message)));

    YBuffer object;
    const YString opening = "YBuffer(0x" + YString::number(yuint64(yuintptr(&object)), 16);
    EXPECT_EQ(printed(&object), opening + ") ");
    object.setObjectName("b");
    EXPECT_EQ(printed(&object), opening + R"(, name = "b") )");
    EXPECT_EQ(printed(static_cast<YObject *>(nullptr)), "YObject(0x0)  ");
}

} // namespace
} // namespace Tovrane::test
