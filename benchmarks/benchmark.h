#pragma once

// A row of the benchmark table runs the library and a peer in turn on the same work:
//
//     const Row copying("byte array: copy", 1.0, [] {
//         const YByteArray ours = ...;
//         const std::string peer = ...;
//         return compare([&] { keep(YByteArray(ours)); }, [&] { keep(std::string(peer)); });
//     });

#include <functional>

namespace Tovrane::bench {

/// Median times in seconds.
struct Timing {
    double ours;
    double peer;
};

/// Times several alternating runs of `ours` and `peer`, each of which should take milliseconds.
Timing compare(const std::function<void()> &ours, const std::function<void()> &peer);

/// Adds a row to the table. The row is a miss when ours / peer exceeds `target`.
struct Row {
    Row(const char *name, double target, Timing (*measure)());
};

/// Keeps the optimiser from dropping the work that made `value`.
template <typename T>
void keep(const T &value)
{
    asm volatile("" : : "r"(&value) : "memory");
}

} // namespace Tovrane::bench
