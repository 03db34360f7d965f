/*
 * Feeds a reader with damaged copies of a sample. forEachMutation() makes one to four edits to a
 * fresh copy through damage(), hands it over in GuardedBytes and stops at the first failure. At
 * the end it compares the peak memory with that at the start.
 */
#include "support/mutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include <windows.h>

#include <psapi.h>

namespace Tovrane::test {
namespace {

using namespace std::string_view_literals;

// Makes one random edit in place. `bytes` must not be empty, as its size is a divisor here;
// Truncate at 0 can leave it empty, so the caller checks before each edit.
void damage(std::string &bytes, std::mt19937 &random)
{
    enum Damage { FlipBit, ReplaceByte, WriteExtreme, RemoveRun, RepeatRun, Truncate, DamageCount };
    // The suffix sv keeps the zero bytes, at which a plain literal would end.
    static constexpr std::string_view extremes[] = {
        "\0\0\0\0"sv,       "\xff\xff\xff\xff", "\x7f\xff\xff\xff",
        "\xff\xff\xff\x7f", "\x80\0\0\0"sv,     "\x3f\xff\xff\xfe",
    };
    const std::size_t at = random() % bytes.size();
    const std::size_t run = 1 + random() % 16;
    const auto choice = random();

    switch (random() % DamageCount) {
    case FlipBit:
        bytes[at] ^= char(1 << choice % 8);
        break;
    case ReplaceByte:
        bytes[at] = char(choice);
        break;
    case WriteExtreme:
        // Near the end fewer than four bytes are replaced, so the text grows: by three at the last
        // byte.
        bytes.replace(at, extremes[0].size(), extremes[choice % std::size(extremes)]);
        break;
    case RemoveRun:
        bytes.erase(at, run);
        break;
    case RepeatRun:
        bytes.insert(choice % bytes.size(), bytes.substr(at, run));
        break;
    case Truncate:
        bytes.resize(at);
        break;
    }
}

} // namespace

std::size_t peakMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

GuardedBytes::GuardedBytes(std::string_view bytes)
{
    constexpr std::size_t pageSize = 4096;
    // Whole pages, and at least one: 100 bytes get 4096 and start at 3996, while 4096 bytes get
    // 8192.
    const std::size_t usable = (bytes.size() / pageSize + 1) * pageSize;
    m_pages =
        static_cast<char *>(VirtualAlloc(nullptr, usable + pageSize, MEM_RESERVE, PAGE_NOACCESS));
    // The page behind these stays reserved but not committed, so touching it faults.
    VirtualAlloc(m_pages, usable, MEM_COMMIT, PAGE_READWRITE);

    char *start = m_pages + usable - bytes.size();
    std::ranges::copy(bytes, start);
    m_view = {start, bytes.size()};
}

GuardedBytes::~GuardedBytes()
{
    VirtualFree(m_pages, 0, MEM_RELEASE);
}

void forEachMutation(std::string_view sample, int rounds,
                     const std::function<void(std::string_view)> &read)
{
    constexpr std::size_t allowedGrowth = 128 << 20;
    const std::size_t memoryBefore = peakMemory();

    // The default seed is fixed, which makes a failing round repeatable.
    std::mt19937 random;
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) {
        std::string bytes(sample);
        for (int edits = 1 + random() % 4; edits > 0 && !bytes.empty(); --edits)
            damage(bytes, random);
        // The guarded copy dies with this statement, so `read` must not keep the view.
        read(GuardedBytes(bytes).view());
        EXPECT_FALSE(testing::Test::HasFailure()) << "With " << testing::PrintToString(bytes);
    }
    // No subtraction: the peak that Wine reports can fall a little.
    EXPECT_LT(peakMemory(), memoryBefore + allowedGrowth);
}

} // namespace Tovrane::test
