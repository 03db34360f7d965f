/*
 * Checks the reading, writing and positioning that YIODevice builds on top of a device's own raw
 * calls. The tests drive a RecordingDevice, whose contents, limits and failures they set, and then
 * look at the raw reads and writes it has logged. One test compares thousands of random operations
 * with a plain string model, while the others pin down buffering, sequential sources, failures and
 * warnings. The TextMode tests cover the translation between "\r\n" and "\n", where the caller's
 * byte count and the device's position differ.
 */
#include "support/bytes.h"
#include "support/devices.h"
#include "support/messages.h"
#include "support/strings.h"

#include <random>

namespace Tovrane::test {
namespace {

using enum YIODevice::OpenModeFlag;
using Sizes = std::vector<yint64>;
using Writes = std::vector<std::string>;

std::string randomText(std::mt19937 &random, int size)
{
    std::string text(size, '\0');
    // The 17 letters and the line feed make 18 characters, so the index stays short of the
    // terminating zero and about one character in 18 ends a line.
    std::ranges::generate(text, [&] { return "abcdefghijklmnopq\n"[random() % 18]; });
    return text;
}

/// What a random-access device should hold, and where it should stand.
struct Model {
    // substr() shortens the count at the end of the contents but throws if the position lies
    // beyond it, so the position must not exceed the size.
    std::string peek(int count) const { return contents.substr(position, count); }
    std::string read(int count)
    {
        const std::string bytes = peek(count);
        position += bytes.size();
        return bytes;
    }
    std::string readLine(int count)
    {
        const std::size_t lineFeed = peek(count).find('\n');
        // The line feed belongs to the line: with "ab\ncd" ahead and a count of 10, it is found at
        // 2 and 3 bytes are read. Without one within the count, the count alone decides.
        return read(lineFeed == std::string::npos ? count : int(lineFeed) + 1);
    }

