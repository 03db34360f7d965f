#pragma once

#include <chrono>

namespace Tovrane::test {

/// Returns the processor time that the calling thread has taken so far, in the system's ticks of
/// about 10 ms. Unlike the time on the wall, it does not grow while other programs have the
/// processors, so a bound on the cost of a call holds on a machine that runs many tests at once.
std::chrono::nanoseconds processorTime();

} // namespace Tovrane::test
