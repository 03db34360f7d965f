#include "benchmark.h"

#include <tovrane/text/date_time.h>

#include <ctime>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Tovrane::bench {
namespace {

constexpr char IsoFormat[] = "%Y-%m-%dT%H:%M:%SZ";

/// The same moments for both sides.
struct Samples {
    Samples()
    {
        std::mt19937 random(1);
        for (int i = 0; i < 20'000; ++i) {
            const std::time_t seconds = random() / 2;
            parts.push_back(*std::gmtime(&seconds));
            values.push_back(YDateTime::fromTime_t(uint(seconds)).toUTC());
            texts.push_back(values.back().toString(Yx::IsoDateFormat));
            peerTexts.emplace_back(texts.back().toLatin1().constData());
        }
    }

    std::vector<YDateTime> values;
    std::vector<YString> texts;
    std::vector<std::tm> parts;
    std::vector<std::string> peerTexts;
};

const Row writing("date-time: write ISO / strftime", 2.0, [] {
    const Samples samples;
    return compare(
        [&] {
            for (const YDateTime &value : samples.values)
                keep(value.toString(Yx::IsoDateFormat));
        },
        [&] {
            for (const std::tm &parts : samples.parts) {
                char text[32];
                keep(std::string(text, std::strftime(text, sizeof text, IsoFormat, &parts)));
            }
        });
});

const Row reading("date-time: read ISO / std::get_time", 2.0, [] {
    const Samples samples;
    std::istringstream stream;
    return compare(
        [&] {
            for (const YString &text : samples.texts)
                keep(YDateTime::fromString(text, Yx::IsoDateFormat));
        },
        [&] {
            for (const std::string &text : samples.peerTexts) {
                std::tm parts = {};
                stream.clear();
                stream.str(text);
                stream >> std::get_time(&parts, IsoFormat);
                keep(parts);
            }
        });
});

const Row longFraction("date-time: ISO fraction 40,000 digits / ten of 4,000", 2.0, [] {
    const auto text = [](int digits) {
        return "2024-03-05T13:05:07." + YString(digits, YChar(u'1')) + "+01:30";
    };
    const YString large = text(40'000);
    const YString small = text(4'000);
    constexpr int Rounds = 100;
    return compare(
        [&] {
            for (int round = 0; round < Rounds; ++round)
                keep(YDateTime::fromString(large, Yx::IsoDateFormat));
        },
        [&] {
            for (int round = 0; round < 10 * Rounds; ++round)
                keep(YDateTime::fromString(small, Yx::IsoDateFormat));
        });
});

} // namespace
} // namespace Tovrane::bench