    std::string contents;
    std::size_t position = 0;
};

void useAtRandom(YIODevice &device, Model &model, std::mt19937 &random)
{
    // Most counts are 1 to 30, and about one in eight goes up to 20000, so that both buffered
    // reads and reads larger than the buffer occur.
    const int count = 1 + int(random() % (random() % 8 == 0 ? 20000 : 30));
    std::string area(count + 1, '#');
    switch (random() % 8) {
    case 0:
        EXPECT_EQ(device.read(count), bytesOf(model.read(count)));
        break;
    case 1:
        // At the end of the contents the read has to return 0: the model then gives an empty
        // string, and -1 would become an enormous size here.
        area.resize(device.read(area.data(), count));
        EXPECT_EQ(area, model.read(count));
        break;
    case 2:
        EXPECT_EQ(device.peek(count), bytesOf(model.peek(count)));
        break;
    case 3:
        EXPECT_EQ(device.readLine(count), bytesOf(model.readLine(count)));
        break;
    case 4:
        // The extra byte is for the terminating zero. As the area was filled with '#', a missing
        // zero would show up in the comparison.
        device.readLine(area.data(), count + 1);
        EXPECT_EQ(area.c_str(), model.readLine(count));
        break;
    case 5:
        // The byte is put back, so the model stays where it is. At the end getChar() fails and
        // there is nothing to compare.
        if (char byte = 0; device.getChar(&byte)) {
            EXPECT_EQ(std::string(1, byte), model.peek(1));
            device.ungetChar(byte);
        }
        break;
    case 6:
        area = randomText(random, count % 50);
        EXPECT_EQ(device.write(bytesOf(area)), std::ssize(area));
        // Overwrites from the position on and lengthens the contents only when fewer bytes than
        // that are left.
        model.contents.replace(model.position, area.size(), area);
        model.position += area.size();
        break;
    default:
        // Moves by -14 to +15 for the usual counts; from 100, a count of 5 leads to 90. Below zero
        // the unsigned sum wraps, but the remainder is still a valid position. The contents never
        // shrink from their 40000 bytes, so the divisor is not zero.
        model.position = (model.position + count - 15) % model.contents.size();
        EXPECT_TRUE(device.seek(model.position));
    }
}

TEST(Device, BehavesLikeAStringUnderRandomOperations)
{
    for (const bool readsLinesItself : {false, true}) {
        // ORing in NotOpen gives the first element the same type as the second, which the braced
        // list needs.
        for (const YIODevice::OpenMode mode : {ReadWrite | NotOpen, ReadWrite | Unbuffered}) {
            // The seed depends only on the case, so a failing run can be repeated.
            std::mt19937 random(mode + readsLinesItself);
            Model model{randomText(random, 40000)};
            RecordingDevice device(model.contents, mode);
            device.readsLinesItself = readsLinesItself;
            for (int step = 0; step < 2000 && !HasFailure(); ++step) {
                useAtRandom(device, model, random);
                EXPECT_EQ(device.pos(), yint64(model.position));
                EXPECT_EQ(device.atEnd(), model.position == model.contents.size());
            }
            EXPECT_EQ(device.contents, model.contents);
        }
    }
}

TEST(Device, BuffersOnlySmallReads)
{
    // A read of 10 bytes makes the device fetch 16384, from which the second read is served too.
    // Unbuffered reads, and those of 16384 bytes, go straight to the device with the size the
    // caller gave.
    const struct {
        YIODevice::OpenMode mode;
        int size;
        Sizes asked;
    } cases[] = {{ReadOnly, 10, {16384}},
                 {ReadOnly | Unbuffered, 10, {10, 10}},
                 {ReadOnly, 16384, {16384, 16384}}};
    for (const auto &[mode, size, asked] : cases) {
        RecordingDevice device(std::string(40000, 'x'), mode);
        std::string area(size, '\0');
        device.read(area.data(), size);
        device.read(area.data(), size);
        EXPECT_EQ(device.readSizes, asked);
    }
}

TEST(Device, KeepsItsBufferWhenSeekingForwardOnly)
{
    RecordingDevice device("0123456789", ReadOnly);
    // Fills the buffer with all ten bytes. Going on to 5 only skips some of them, whereas going
    // back to 2 needs bytes already dropped and costs a second read.
    device.getChar(nullptr);
    device.seek(5);
    EXPECT_EQ(device.getch(), '5');
    EXPECT_EQ(device.readSizes.size(), 1u);
    device.seek(2);
    EXPECT_EQ(device.getch(), '2');
    EXPECT_EQ(device.readSizes.size(), 2u);
}

TEST(Device, ReadsASequentialSourceInItsPieces)
{
    const std::string line(10000, 'x');
    RecordingDevice device("ab\n" + line + line, ReadOnly, RecordingDevice::Sequential);
    // The first piece holds "ab\n" and 997 of the x, so the long line has to be put together from
    // many reads.
    device.maxPerRead = 1000;
    // Nothing has been fetched yet, and asking for a line does not fetch; the peek does.
    EXPECT_FALSE(device.canReadLine());
    EXPECT_EQ(device.peek(1), "a");
    EXPECT_TRUE(device.canReadLine());
    EXPECT_EQ(device.readLine(), "ab\n");
    EXPECT_EQ(device.readLine(10000), bytesOf(line));
    EXPECT_EQ(device.readAll(), bytesOf(line));
    EXPECT_EQ(device.pos(), 0);
    EXPECT_TRUE(device.atEnd());
    EXPECT_TRUE(device.read(5).isNull());
    char area[4];
    EXPECT_EQ(device.readLine(area, sizeof area), 0);
}

TEST(Device, KeepsTakenBytesWhenItsSeekFails)
{
    RecordingDevice device("abcdef", ReadWrite);
    device.maxPerRead = 3;
    device.getChar(nullptr);
    // The buffer holds "abc", of which only "c" is left. The next read hands over that byte and
    // hides the failure, which the read after it reports, as nothing is left to return.
    device.seek(2);
    device.refusesSeeks = true;
    char area[4];
    EXPECT_EQ(device.read(area, sizeof area), 1);
    EXPECT_EQ(device.read(area, sizeof area), -1);
    EXPECT_EQ(device.readLine(area, sizeof area), -1);
    EXPECT_EQ(device.write("x"), -1);
}

TEST(Device, LeavesUnreadWhatNoArrayCanHold)
{
    RecordingDevice device("abc", ReadOnly);
    // Cut to 32 bits, this size would be 2, and readAll() would return a part of the data as if it
    // were all.
    device.claimedSize = (yint64(1) << 32) + 2;
    EXPECT_TRUE(device.readAll().isNull());
    EXPECT_EQ(device.pos(), 0);
}

TEST(Device, WarnsOfMisuse)
{
    MessageCatcher catcher;
    char area[2];
    RecordingDevice device("abc", ReadWrite);
    EXPECT_EQ(device.read(area, -1), -1);
    EXPECT_TRUE(device.read(-1).isNull());
    // A line needs room for at least one character and the terminating zero.
    EXPECT_EQ(device.readLine(area, 1), -1);
    EXPECT_TRUE(device.readLine(-1).isNull());
    EXPECT_EQ(device.write(area, -1), -1);
    EXPECT_FALSE(device.seek(-2));
    EXPECT_EQ(catcher.take(), (Messages{"YIODevice::read: Called with maxSize < 0",
                                        "YIODevice::read: Called with maxSize < 0",
                                        "YIODevice::readLine: Called with maxSize < 2",
                                        "YIODevice::readLine: Called with maxSize < 0",
                                        "YIODevice::write: Called with maxSize < 0",
                                        "YIODevice::seek: Invalid pos: -2"}));

    device.open(WriteOnly);
    EXPECT_EQ(device.read(area, 1), -1);
    EXPECT_TRUE(device.peek(1).isNull());
    device.ungetChar('x');
    // Reading, peeking and putting back all warn under the name of read, whereas getChar below
    // uses its own.
    EXPECT_EQ(catcher.take(), Messages(3, "YIODevice::read: WriteOnly device"));
    EXPECT_FALSE(device.getChar(area));
    device.open(ReadOnly);
    EXPECT_FALSE(device.putChar('x'));
    EXPECT_EQ(catcher.take(), (Messages{"YIODevice::getChar: WriteOnly device",
                                        "YIODevice::write: ReadOnly device"}));

    device.close();
    // On a closed device read() and write() fail without a warning; only getChar() and seek() add
    // messages.
    EXPECT_EQ(device.read(area, 1), -1);
    EXPECT_EQ(device.write("x"), -1);
    EXPECT_FALSE(device.getChar(area));
    EXPECT_FALSE(device.seek(0));
    EXPECT_EQ(catcher.take(), (Messages{"YIODevice::getChar: Closed device",
                                        "YIODevice::seek: The device is not open"}));
    EXPECT_EQ(device.errorString(), "Unknown error");
    EXPECT_EQ(device.status(), 8);
}

TEST(TextMode, DropsCarriageReturnsAndCountsThemInThePosition)
{
    RecordingDevice device("a\r\n\r\rb\r\nc", ReadOnly | Text);
    EXPECT_EQ(device.getch(), 'a');
    EXPECT_EQ(device.getch(), '\n');
    // The two characters use up five raw bytes, "\r\rb\r\n", which moves the position from 3 to 8.
    EXPECT_EQ(device.read(2), "b\n");
    EXPECT_EQ(device.pos(), 8);
    device.reset();
    EXPECT_EQ(device.readAll(), "a\nb\nc");
    EXPECT_EQ(device.pos(), 9);
}

TEST(TextMode, PeekingChangesNothing)
{
    RecordingDevice device("a\r\nb\r\nc", ReadOnly | Text);
    char area[3];
    EXPECT_EQ(device.peek(area, sizeof area), 3);
    EXPECT_EQ(device.peek(100), "a\nb\nc");
    EXPECT_EQ(device.pos(), 0);
    // The raw bytes come back complete, so peeking must not have removed carriage returns from the
    // buffer.
    device.setTextModeEnabled(false);
    EXPECT_EQ(device.readAll(), "a\r\nb\r\nc");
}

TEST(TextMode, ALineEndIsNeverCutInTwo)
{
    for (const bool readsLinesItself : {false, true}) {
        // With a limit of 4 the raw line "abc\r\n" would be split after its "\r". Whatever the
        // limit, the joined pieces must give the same text.
        for (const int limit : {1, 2, 3, 4, 5, 0}) {
            RecordingDevice device("abc\r\n\r\nde\r\nf", ReadOnly | Text);
            device.readsLinesItself = readsLinesItself;
            YByteArray text;
            while (!device.atEnd())
                text += device.readLine(limit);
            EXPECT_EQ(text, "abc\n\nde\nf") << limit;
        }
    }
}

TEST(TextMode, WritingReplacesAsManyBufferedBytesAsTheDeviceTook)
{
    RecordingDevice device("0123456789", ReadWrite | Text);
    device.peek(1);
    // The caller's three bytes become four on the device. Four buffered bytes have to go, as
    // dropping three would make the next read start with '3'.
    EXPECT_EQ(device.write("x\ny"), 3);
    EXPECT_EQ(device.writes, (Writes{"x", "\r\n", "y"}));
    EXPECT_EQ(device.pos(), 4);
    EXPECT_EQ(device.readAll(), "456789");
}

TEST(TextMode, WritingStopsAtAShortWrite)
{
    const struct {
        int room, result;
        std::size_t calls;
    } cases[] = {{0, -1, 1}, {1, 1, 1}, {2, 2, 2}, {3, 2, 2}, {4, 3, 3}, {5, 4, 3}};
    // The text goes out as "ab", "\r\n", "cd", "\r\n". With room for 3 the device takes "ab\r":
    // the half line end is not counted in the result of 2, but the position is 3. Room for 5 ends
    // inside "cd", giving 4 characters after three calls.
    for (const auto &[room, result, calls] : cases) {
        RecordingDevice device("", WriteOnly | Text);
        device.writableBytes = room;
        EXPECT_EQ(device.write("ab\ncd\n"), result) << room;
        EXPECT_EQ(device.writes.size(), calls) << room;
        EXPECT_EQ(device.pos(), room);
    }
}

} // namespace
} // namespace Tovrane::test
