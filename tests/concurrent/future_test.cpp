/*
 * Tests the result store, the future and its watcher, with pool threads where a wait is involved.
 * Copies of a YFutureInterfaceBase share one state, so a test can keep one and give another to a
 * Task or a Watcher. Watcher turns signals into words of a log, and they arrive only when deliver
 * sends the posted events, which makes their order repeatable. Tests that need a full pool get it
 * from a Blockade, behind which started tasks queue.
 */
#include "concurrent/task.h"
#include "support/application.h"

#include <tovrane/concurrent/future_watcher.h>
#include <tovrane/core/mutex.h>
#include <tovrane/object/thread.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

namespace Tovrane::test {
namespace {

using YxConcurrent::ResultStoreBase;

std::vector<int> valuesOf(const ResultStoreBase &store)
{
    std::vector<int> values;
    for (auto result = store.begin(); result != store.end(); ++result) {
        EXPECT_EQ(result.resultIndex(), std::ssize(values));
        EXPECT_TRUE(result == store.resultAt(result.resultIndex()));
        values.push_back(static_cast<const int *>(result.item().result)[result.vectorIndex()]);
    }
    EXPECT_EQ(store.count(), std::ssize(values));
    EXPECT_FALSE(store.contains(store.count()) || store.contains(-1));
    return values;
}

TEST(ResultStore, OrdersBatchesHoweverTheyArrive)
{
    struct Batch {
        int index, kept, total;
    };
    int numbers[200];
    std::iota(numbers, std::end(numbers), 0);
    std::mt19937 random;

    for (int round = 0; round < 200; ++round) {
        ResultStoreBase store;
        store.setFilterMode(round % 2);
        std::vector<Batch> batches;
        std::vector<int> expected;
        // A batch of total 0 leaves index where it is, so the next batch starts at the same index
        // and the two can arrive in either order.
        for (int index = 0; index < 30; index += batches.back().total) {
            const int total = random() % 5;
            // Under the filter a batch may keep fewer values than it covers. With total 4 and kept
            // 1 at index 8, expected gains only 8, and the next batch still starts at 12.
            const int kept = store.filterMode() ? random() % (total + 1) : total;
            batches.push_back({index, kept, total});
            expected.insert(expected.end(), numbers + index, numbers + index + kept);
        }
        std::ranges::shuffle(batches, random);
        for (const auto &[index, kept, total] : batches) {
            if (total == 1)
                store.addResult(index, kept ? numbers + index : nullptr);
            else
                store.addResults(index, numbers + index, kept, total);
        }

        // NextIndex appends behind all that came before. Only 2 of the 5 covered values are kept,
        // and 150 must follow them without a gap in either mode.
        store.addResults(ResultStoreBase::NextIndex, numbers + 100, 2, 5);
        store.addResult(ResultStoreBase::NextIndex, numbers + 150);
        expected.insert(expected.end(), {100, 101, 150});
        ASSERT_EQ(valuesOf(store), expected) << round;
    }
}

void reportResult(YFutureInterfaceBase &future)
{
    // Static, so the pointer given to the store stays valid however long the future lives.
    static const int value = 0;
    const YMutexLocker locker(future.mutex());
    const int index = future.resultStoreBase().addResult(ResultStoreBase::NextIndex, &value);
    future.reportResultsReady(index, index + 1);
}

TEST(Future, WaitsForWhatAProducerReports)
{
    YFutureInterfaceBase future;
    // Must return at once: nothing has started, and no producer exists yet to end the wait.
    future.waitForFinished();
    future.reportStarted();
    YSemaphore proceed;
    YThreadPool pool;
    pool.start(new Task([&proceed, copy = future]() mutable {
        reportResult(copy);
        reportResult(copy);
        proceed.acquire();
        copy.reportFinished();
    }));

    EXPECT_TRUE(future.waitForNextResult());
    future.waitForResult(1);
    EXPECT_EQ(future.resultCount(), 2);
    EXPECT_TRUE(future.isRunning() && !future.referenceCountIsOne());
    proceed.release();
    // Result 5 never comes, so it is the end of the producer that must end this wait.
    future.waitForResult(5);
    EXPECT_TRUE(future.isFinished() && !future.isRunning());
    EXPECT_EQ(future.progressValue(), 2);
    // The task holds the second reference until the pool has deleted it, so the count is sure to
    // be one only after this wait.
    pool.waitForDone();
    EXPECT_TRUE(future.referenceCountIsOne());
}

TEST(Future, HandsTheProducersFirstExceptionToEveryCopy)
{
    YFutureInterfaceBase future;
    future.reportStarted();
    YThreadPool pool;
    pool.start(new Task([copy = future]() mutable {
        {
            const YMutexLocker locker(copy.mutex());
            auto &store = copy.exceptionStore();
            store.setException(std::make_exception_ptr(std::range_error("first")));
            store.setException(std::make_exception_ptr(std::logic_error("second")));
        }
        copy.reportFinished();
    }));
    future.waitForFinished();

    YFutureInterfaceBase copy = future;
    const YMutexLocker locker(copy.mutex());
    auto &store = copy.exceptionStore();
    ASSERT_TRUE(store.hasException());
    EXPECT_THROW(store.throwPossibleException(), std::range_error);
    EXPECT_NO_THROW(YFutureInterfaceBase().exceptionStore().throwPossibleException());
}

TEST(Future, AWaiterRunsTheTaskThatAFullPoolCannot)
{
    // The pool's one thread is taken, so the started task stays queued and waitForFinished can
    // only return if it runs the task on this thread.
    const Blockade blockade(*YThreadPool::globalInstance());
    YFutureInterfaceBase future;
    bool deleted = false;
    auto *task = new Task([&] { future.reportFinished(); }, [&] { deleted = true; });
    future.setRunnable(task);
    future.reportStarted();
    YThreadPool::globalInstance()->start(task);
    future.waitForFinished();
    EXPECT_TRUE(deleted);
}

TEST(Future, APausedProducerLendsItsPlaceInThePool)
{
    YThreadPool &pool = *YThreadPool::globalInstance();
    YFutureInterfaceBase future;
    future.setPaused(true);
    {
        const Blockade blockade(pool);
        pool.start(new Task([&] { future.waitForResume(); }));
        // Runs only if the task waiting for the resume gives up its place, since the limit is
        // still 1 while the Blockade's destructor waits for both.
        pool.start(new Task([&] { future.togglePaused(); }));
    }
    EXPECT_FALSE(future.isPaused());
    EXPECT_EQ(pool.activeThreadCount(), 0);
}

/// Writes down the signals that it emits.
class Watcher : public YFutureWatcherBase {
    Y_META_OBJECT

public:
    explicit Watcher(const YFutureInterfaceBase &future) : m_future(future)
    {
        // Connected before connectOutputInterface, so that the replay of what the future has
        // already been through finds its slots.
        connect(this, SIGNAL(started()), SLOT(onStarted()));
        connect(this, SIGNAL(finished()), SLOT(onFinished()));
        connect(this, SIGNAL(canceled()), SLOT(onCanceled()));
        connect(this, SIGNAL(paused()), SLOT(onPaused()));
        connect(this, SIGNAL(resumed()), SLOT(onResumed()));
        connect(this, SIGNAL(resultReadyAt(int)), SLOT(onResult(int)));
        connectOutputInterface();
    }
    // Done here, since m_future and the watchedFuture overrides are gone once the base destructor
    // runs.
    ~Watcher() override { disconnectOutputInterface(); }

