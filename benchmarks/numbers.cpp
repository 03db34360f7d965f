#include "benchmark.h"

#include <tovrane/core/string.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace Tovrane::bench {
namespace {

const Row doubleText("number: double / std::to_chars", 4.0, [] {
    std::mt19937 random(1);
    std::vector<double> values(50'000);
    for (double &value : values)
        value = std::ldexp(int(random()), int(random() % 60) - 50);
    return compare(
        [&] {
            for (const double value : values)
                keep(YString::number(value));
        },
        [&] {
            for (const double value : values) {
                char text[32];
                char *const end =
                    std::to_chars(text, std::end(text), value, std::chars_format::general, 6).ptr;
                keep(std::u16string(text, end));
            }
        });
});

} // namespace
} // namespace Tovrane::bench
