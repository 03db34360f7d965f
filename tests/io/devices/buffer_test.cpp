/*
 * Exercises YBuffer, a device over a byte array, first as plain storage and then as a source of
 * signals. The plain tests act on a buffer and compare array, position and warnings. The signal
 * tests share a fixture whose listener logs what it hears as short text. Signals about writes are
 * queued, so a test calls deliver() to send them and collect the log.
 */
#include "support/application.h"
#include "support/bytes.h"
#include "support/messages.h"

#include <tovrane/io/buffer.h>

#include <functional>

namespace Tovrane::test {
namespace {

using enum YIODevice::OpenModeFlag;
using namespace std::string_view_literals;

TEST(Buffer, WritesTheCallersArrayInPlace)
{
    // The array starts as "abc". WriteOnly alone does not empty it, so "xy" covers "ab" and leaves
    // "c"; Append starts behind "c"; Truncate empties the array first, even together with Append.
    const struct {
        YIODevice::OpenMode mode;
        const char *result;
    } cases[] = {{WriteOnly, "xyc"},
                 {Append, "abcxy"},
                 {ReadWrite | Truncate, "xy"},
                 {Append | Truncate, "xy"}};
    for (const auto &[mode, result] : cases) {
        YByteArray array = "abc";
        const YByteArray copy = array;
        YBuffer buffer(&array);
        ASSERT_TRUE(buffer.open(mode));
        EXPECT_EQ(buffer.write("xy"), 2);
        EXPECT_EQ(array, result);
        EXPECT_EQ(copy, "abc");
    }
}

TEST(Buffer, FillsGapsWithZeros)
{
    YByteArray array = "abc";
    YBuffer buffer(&array);
    buffer.open(ReadWrite);
    EXPECT_TRUE(buffer.seek(5));
    EXPECT_EQ(buffer.pos(), 5);
    EXPECT_EQ(array, bytesOf("abc\0\0"sv));
    // The caller may replace the array while the buffer is open, and the position stays 5. The
    // next write has to fill indexes 1 to 4 before it puts '!' at 5.
    array = "z";
    buffer.putChar('!');
    EXPECT_EQ(array, bytesOf("z\0\0\0\0!"sv));
}

TEST(Buffer, WritesItsOwnBytes)
{
    YBuffer buffer;
    buffer.setData("ab");
    buffer.open(Append);
    // The source is the very array that has to grow. Twelve doublings turn 2 bytes into 8192.
    for (int i = 0; i < 12; ++i)
        buffer.write(buffer.data());
    EXPECT_EQ(buffer.data(), YByteArray("ab").repeated(1 << 12));
}

TEST(Buffer, SeesOnlyLinesAheadAndForgetsThemWhenTruncated)
{
    YBuffer buffer;
    buffer.setData("a\nb");
    EXPECT_FALSE(buffer.canReadLine());
    buffer.open(ReadOnly);
    EXPECT_TRUE(buffer.canReadLine());
    buffer.readLine();
    EXPECT_FALSE(buffer.canReadLine());
    buffer.reset();
    buffer.peek(1);
    buffer.open(ReadWrite | Truncate);
    EXPECT_TRUE(buffer.atEnd());
}

TEST(Buffer, RefusesMisuseAndImpossibleSizes)
{
    MessageCatcher catcher;
    YBuffer buffer;
    buffer.setData("abc");
    EXPECT_FALSE(buffer.open(Text | Truncate));
    EXPECT_FALSE(buffer.isOpen());

    buffer.open(ReadOnly);
    buffer.setData("x");
    buffer.setBuffer(nullptr);
    EXPECT_FALSE(buffer.seek(4));

    buffer.open(ReadWrite);
    EXPECT_FALSE(buffer.seek(-1));
    // Cut to 32 bits, these two numbers would become 5 and 1 and pass as ordinary ones.
    EXPECT_FALSE(buffer.seek((yint64(1) << 32) + 5));
    EXPECT_EQ(buffer.write("x", (yint64(1) << 32) + 1), -1);
    EXPECT_EQ(buffer.write("x", INT_MAX), -1);

    EXPECT_EQ(buffer.data(), "abc");
    EXPECT_EQ(buffer.pos(), 0);
    EXPECT_EQ(
        catcher.take(),
        (Messages{"YFile::open: File access not specified", "YBuffer::setData: Buffer is open",
                  "YBuffer::setBuffer: Buffer is open", "YBuffer::seek: Invalid pos: 4",
                  "YBuffer::seek: Invalid pos: -1", "YBuffer::seek: Unable to fill gap",
                  "YBuffer::writeData: Memory allocation error",
                  "YBuffer::writeData: Memory allocation error"}));
}

class Listener : public YObject {
    Y_META_OBJECT

public:
    Y_SLOT void written(yint64 bytes)
    {
        heard += std::to_string(bytes);
        // The callback is taken out before it runs, so it runs once even if it writes again.
        // Nothing follows it, as it may delete the sender.
        if (onWritten)
            std::exchange(onWritten, nullptr)();
    }
    Y_SLOT void ready() { heard += "r"; }
    Y_SLOT void closing() { heard += "c"; }

    std::string heard;
    std::function<void()> onWritten;
};

class BufferSignals : public testing::Test {
protected:
    BufferSignals()
    {
        buffer->open(WriteOnly);
        listener.connect(buffer.get(), SIGNAL(bytesWritten(yint64)), SLOT(written(yint64)));
        listener.connect(buffer.get(), SIGNAL(readyRead()), SLOT(ready()));
        listener.connect(buffer.get(), SIGNAL(aboutToClose()), SLOT(closing()));
    }

    std::string deliver()
    {
        YCoreApplication::sendPostedEvents();
        return std::exchange(listener.heard, "");
    }

    // Members are destroyed in reverse order: the buffer goes while its listener still exists, and
    // the application outlives both.
    Application application;
    Listener listener;
    std::unique_ptr<YBuffer> buffer = std::make_unique<YBuffer>();
};

TEST_F(BufferSignals, AnnounceABurstOnce)
{
    buffer->write("ab");
    buffer->write("cde");
    EXPECT_EQ(listener.heard, "");
    EXPECT_EQ(deliver(), "5r");
    buffer->close();
    buffer->close();
    EXPECT_EQ(deliver(), "c");
}

TEST_F(BufferSignals, AnnounceAWriteFromASlot)
{
    listener.onWritten = [&] { buffer->write("xyz"); };
    buffer->write("a");
    // The operands of + have no fixed order of evaluation, so the first delivery is stored before
    // the second one starts.
    const std::string first = deliver();
    EXPECT_EQ(first + deliver(), "1r3r");
}

TEST_F(BufferSignals, SurviveDeletionFromASlot)
{
    listener.onWritten = [&] { buffer.reset(); };
    buffer->write("a");
    // The "r" is missing because the buffer dies between its two signals.
    EXPECT_EQ(deliver(), "1");
}

TEST_F(BufferSignals, FollowConnectionsThroughWildcardDisconnections)
{
    for (int i = 0; i < 3; ++i) {
        buffer->disconnect();
        listener.connect(buffer.get(), SIGNAL(aboutToClose()), SLOT(closing()));
    }
    buffer->write("a");
    listener.connect(buffer.get(), SIGNAL(readyRead()), SLOT(ready()));
    EXPECT_EQ(deliver(), "") << "nothing is queued without a listener";
    // Only readyRead is connected again, so the log has no byte count.
    buffer->write("b");
    EXPECT_EQ(deliver(), "r");
}

} // namespace
} // namespace Tovrane::test

#include "buffer_test.meta.inc"
