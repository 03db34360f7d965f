/*
 * Covers the small services that other code builds on: flags, number classification, rounding,
 * allocation sizes, raw memory, lazily made globals, the Windows version and the callback table.
 * Flags are checked at compile time, the rest at the borders where a result changes. The callback
 * functions near the end work as a group: they write to a log whose address travels in the
 * argument array.
 */
#include "support/threads.h"

#include <tovrane/core/flags.h>
#include <tovrane/core/global_static.h>
#include <tovrane/core/internal.h>
#include <tovrane/core/memory.h>
#include <tovrane/core/numeric.h>
#include <tovrane/core/sys_info.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <string>

#include <windows.h>

namespace Tovrane::test {
namespace {

enum Colour { NoColour = 0, Red = 1, Green = 2, Yellow = 3 };
using Colours = YFlags<Colour>;
Y_DECLARE_FLAG_OPERATORS(Colours)

static_assert((Red | Green).testFlag(Yellow) && !Colours(Red).testFlag(Yellow));
// A flag without bits counts as set only when the whole value is 0.
static_assert(Colours().testFlag(NoColour) && !Colours(Red).testFlag(NoColour));
static_assert(((Red | Green) & ~Red) == Green);
// Combining a flag with a plain integer must not give something that converts back to flags.
static_assert(!std::is_convertible_v<decltype(Red | 4), Colours>);

TEST(Numeric, ClassifiesByTheWholeFraction)
{
    // Only the lowest fraction bit is set, so the upper half equals that of infinity. A check of
    // the upper 32 bits alone would take this NaN for an infinity.
    const double lowNaN = std::bit_cast<double>(yuint64{0x7FF0000000000001});
    const float lowFloatNaN = std::bit_cast<float>(yuint32{0xFF800001});
    for (const double nan : {lowNaN, ySNaN(), yQNaN()})
        EXPECT_TRUE(yIsNaN(nan) && !yIsInf(nan) && !yIsFinite(nan));
    EXPECT_TRUE(yIsNaN(lowFloatNaN) && !yIsInf(lowFloatNaN));
    EXPECT_TRUE(yIsInf(-yInf()) && yIsInf(float(yInf())) && !yIsNaN(yInf()));
    EXPECT_TRUE(yIsFinite(DBL_MAX) && yIsFinite(-FLT_MAX));
    EXPECT_EQ(std::bit_cast<yuint64>(yQNaN()), 0xFFF8000000000000);
}

TEST(Numeric, RoundsHalvesUp)
{
    // Halves go up for negative numbers too, so -2.5 gives -2, while INT_MIN must come back
    // without overflow.
    const std::pair<double, int> cases[] = {{0.5, 1},   {2.5, 3},   {-0.5, 0},
                                            {-2.5, -2}, {-2.6, -3}, {INT_MIN, INT_MIN}};
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(yRound(value), rounded) << value;
}

TEST(Numeric, FuzzyComparisonIsRelative)
{
    EXPECT_TRUE(yFuzzyCompare(0, 0));
    EXPECT_TRUE(yFuzzyCompare(-1, -1 - 1e-13));
    EXPECT_FALSE(yFuzzyCompare(1, 1 + 1e-11));
    EXPECT_FALSE(yFuzzyCompare(0, 1e-300));
}

TEST(Numeric, SquareRootStepsExactlyAtEverySquare)
{
    // The root only changes at squares, so testing each square and the number before it covers
    // both sides of every step. 0xFFFF is the last root, since the square of 0x10000 needs 33
    // bits.
    for (uint root = 1; root <= 0xFFFF; ++root) {
        ASSERT_EQ(yx_int_sqrt(root * root), root);
        ASSERT_EQ(yx_int_sqrt(root * root - 1), root - 1);
    }
    EXPECT_EQ(yx_int_sqrt(UINT_MAX), 0xFFFFu);
}

TEST(Memory, GrowsInStepsAndThenByDoubling)
{
    const struct {
        // The room does not include the header: 44 + 20 is 64, and one byte more leads to 108 + 20
        // = 128. Sizes too large to double end at INT_MAX.
        int size, header, room;
    } cases[] = {{0, 0, 0},
                 {1, 0, 8},
                 {8, 0, 16},
                 {43, 20, 44},
                 {44, 20, 44},
                 {45, 20, 108},
                 {5000, 0, 8192},
                 {0x3fffffff, 0, INT_MAX},
                 {INT_MAX, 20, INT_MAX}};
    for (const auto &c : cases)
        EXPECT_EQ(yAllocMore(c.size, c.header), c.room) << c.size;
}

TEST(Memory, SizesNeverWrap)
{
    using YxPrivate::checkedSize;
    // INT_MAX / 2 * 2 is INT_MAX - 1, so one extra byte just fits and two do not.
    EXPECT_EQ(checkedSize(INT_MAX / 2, 2, 1), INT_MAX);
    EXPECT_FALSE(checkedSize(INT_MAX / 2, 2, 2));
    // The product is 2^64, which would wrap to 0 in 64 bits.
    EXPECT_FALSE(checkedSize(1LL << 32, 1LL << 32));
    // A negative count is refused even though -1 + 5 would be a plausible size.
    EXPECT_FALSE(checkedSize(-1, 1, 5));
}

TEST(Services, VersionRandomNumbersAndMemory)
{
    EXPECT_STREQ(yVersion(), YX_VERSION_STR);
    ysrand(7);
    const int first = yrand();
    ysrand(7);
    EXPECT_EQ(yrand(), first);

    char *block = static_cast<char *>(yMalloc(4));
    yMemSet(block, 'x', 4);
    block = static_cast<char *>(yRealloc(block, 8));
    yMemCopy(block + 4, "abcd", 4);
    // The length is given because the block has no terminator.
    EXPECT_EQ(std::string(block, 8), "xxxxabcd");
    yFree(block);
}

TEST(Memory, ReallocationKeepsTheBytesOfSmallAndLargeBlocks)
{
    // Large blocks that grow are moved by a path of their own.
    for (const std::size_t size : {100, 1 << 20}) {
        auto *block = static_cast<unsigned char *>(yMalloc(size));
        ASSERT_TRUE(block);
        for (std::size_t i = 0; i < size; ++i)
            block[i] = static_cast<unsigned char>(i * 7);
        // Grows once and then shrinks twice. Only bytes that were filled at the start and fit the
        // new size are compared.
        for (const std::size_t newSize : {size * 3, size * 2, size / 2}) {
            block = static_cast<unsigned char *>(yRealloc(block, newSize));
            ASSERT_TRUE(block);
            const std::size_t kept = std::min(size, newSize);
            for (std::size_t i = 0; i < kept; ++i)
                ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7)) << size << " " << i;
        }
        yFree(block);
    }
}

