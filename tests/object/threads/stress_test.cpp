/*
 * Puts queued and blocking calls between threads under load and counts what goes wrong. In the
 * first test each worker numbers its calls per target, and the target's sink compares the numbers
 * with those it expects, so a lost, doubled or reordered call shows as a fault. The second test
 * posts numbered events to an object whose parent keeps moving between two threads, and compares
 * the order of arrival.
 */
#include "support/events.h"
#include "support/messages.h"

#include <tovrane/core/semaphore.h>

#include <array>
#include <atomic>
#include <deque>
#include <random>

namespace Tovrane::test {
namespace {

constexpr int threadCount = 8;
constexpr int rounds = 150;

class Emitter : public YObject {
    Y_META_OBJECT

public:
    Y_SIGNAL void sent(int thread, int number, const YString &text);
};

/// Checks that the calls of each thread arrive in its own thread, complete and in order.
class Sink : public YObject {
    Y_META_OBJECT

public:
    Y_SLOT void take(int from, int number, const YString &text)
    {
        if (number != next[from] || text.toInt() != number || thread() != YThread::currentThread())
            ++faults;
        // Following the number that arrived makes one lost call count as one fault, not as a fault
        // for each later call.
        next[from] = number + 1;
    }

    // Atomic, because a blocking sender reads its own entry from its own thread.
    std::array<std::atomic<int>, threadCount> next{};
    std::atomic<int> faults = 0;
};

/// One of the threads. Each sends to the sinks of the others while it serves its own.
class Worker : public Thread {
public:
    Worker(int index, std::deque<Worker> &all, YSemaphore &done) : m_index(index), m_all(all)
    {
        sink.moveToThread(this);
        beacon.moveToThread(this);
        work = [this, &done] {
            for (int round = 0; round < rounds; ++round)
                playRound();
            // The rounds are over but the loop goes on, so that slower threads can still deliver
            // and their blocking calls return.
            done.release();
            exec();
        };
    }

    Sink sink;
    /// Emits to short-lived objects of all threads.
    Emitter beacon;
    std::array<int, threadCount> sentTo{};

private:
    int pick(int count) { return int(m_random() % count); }

    void playRound()
    {
        const int target = pick(threadCount);
        Sink &targetSink = m_all[target].sink;
        // Blocking only on higher indexes keeps the threads from waiting in a circle.
        const bool blocks = target > m_index && pick(4) == 0;

        // Dies at the end of the round, perhaps with calls still queued; those must arrive all the
        // same.
        Emitter emitter;
        connect(&emitter, SIGNAL(sent(int, int, YString)), &targetSink,
                                 SLOT(take(int, int, YString)),
                                      blocks ? Yx::BlockingQueuedConnection : Yx::QueuedConnection);
        Slot passer;
        passer.listenTo(&m_all[target].beacon, SIGNAL(sent(int, int, YString)),
                                                      Yx::QueuedConnection);

        for (int calls = 1 + pick(10); calls > 0; --calls) {
            const int number = sentTo[target]++;
            emitter.sent(m_index, number, YString::number(number));
            // A blocking call returns after its slot has run, so the sink must already expect the
            // next number.
            if (blocks && targetSink.next[m_index] != number + 1)
                ++targetSink.faults;
            beacon.sent(m_index, number, "passing");
        }
        if (pick(2) == 0) {
            EXPECT_TRUE(emitter.disconnect(&targetSink));
            // If this call arrived, its -1 would match no expected number and count as a fault.
            emitter.sent(m_index, -1, "unheard");
        }
        YCoreApplication::processEvents();
    }

    const int m_index;
    std::deque<Worker> &m_all;
    // The offset matters: this generator turns a seed of 0 into 1, so workers 0 and 1 would draw
    // the same numbers.
    std::minstd_rand m_random{uint(m_index + 1)};
};

TEST(Stress, EveryQueuedCallArrivesOnceAndInOrder)
{
    const MessageCatcher catcher;
    const Application application;
    YSemaphore done;
    // A deque keeps its elements in place as it grows, which the workers need: they capture their
    // own address. All are built before the first one starts, since they reach into each other.
    std::deque<Worker> workers;
    for (int index = 0; index < threadCount; ++index)
        workers.emplace_back(index, workers, done);
    for (Worker &worker : workers)
        worker.start();
    done.acquire(threadCount);

    for (int target = 0; target < threadCount; ++target) {
        Worker &worker = workers[target];
        // This call queues behind all others.
        runInThreadOf(&worker.sink, [&] { worker.quit(); });
        worker.wait();
        EXPECT_EQ(worker.sink.faults, 0);
        for (int from = 0; from < threadCount; ++from)
            EXPECT_EQ(worker.sink.next[from], workers[from].sentTo[target]);
    }
}

TEST(Stress, PostsFollowAnObjectThatKeepsChangingThread)
{
    constexpr int count = 2000;
    const Application application;
    std::array<Thread, 2> homes;
    Receiver nomad;
    YSemaphore done;
    // In homes[0] the comparison gives 1, so the move goes to homes[1]; in homes[1] it gives 0 and
    // leads back.
    Slot mover([&] { mover.moveToThread(&homes[YThread::currentThread() == &homes[0]]); });
    nomad.setParent(&mover);
    nomad.onEvent = [&](YEvent *event) {
        EXPECT_EQ(nomad.thread(), YThread::currentThread());
        if (event->type() == YEvent::FirstUserType + count)
            done.release();
    };
    mover.moveToThread(&homes[0]);
    for (Thread &home : homes)
        home.start();

    std::vector<int> posted;
    for (int i = 1; i <= count; ++i) {
        if (i % 20 == 1)
            YMetaObject::invokeMethod(&mover, "call", Yx::QueuedConnection);
        posted.push_back(YEvent::FirstUserType + i);
        YCoreApplication::postEvent(&nomad, new YCustomEvent(posted.back()));
    }
    done.acquire();
    for (Thread &home : homes) {
        home.quit();
        home.wait();
    }
    // The mover is destroyed before the nomad and would delete it as its child, although it lives
    // on the stack.
    nomad.setParent(nullptr);

    std::erase(nomad.types, YEvent::ThreadChange);
    EXPECT_EQ(nomad.types, posted);
}

} // namespace
} // namespace Tovrane::test

#include "stress_test.meta.inc"