    void switchTo(const YFutureInterfaceBase &future)
    {
        // m_future must still be the old future here, or the watcher would stay connected to it.
        disconnectOutputInterface(true);
        m_future = future;
        connectOutputInterface();
    }

    /// Delivers the posted events and returns the signals that came of them.
    std::string deliver()
    {
        YCoreApplication::sendPostedEvents();
        return std::exchange(m_log, {});
    }

private:
    Y_SLOT void onStarted() { m_log += "started "; }
    Y_SLOT void onFinished() { m_log += "finished "; }
    Y_SLOT void onCanceled() { m_log += "canceled "; }
    Y_SLOT void onPaused() { m_log += "paused "; }
    Y_SLOT void onResumed() { m_log += "resumed "; }
    Y_SLOT void onResult(int index) { m_log += std::to_string(index) + ' '; }
    Y_SLOT void onProgress(int value) { m_log += std::to_string(value) + "% "; }
    Y_SLOT void onText(const YString &text) { m_log += text.toLatin1().append(' ').constData(); }

    YFutureInterfaceBase &watchedFuture() override { return m_future; }
    const YFutureInterfaceBase &watchedFuture() const override { return m_future; }

    YFutureInterfaceBase m_future;
    std::string m_log;
};

struct FutureWatcher : testing::Test {
    FutureWatcher() { future.reportStarted(); }

