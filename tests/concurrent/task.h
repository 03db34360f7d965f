#pragma once

#include <tovrane/concurrent/thread_pool.h>
#include <tovrane/core/semaphore.h>

#include <functional>

namespace Tovrane::test {

/// Runs `work`, and `onDelete` when it is deleted.
class Task : public YRunnable {
public:
    explicit Task(
        std::function<void()> work, std::function<void()> onDelete = [] {})
        : m_work(std::move(work)), m_onDelete(std::move(onDelete))
    {}
    ~Task() override { m_onDelete(); }

    void run() override { m_work(); }

private:
    std::function<void()> m_work;
    std::function<void()> m_onDelete;
};

/// Limits a pool to one thread and keeps that busy while it lives; then waits for the pool.
class Blockade {
public:
    explicit Blockade(YThreadPool &pool) : m_pool(pool), m_limit(pool.maxThreadCount())
    {
        pool.setMaxThreadCount(1);
        pool.start(new Task([this] { m_gate.acquire(); }));
    }

    ~Blockade()
    {
        m_gate.release();
        m_pool.waitForDone();
        m_pool.setMaxThreadCount(m_limit);
    }

private:
    YThreadPool &m_pool;
    int m_limit;
    YSemaphore m_gate;
};

} // namespace Tovrane::test
