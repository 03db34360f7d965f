/*
 * Tests the thread engine with a sum whose total shows lost or repeated work, and the block sizing
 * and its timing window on their own. Summation hands out numbers through an atomic counter, so
 * the result does not depend on how many threads join. The full pool that the engine tests need
 * comes from a Blockade.
 */
#include "concurrent/task.h"

#include <tovrane/concurrent/block_size_manager.h>
#include <tovrane/concurrent/thread_engine.h>

#include <gtest/gtest.h>

#include <atomic>

namespace Tovrane::test {
namespace {

using namespace YxConcurrent;

/// Adds the numbers from 1 to 1000, offering to step back after every seventh.
class Summation : public ThreadEngineBase {
public:
    static constexpr int total = 500'500;

    explicit Summation(YFutureInterfaceBase *future = nullptr) { m_future = future; }

    std::atomic<int> sum = 0;
    int sumAtFinish = 0;

private:
    ThreadFunctionResult threadFunction() override
    {
        // Taking a number by incrementing m_last gives it to one thread alone. The loop leaves
        // m_last above 1000, so a thread that comes later finishes at once.
        for (int number = ++m_last; number <= 1000; number = ++m_last) {
            sum += number;
            if (number % 7 == 0)
                return ThrottleThread;
        }
        return ThreadFinished;
    }
    void finish() override { sumAtFinish = sum; }
    void completeAsynchronously() override { YFutureInterfaceBase(*m_future).reportFinished(); }

    std::atomic<int> m_last = 0;
};

TEST(ThreadEngine, DoesAllTheWorkWithManyThreadsOrNone)
{
    Summation alone, helped, refused;
    alone.startSingleThreaded();
    helped.startBlocking();
    // Made only after the first two engines are done; refused finds no free thread and must sum
    // everything on the calling thread.
    const Blockade blockade(*YThreadPool::globalInstance());
    refused.startBlocking();
    for (const Summation *engine : {&alone, &helped, &refused})
        EXPECT_EQ(engine->sumAtFinish, Summation::total);
}

TEST(ThreadEngine, FinishesItsFutureOnAFullPoolAndWhenCanceledEarly)
{
    for (const bool canceled : {false, true}) {
        YFutureInterfaceBase future;
        Summation engine(&future);
        future.reportStarted();
        if (canceled)
            future.cancel();
        {
            const Blockade blockade(*YThreadPool::globalInstance());
            engine.startThread();
        }
        EXPECT_TRUE(future.isFinished());
        EXPECT_EQ(engine.sum, canceled ? 0 : Summation::total);
    }
}

TEST(BlockSize, DoublesUpToItsShareWhileTheWorkIsTrivial)
{
    // Each thread's share is 250 and a block stops at half of it, 125, so the last step goes from
    // 64 to 125 and not to 128.
    BlockSizeManager manager(250 * YThreadPool::globalInstance()->maxThreadCount());
    std::vector<int> sizes = {manager.blockSize()};
    while (!manager.blockSizeMaxed()) {
        manager.timeBeforeUser();
        manager.timeAfterUser();
        if (manager.blockSize() != sizes.back())
            sizes.push_back(manager.blockSize());
    }
    EXPECT_EQ(sizes, (std::vector{1, 2, 4, 8, 16, 32, 64, 125}));
}

TEST(BlockSize, TheWindowFollowsSamplesThatCrossItsValue)
{
    TimingWindow window(7);
    for (int sample = 1; sample <= 7; ++sample) {
        EXPECT_FALSE(window.isValid());
        window.addValue(sample);
    }
    EXPECT_TRUE(window.isValid());
    // The value is the fifth smallest of the seven, one above the middle. 100 pushes out the
    // oldest sample, 1, and the fifth of 2 to 7 and 100 is 6.
    EXPECT_EQ(window.value(), 5);
    window.addValue(100);
    EXPECT_EQ(window.value(), 6);
}

} // namespace
} // namespace Tovrane::test