    Application application;
    YFutureInterfaceBase future;
    Watcher watcher{future};
};

TEST_F(FutureWatcher, HearsEachChangeOnceAndALateOneHearsThemAll)
{
    reportResult(future);
    future.reportFinished();
    future.reportFinished();
    future.reportStarted();
    // The watcher's own state follows the signals it has delivered, not the future.
    EXPECT_FALSE(watcher.isFinished());
    EXPECT_EQ(watcher.deliver(), "started 0 finished ");
    EXPECT_TRUE(watcher.isFinished());
    EXPECT_EQ(Watcher(future).deliver(), "started 0 finished ");
}

TEST_F(FutureWatcher, HoldsSignalsBackUntilTheResume)
{
    watcher.deliver();
    watcher.pause();
    reportResult(future);
    EXPECT_EQ(watcher.deliver(), "");
    watcher.resume();
    // The pause signal was itself held back, so it comes after the resume.
    EXPECT_EQ(watcher.deliver(), "resumed paused 0 ");
}

TEST_F(FutureWatcher, CancelingAPausedFutureDeliversItsEnd)
{
    watcher.pause();
    reportResult(future);
    future.reportFinished();
    EXPECT_EQ(watcher.deliver(), "");
    watcher.cancel();
    // Canceling lets the held start and finish through, but the result and the pause are no longer
    // told.
    EXPECT_EQ(watcher.deliver(), "started finished canceled ");
}

TEST_F(FutureWatcher, SwitchingDropsWhatTheOldFutureSaid)
{
    watcher.pause();
    watcher.deliver();
    reportResult(future);
    // Drops both the signals held back by the pause and the result that was reported after the
    // last delivery.
    watcher.switchTo(YFutureInterfaceBase());
    watcher.resume();
    EXPECT_EQ(watcher.deliver(), "resumed ");
}

TEST_F(FutureWatcher, ThrottlesAProducerThatRunsAhead)
{
    watcher.setPendingResultsLimit(2);
    // The limit must be passed, not just reached: two pending results are allowed and the third is
    // one too many.
    for (const bool throttled : {false, false, true}) {
        reportResult(future);
        EXPECT_EQ(future.isThrottled(), throttled);
    }
    watcher.deliver();
    EXPECT_FALSE(future.isThrottled());
}

TEST_F(FutureWatcher, HearsTheFirstAndTheLastProgressButFewBetween)
{
    watcher.deliver();
    YObject::connect(&watcher, SIGNAL(progressValueChanged(int)), &watcher, SLOT(onProgress(int)));
    YObject::connect(&watcher, SIGNAL(progressTextChanged(YString)), &watcher,
                                      SLOT(onText(YString)));
    future.setProgressRange(0, 1000);
    for (int value = 1; value < 1000; ++value)
        future.setProgressValue(value);
    future.setProgressValueAndText(1000, "done");
    // Below the current 1000, so it is ignored: progress does not go back.
    future.setProgressValue(5);

    const std::string log = watcher.deliver();
    EXPECT_TRUE(log.starts_with("1% ") && log.ends_with("1000% done ")) << log;
    EXPECT_LT(std::ranges::count(log, '%'), 200);
    EXPECT_EQ(watcher.progressValue(), 1000);
}

} // namespace
} // namespace Tovrane::test

#include "future_test.meta.inc"
