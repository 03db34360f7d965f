#include "benchmark.h"

#include <tovrane/text/regexp.h>

#include <limits>
#include <random>
#include <regex>
#include <string>

namespace Tovrane::bench {
namespace {

/// Returns a megabyte of words, one in twenty an address.
std::string wordsAndAddresses()
{
    std::minstd_rand random;
    std::string text;
    while (text.size() < 1'000'000) {
        for (uint length = 2 + random() % 8; length > 0; --length)
            text += char('a' + random() % 26);
        text += random() % 20 == 0 ? "@example.org " : " ";
    }
    return text;
}

const Row findingAll("regexp: find all addresses", 1.0, [] {
    const char pattern[] = R"([a-z0-9]+@[a-z]+\.org)";
    const std::string bytes = wordsAndAddresses();
    const YString text = bytes.c_str();
    const YRegExp ours(pattern);
    const std::regex peer(pattern);
    return compare(
        [&] {
            for (int i = ours.indexIn(text); i >= 0;
                 i = ours.indexIn(text, i + ours.matchedLength()))
                keep(i);
        },
        [&] { keep(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), peer), {})); });
});

// The peer is the same search in half the text: linear time gives 2, quadratic time 4.
const Row nestedLoops("regexp: (a*)*b, twice the text", 4.0, [] {
    const YRegExp pattern("(a*)*b");
    const YString half(100'000, u'a');
    const YString whole = half + half;
    return compare([&] { keep(pattern.indexIn(whole)); }, [&] { keep(pattern.indexIn(half)); });
});

// Without a match, a search backwards tries every start, and here the ways from each go on to the
// end of the text. The peer is ten searches over a tenth of it: linear time gives 1.
const Row lastIndexFailing("regexp: failing lastIndexIn, 40,000 / ten of 4,000", 2.0, [] {
    const YRegExp pattern("[ab]*c");
    const YString whole = YString("ab").repeated(20'000) + "d";
    const YString tenth = YString("ab").repeated(2'000) + "d";
    return compare([&] { keep(pattern.lastIndexIn(whole)); },
                   [&] {
                       for (int i = 0; i < 10; ++i)
                           keep(pattern.lastIndexIn(tenth));
                   });
});

constexpr double notJudged = std::numeric_limits<double>::infinity();

// The peer is the same pattern without its back reference, which makes a search keep apart the ways
// that would read different texts.
const Row backReference("regexp: (a+)[ab]*\\1 exactly, 1,000 units", notJudged, [] {
    std::minstd_rand random;
    YString text = "a";
    while (text.size() < 999)
        text += random() % 2 ? u'a' : u'b';
    text += u'a';
    const YRegExp ours(R"((a+)[ab]*\1)");
    const YRegExp peer("(a+)[ab]*");
    return compare([&] { keep(ours.exactMatch(text)); }, [&] { keep(peer.exactMatch(text)); });
});

} // namespace
} // namespace Tovrane::bench
