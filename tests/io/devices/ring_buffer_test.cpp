/*
 * Tests YRingBuffer, a byte queue stored in chunks, from which bytes can be taken or put back at
 * the front and added or cut off at the end. A random test applies each change to a ring and to a
 * string and compares the two after every step, for several chunk sizes. The remaining tests fix
 * when a chunk grows, which sizes are refused and how lines are terminated.
 */
#include "support/bytes.h"

#include <tovrane/io/private/ring_buffer.h>

#include <random>

namespace Tovrane::test {
namespace {

void append(YRingBuffer &ring, std::string_view bytes)
{
    // reserve() already counts the new bytes as part of the ring, so they must be filled in at
    // once.
    bytes.copy(ring.reserve(int(bytes.size())), bytes.size());
}

std::string takeFront(std::string &model, int count)
{
    const std::string front = model.substr(0, count);
    model.erase(0, count);
    return front;
}

void changeAtRandom(YRingBuffer &ring, std::string &model, std::mt19937 &random)
{
    const int count = int(random() % 40);
    std::string bytes(count, '\0');
    // Values from 0 to 23 include zeros and many line feeds, which indexOf() is later asked for.
    std::ranges::generate(bytes, [&] { return char(random() % 24); });
    switch (random() % 10) {
    // Appending gets two cases out of ten, to make up for those that remove bytes.
    case 0:
    case 1:
        append(ring, bytes);
        model += bytes;
        break;
    case 2:
        ring.putChar(char(count));
        model += char(count);
        break;
    case 3:
        EXPECT_TRUE(ring.unget(bytes.data(), count));
        model.insert(0, bytes);
        break;
    case 4:
        // As a signed char this byte is -1, the value getChar() returns for an empty ring; it has
        // to come out as 255.
        ring.ungetChar('\xff');
        model.insert(0, 1, '\xff');
        break;
    case 5:
        ring.chop(count);
        model.resize(std::max(int(model.size()) - count, 0));
        break;
    case 6:
        ring.truncate(2 * count);
        model = model.substr(0, 2 * count);
        break;
    case 7:
        EXPECT_EQ(ring.skip(count), std::ssize(takeFront(model, count)));
        break;
    case 8:
        EXPECT_EQ(ring.read(count), bytesOf(takeFront(model, count)));
        break;
    default:
        EXPECT_EQ(ring.getChar(), model.empty() ? -1 : uchar(takeFront(model, 1)[0]));
    }
}

TEST(RingBuffer, BehavesLikeAStringUnderRandomOperations)
{
    for (const int chunkSize : {1, 7, 64}) {
        std::mt19937 random(chunkSize);
        YRingBuffer ring(chunkSize);
        std::string model;
        for (int step = 0; step < 3000 && !HasFailure(); ++step) {
            // Every fifth step changes the ring while a copy of it exists. The copy must keep its
            // bytes even if both share chunks.
            const YRingBuffer copy = step % 5 == 0 ? ring : YRingBuffer(1);
            const YByteArray copied = copy.peek(INT_MAX);
            changeAtRandom(ring, model, random);

            EXPECT_EQ(copy.peek(INT_MAX), copied);
            EXPECT_EQ(ring.peek(INT_MAX), bytesOf(model));
            EXPECT_EQ(ring.size(), std::ssize(model));
            // A line feed that is not found gives npos, which becomes -1 as an int.
            EXPECT_EQ(ring.indexOf('\n'), int(model.find('\n')));
            const std::string_view block(ring.readPointer(), ring.nextDataBlockSize());
            EXPECT_TRUE(model.starts_with(block) && block.empty() == ring.isEmpty());
        }
    }
}

TEST(RingBuffer, GrowsAChunkOnlyWhileItIsLessThanHalfFull)
{
    // A first block of held plus reserved bytes shows that the chunk grew: 1000 and 5000 give
    // 6000. With 3000 held the chunk is too full, so the 2000 go into a second one and the first
    // stays at 3000.
    const struct {
        int held, reserved, firstBlock;
    } cases[] = {{1000, 2000, 3000}, {1000, 5000, 6000}, {3000, 2000, 3000}};
    for (const auto &[held, reserved, firstBlock] : cases) {
        YRingBuffer ring;
        ring.reserve(held);
        ring.reserve(reserved);
        EXPECT_EQ(ring.nextDataBlockSize(), firstBlock);
    }
}

TEST(RingBuffer, RefusesImpossibleSizes)
{
    YRingBuffer ring;
    append(ring, "abc");
    EXPECT_EQ(ring.reserve(-1), nullptr);
    EXPECT_EQ(ring.reserve(INT_MAX), nullptr);
    // Together with the 3 bytes held this is exactly INT_MAX, which is still too much.
    EXPECT_EQ(ring.reserve(INT_MAX - 3), nullptr);
    ring.free(-1);
    ring.chop(-1);
    EXPECT_EQ(ring.skip(-1), 0);
    EXPECT_TRUE(ring.peek(0).isNull());
    EXPECT_EQ(ring.readAll(), "abc");
}

TEST(RingBuffer, ClosesOnlyALineThatHasItsLineFeed)
{
    YRingBuffer ring(2);
    append(ring, "ab");
    append(ring, "c\nxyz");
    char line[] = "#######";
    EXPECT_EQ(ring.readLine(line, 0), -1);
    // The line has its line feed further on, so one of the two bytes is kept for the terminating
    // zero.
    EXPECT_EQ(ring.readLine(line, 2), 1);
    EXPECT_STREQ(line, "a");
    EXPECT_EQ(ring.readLine(line, sizeof line), 3);
    EXPECT_STREQ(line, "bc\n");
    // No line feed is left in "xyz", so both bytes are filled and no zero is written. The "\n"
    // after them remains from the line before.
    EXPECT_EQ(ring.readLine(line, 2), 2);
    EXPECT_STREQ(line, "xy\n");
}

} // namespace
} // namespace Tovrane::test
