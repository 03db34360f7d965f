#pragma once

#include <thread>
#include <vector>

namespace Tovrane::test {

/// Runs `work(index)` on `count` threads that the library did not start, and waits for them.
template <typename Work>
void runOnThreads(int count, Work work)
{
    std::vector<std::thread> threads;
    for (int index = 0; index < count; ++index)
        threads.emplace_back([&work, index] { work(index); });
    for (std::thread &thread : threads)
        thread.join();
}

/// Returns what `ask` answers on another thread.
template <typename Ask>
auto onOtherThread(Ask ask)
{
    decltype(ask()) answer{};
    runOnThreads(1, [&](int) { answer = ask(); });
    return answer;
}

} // namespace Tovrane::test