TEST(GlobalStatic, RacingThreadsEndUpWithOneObject)
{
    // Static because a local class cannot use the automatic variables of the function around it.
    static std::atomic<int> alive = 0;
    struct Slow {
        // The pause keeps the constructor running long enough for other threads to enter theirs.
        // Whoever loses must delete its object, which brings the count back to 1.
        Slow() { ++alive, Sleep(20); }
        ~Slow() { --alive; }
    };
    Slow *seen[8];
    runOnThreads(8, [&](int i) { seen[i] = yGlobalStatic([] { return new Slow; }); });
    for (const Slow *object : seen)
        EXPECT_EQ(object, seen[0]);
    EXPECT_EQ(alive, 1);
}

TEST(SysInfo, NamesTheFamilyThatWindowsReports)
{
    // GetVersion() sets the highest bit on the DOS-based systems.
    const bool dosBased = GetVersion() & 0x80000000;
    EXPECT_TRUE(YSysInfo::WindowsVersion & (dosBased ? YSysInfo::DosFamily : YSysInfo::NtFamily));
    EXPECT_FALSE(YSysInfo::WindowsVersion & YSysInfo::CeFamily);
    EXPECT_EQ(YSysInfo::WindowsVersion, YSysInfo::windowsVersion());
}

constexpr YInternal::Callback kind = YInternal::DisconnectCallback;

bool handleAndLeave(void **log)
{
    *static_cast<std::string *>(*log) += 'a';
    // Leaves the table while it is being walked. The result is true, since the function is still
    // registered, and also marks the event as handled.
    return YInternal::unregisterCallback(kind, handleAndLeave);
}

bool decline(void **log)
{
    *static_cast<std::string *>(*log) += 'b';
    return false;
}

TEST(Internal, CallsEveryCallbackEvenWhileTheTableChanges)
{
    std::string log;
    void *arguments[] = {&log};
    // The same function is registered twice on purpose and has to be called twice.
    for (const auto callback : {handleAndLeave, decline, decline})
        ASSERT_TRUE(YInternal::registerCallback(kind, callback));

    // The first round logs "abb": neither the removal nor the true result may stop the walk. The
    // second logs "bb", with nobody handling it.
    EXPECT_TRUE(YInternal::activateCallbacks(kind, arguments));
    EXPECT_FALSE(YInternal::activateCallbacks(kind, arguments));
    EXPECT_EQ(log, "abbbb");
    // One call removes both entries, so the next finds none.
    EXPECT_TRUE(YInternal::unregisterCallback(kind, decline));
    EXPECT_FALSE(YInternal::unregisterCallback(kind, decline));
    EXPECT_FALSE(YInternal::registerCallback(YInternal::CallbackCount, decline));
}

} // namespace
} // namespace Tovrane::test
