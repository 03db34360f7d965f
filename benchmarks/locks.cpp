#include "benchmark.h"

#include <tovrane/core/mutex.h>

#include <windows.h>

namespace Tovrane::bench {
namespace {

const Row uncontended("mutex: uncontended / CRITICAL_SECTION", 1.2, [] {
    constexpr int rounds = 1'000'000;
    YMutex mutex;
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    const Timing timing = compare(
        [&] {
            for (int i = 0; i < rounds; ++i) {
                mutex.lock();
                mutex.unlock();
            }
        },
        [&] {
            for (int i = 0; i < rounds; ++i) {
                EnterCriticalSection(&section);
                LeaveCriticalSection(&section);
            }
        });
    DeleteCriticalSection(&section);
    return timing;
});

} // namespace
} // namespace Tovrane::bench
