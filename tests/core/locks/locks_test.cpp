/*
 * Exercises the atomics, mutexes, read-write locks, wait conditions and semaphores with real
 * threads. Contention tests let several threads work on plain variables and then compare totals,
 * so a broken exclusion shows up as a lost update. Ordering tests avoid guessing by time where
 * they can: semaphores, flags or the state of the lock tell when another thread has got far
 * enough. Long timeouts of 30 seconds only turn a lost wake-up into a failure instead of a hang.
 */
#include "support/messages.h"
#include "support/threads.h"

#include <tovrane/core/atomic.h>
#include <tovrane/core/mutex.h>
#include <tovrane/core/private/mutex_pool.h>
#include <tovrane/core/read_write_lock.h>
#include <tovrane/core/semaphore.h>
#include <tovrane/core/wait_condition.h>

#include <windows.h>

namespace Tovrane::test {
namespace {

constexpr int threadCount = 8;

TEST(AtomicInt, LosesNoUpdate)
{
    YAtomicInt count = -1;
    // Counting up from -1 reaches 0, for which ref() returns false.
    EXPECT_FALSE(count.ref());
    runOnThreads(threadCount, [&](int) {
        for (int i = 0; i < 10'000; ++i) {
            // Each turn adds 2 and takes 1 away, so the total grows by exactly one, to 80,000 in
            // the end.
            count.fetchAndAddRelaxed(2);
            count.deref();
        }
    });
    EXPECT_FALSE(count.testAndSetOrdered(0, 1));
    EXPECT_EQ(count.fetchAndStoreOrdered(1), threadCount * 10'000);
    EXPECT_FALSE(count.deref());
}

TEST(Mutex, ExcludesUnderEveryWayOfLocking)
{
    for (const bool recursive : {false, true}) {
        YMutex mutex(recursive);
        int total = 0;
        runOnThreads(threadCount, [&](int index) {
            for (int i = 0; i < 300; ++i) {
                // Odd threads block, while even ones alternate between a timeout of 0 and of 1.
                if (index % 2)
                    mutex.lock();
                else
                    while (!mutex.tryLock(i % 2)) {
                    }
                // Reading and writing are separate steps with an occasional yield between them, so
                // a second thread inside would overwrite an update.
                const int seen = total;
                if (i % 16 == 0)
                    Sleep(0);
                total = seen + 1;
                mutex.unlock();
            }
        });
        EXPECT_EQ(total, threadCount * 300);
        EXPECT_FALSE(mutex.locked());
    }
}

TEST(Mutex, IsFreeAfterATimedAttemptRacedWithTheUnlock)
{
    YMutex mutex;
    for (int round = 0; round < 300; ++round) {
        mutex.lock();
        YAtomicInt started;
        std::thread attempt([&] {
            started = 1;
            if (mutex.tryLock(0))
                mutex.unlock();
        });
        // Waits for the thread to run, so that its attempt and the unlock below happen close
        // together.
        while (!started)
            Sleep(0);
        mutex.unlock();
        attempt.join();
        ASSERT_FALSE(mutex.locked());
    }
}

TEST(Mutex, RecursiveOneIsReleasedByTheLastUnlock)
{
    YMutex mutex(YMutex::Recursive);
    YMutexLocker outer(&mutex);
    {
        const YMutexLocker inner(&mutex);
    }
    // The owner could lock a recursive mutex again, so to its own thread it does not appear
    // locked. Other threads must still be kept out, as the inner locker has released one level
    // only.
    EXPECT_FALSE(mutex.locked());
    EXPECT_FALSE(onOtherThread([&] { return mutex.tryLock(10); }));
    outer.unlock();
    // The locker knows that it has already let go, so a second call does nothing.
    outer.unlock();
    EXPECT_FALSE(onOtherThread([&] { return mutex.locked(); }));
    outer.relock();
    EXPECT_TRUE(onOtherThread([&] { return outer.mutex()->locked(); }));
}

/// Returns once a writer holds `lock` or waits for it.
void awaitWriter(YReadWriteLock &lock)
{
    while (lock.tryLockForRead(0)) {
        lock.unlock();
        Sleep(1);
    }
}

TEST(ReadWriteLock, ReadersNeverSeeAWriteInProgress)
{
    YReadWriteLock lock;
    int first = 0, second = 0;
    runOnThreads(threadCount, [&](int index) {
        for (int i = 0; i < 100; ++i) {
            if (index % 4 == 0) {
                const YWriteLocker writing(&lock);
                // The two counters differ only while a writer is between these steps, which is
                // what a reader would notice.
                ++first, Sleep(0), ++second;
            } else {
                const YReadLocker reading(&lock);
                EXPECT_EQ(first, second);
            }
        }
    });
    EXPECT_EQ(second, 200);
}

TEST(ReadWriteLock, WaitingWriterHoldsBackOnlyNewReadersThatWait)
{
    YReadWriteLock lock(YReadWriteLock::Recursive);
    lock.lockForRead();
    // The writer locks twice and must release both levels before the lock is free again.
    std::thread writer([&] { const YWriteLocker once(&lock), twice(&lock); });
    // Another thread has to do the probing: this one already holds a read lock on a recursive lock
    // and would be let in every time.
    runOnThreads(1, [&](int) {
        awaitWriter(lock);
        // Without a timeout the attempt does not wait, so a queued writer does not hold it back.
        EXPECT_TRUE(lock.tryLockForRead());
        lock.unlock();
    });
    // A thread that already reads is admitted past the waiting writer; otherwise the two would
    // wait for each other.
    EXPECT_TRUE(lock.tryLockForRead(0));
    lock.unlock();
    lock.unlock();
    writer.join();
    EXPECT_TRUE(lock.tryLockForWrite());
    lock.unlock();
}

TEST(ReadWriteLock, WriterThatGivesUpReleasesTheReadersBehindIt)
{
    YReadWriteLock lock;
    const YReadLocker held(&lock);
    YAtomicInt readerIsThrough;
    std::thread writer([&] {
        while (!readerIsThrough) {
            EXPECT_FALSE(lock.tryLockForWrite(100));
            // Leaves a gap without any waiting writer, in which the reader can get in.
            Sleep(100);
        }
    });
    awaitWriter(lock);
    // The lock is not recursive, so this thread queues behind the writer like a newcomer. It can
    // only get through once the writer's attempt ends and wakes it.
    EXPECT_TRUE(lock.tryLockForRead(30'000));
    lock.unlock();
    readerIsThrough = 1;
    writer.join();
}

/// Threads that wait on one condition, each started only when the one before is in the queue.
struct Waiters {
    // Joins before the members are destroyed, since the threads use them. Each waiter must
    // therefore have been woken or timed out by then.
    ~Waiters()
    {
        for (std::thread &thread : threads)
            thread.join();
    }

    /// Returns with the mutex held.
    void add(char name, int priority = THREAD_PRIORITY_NORMAL, ulong timeout = ULONG_MAX)
    {
        threads.emplace_back([=, this] {
            SetThreadPriority(GetCurrentThread(), priority);
            const YMutexLocker locker(&mutex);
            // Signalled while the mutex is held, and the mutex is first let go inside wait(). Once
            // add() gets the mutex, this thread is in the queue.
            arrived.release();
            if (condition.wait(&mutex, timeout)) {
                // The mutex has been retaken here and guards the string. A waiter that timed out
                // leaves no trace.
                woken += name;
                left.release();
            }
        });
        arrived.acquire();
        mutex.lock();
    }

    YMutex mutex;
    YWaitCondition condition;
    YSemaphore arrived, left;
    std::string woken;
    std::vector<std::thread> threads;
};

TEST(WaitCondition, WakesByPriorityAndThenByArrival)
{
    Waiters waiters;
    // Nobody is waiting yet, so this wake must be lost and not be saved for the first waiter.
    waiters.condition.wakeOne();
    for (const char name : {'a', 'b', 'U', 'c'}) {
        waiters.add(name, name == 'U' ? THREAD_PRIORITY_HIGHEST : THREAD_PRIORITY_NORMAL);
        waiters.mutex.unlock();
    }
    for (int i = 0; i < 4; ++i) {
        waiters.condition.wakeOne();
        // Waits until the woken thread has written its name, so the string shows the order of the
        // wakes.
        waiters.left.acquire();
    }
    EXPECT_EQ(waiters.woken, "Uabc");
}

TEST(WaitCondition, PassesALateWakeToAWaiterThatIsStillAsleep)
{
    Waiters waiters;
    for (const char name : {'a', 'b'}) {
        waiters.add(name);
        waiters.mutex.unlock();
    }
    // This one times out at the head of the queue, and cannot leave while the mutex is held.
    waiters.add('T', THREAD_PRIORITY_HIGHEST, 50);
    Sleep(200);
    // Were one of the two wakes spent on the waiter that has timed out, 'a' or 'b' would sleep on
    // and the count of 2 would not be reached.
    waiters.condition.wakeOne();
    waiters.condition.wakeOne();
    waiters.mutex.unlock();
    EXPECT_TRUE(waiters.left.tryAcquire(2, 30'000));
    // Frees waiters that are still asleep after a failure, so that they can be joined.
    waiters.condition.wakeAll();
}

TEST(WaitCondition, RetakesAReadWriteLockInTheSameMode)
{
    YWaitCondition condition;
    YReadWriteLock lock;
    // A lock that nobody holds cannot be released for waiting, so the call returns at once.
    EXPECT_FALSE(condition.wait(&lock));
    const YWriteLocker writing(&lock);
    std::thread waker([&] {
        // Succeeds only after wait() has released the write lock, so the wake cannot come too
        // early.
        const YReadLocker reading(&lock);
        condition.wakeAll();
    });
    EXPECT_TRUE(condition.wait(&lock));
    waker.join();
    // Even a reader is refused, which shows that the lock is held for writing again.
    EXPECT_FALSE(lock.tryLockForRead());
}

TEST(WaitCondition, RefusesRecursiveLocks)
{
    MessageCatcher catcher;
    YWaitCondition condition;
    YMutex mutex(YMutex::Recursive);
    YReadWriteLock lock(YReadWriteLock::Recursive);
    // Recursive mode alone is no obstacle for this lock; the second write level is.
    const YWriteLocker once(&lock), twice(&lock);
    EXPECT_FALSE(condition.wait(&mutex));
    EXPECT_FALSE(condition.wait(&lock));
    EXPECT_EQ(
        catcher.take(),
        (Messages{"YWaitCondition::wait: Cannot wait on recursive mutexes",
                  "YWaitCondition: cannot wait on YReadWriteLocks with recursive lockForWrite()"}));
}

TEST(Semaphore, TakesAllOrNothing)
{
    YSemaphore semaphore(2);
    EXPECT_FALSE(semaphore.tryAcquire(3));
    EXPECT_FALSE(semaphore.tryAcquire(3, 10));
    EXPECT_EQ(semaphore.available(), 2);
    runOnThreads(threadCount, [&](int index) {
        // Thread 0 needs 9: the 2 that are there and one from each of the other seven threads.
        // Nothing is left over.
        index ? semaphore.release() : semaphore.acquire(threadCount + 1);
    });
    EXPECT_EQ(semaphore.available(), 0);
}

TEST(MutexPool, GivesAllThreadsTheSameMutexForASlot)
{
    YMutexPool pool(false, 3);
    const yint32 words[4] = {};
    YMutex *seen[threadCount];
    runOnThreads(threadCount, [&](int index) { seen[index] = pool.get(words); });
    // words + 3 is 12 bytes further on, a multiple of the 3 slots, so it shares the slot. The
    // distance of 4 bytes to words + 1 is no multiple and leads to another.
    for (const YMutex *mutex : seen)
        EXPECT_EQ(mutex, pool.get(words + 3));
    EXPECT_NE(pool.get(words), pool.get(words + 1));

    const YMutexLocker global(YMutexPool::globalInstanceGet(words));
    EXPECT_FALSE(global.mutex()->locked()) << "The global pool is recursive";
}

} // namespace
} // namespace Tovrane::test
