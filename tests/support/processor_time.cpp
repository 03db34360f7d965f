/*
 * Adds up the kernel and user time of the calling thread and converts it to nanoseconds; if the
 * system call fails, so does the test, and the result is zero.
 */
#include "support/processor_time.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace Tovrane::test {

std::chrono::nanoseconds processorTime()
{
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (!GetThreadTimes(GetCurrentThread(), &creation, &exit, &kernel, &user)) {
        ADD_FAILURE() << "GetThreadTimes failed with error " << GetLastError();
        return {};
    }
    const auto ticks = [](FILETIME time) {
        // Widened first, as a 32-bit value cannot be shifted by 32.
        return std::uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime;
    };
    constexpr std::int64_t nanosecondsPerTick = 100;
    return std::chrono::nanoseconds(std::int64_t(ticks(kernel) + ticks(user)) * nanosecondsPerTick);
}

} // namespace Tovrane::test
