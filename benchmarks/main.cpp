// Prints the benchmark table, or the rows whose name matches the regular expression given.

#include "benchmark.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <string>

namespace Tovrane::bench {
namespace {

struct Measurement {
    double target;
    Timing (*measure)();
};

std::map<std::string, Measurement> &rows()
{
    static std::map<std::string, Measurement> byName;
    return byName;
}

double secondsFor(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printTable(const std::regex &filter)
{
    std::printf("%-52s %10s %10s %7s %7s\n", "name", "ours", "peer", "ratio", "target");
    for (const auto &[name, row] : rows()) {
        if (!std::regex_search(name, filter))
            continue;
        const auto [ours, peer] = row.measure();
        std::printf("%-52s %7.2f ms %7.2f ms %7.2f %7.2f%s\n", name.c_str(), ours * 1000,
                    peer * 1000, ours / peer, row.target, ours / peer > row.target ? "  MISS" : "");
        std::fflush(stdout);
    }
}

} // namespace

Timing compare(const std::function<void()> &ours, const std::function<void()> &peer)
{
    constexpr int runs = 9;
    std::array<double, runs> ourTimes, peerTimes;
    for (int run = 0; run < runs; ++run) {
        ourTimes[run] = secondsFor(ours);
        peerTimes[run] = secondsFor(peer);
    }
    std::ranges::sort(ourTimes);
    std::ranges::sort(peerTimes);
    return {ourTimes[runs / 2], peerTimes[runs / 2]};
}

Row::Row(const char *name, double target, Timing (*measure)())
{
    rows()[name] = {target, measure};
}

} // namespace Tovrane::bench

int main(int argc, char **argv)
{
    Tovrane::bench::printTable(std::regex(argc > 1 ? argv[1] : "", std::regex::icase));
}
