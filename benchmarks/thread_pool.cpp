#include "benchmark.h"

#include <tovrane/concurrent/thread_pool.h>
#include <tovrane/core/semaphore.h>

#include <atomic>

#include <windows.h>

namespace Tovrane::bench {
namespace {

/// A task of `steps` multiplications that is run many times, and says when the last run has ended.
class Batch : public YRunnable {
public:
    Batch(int runs, int steps) : m_runs(runs), m_steps(steps) { setAutoDeleteEnabled(false); }

    template <typename Submit>
    void runAll(Submit submit)
    {
        m_left = m_runs;
        for (int i = 0; i < m_runs; ++i)
            submit();
        m_done.acquire();
    }

    void run() override
    {
        uint state = 1;
        for (int i = 0; i < m_steps; ++i)
            state = state * state + 12345;
        keep(state);
        if (--m_left == 0)
            m_done.release();
    }

private:
    const int m_runs;
    const int m_steps;
    std::atomic<int> m_left;
    YSemaphore m_done;
};

void CALLBACK runBatch(PTP_CALLBACK_INSTANCE, void *batch, PTP_WORK)
{
    static_cast<Batch *>(batch)->run();
}

const Row tinyTasks("pool: 20,000 tiny tasks / SubmitThreadpoolWork", 1.5, [] {
    Batch batch(20'000, 1);
    YThreadPool pool;
    const PTP_WORK work = CreateThreadpoolWork(runBatch, &batch, nullptr);
    const Timing timing = compare([&] { batch.runAll([&] { pool.start(&batch); }); },
                                  [&] { batch.runAll([&] { SubmitThreadpoolWork(work); }); });
    WaitForThreadpoolWorkCallbacks(work, FALSE);
    CloseThreadpoolWork(work);
    return timing;
});

const Row scaling("pool: CPU-bound tasks, 4 threads / 1", 0.35, [] {
    Batch batch(64, 2'000'000);
    YThreadPool four, one;
    four.setMaxThreadCount(4);
    one.setMaxThreadCount(1);
    return compare([&] { batch.runAll([&] { four.start(&batch); }); },
                   [&] { batch.runAll([&] { one.start(&batch); }); });
});

} // namespace
} // namespace Tovrane::bench
