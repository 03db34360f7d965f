#include "benchmark.h"

#include <tovrane/core/string.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include <windows.h>

namespace Tovrane::bench {
namespace {

constexpr int Rounds = 2000;

/// About 6,000 units of prose, with one character in a hundred beyond ASCII. Much more, and both
/// sides would mostly time the page faults of their results.
YString prose()
{
    return YString::fromUtf8(
               "It was late when they reached the caf\xc3\xa9 by the harbour, and the "
               "last boat had long since gone. Nobody spoke of the fare, which was "
               "twelve \xe2\x82\xac, nor of the weather that was said to be coming. ")
        .repeated(34);
}

template <typename Work>
auto repeat(Work work)
{
    return [work] {
        for (int round = 0; round < Rounds; ++round)
            keep(work());
    };
}

/// The target of the rows that use scaling(): halfway between linear (1) and quadratic time (16).
constexpr double NotQuadratic = 4.0;

/// Times `work` on one large input against the same amount in 16 small ones.
template <typename Work>
Timing scaling(const YString &piece, Work work)
{
    constexpr int Pieces = 16;
    const YString small = piece.repeated(10'000);
    const YString large = small.repeated(Pieces);
    return compare([&] { keep(work(large)); },
                   [&] {
                       for (int i = 0; i < Pieces; ++i)
                           keep(work(small));
                   });
}

const Row decoding("string: fromUtf8", 1.0, [] {
    const YByteArray bytes = prose().toUtf8();
    return compare(repeat([&] { return YString::fromUtf8(bytes, bytes.size()); }), repeat([&] {
                       auto units = std::make_unique_for_overwrite<wchar_t[]>(bytes.size());
                       MultiByteToWideChar(CP_UTF8, 0, bytes, bytes.size(), units.get(),
                                           bytes.size());
                       return units;
                   }));
});

const Row encoding("string: toUtf8", 1.0, [] {
    const YString text = prose();
    const auto *const units = reinterpret_cast<const wchar_t *>(text.utf16());
    const int room = 3 * text.size();
    return compare(repeat([&] { return text.toUtf8(); }), repeat([&] {
                       auto bytes = std::make_unique_for_overwrite<char[]>(room);
                       WideCharToMultiByte(CP_UTF8, 0, units, text.size(), bytes.get(), room,
                                           nullptr, nullptr);
                       return bytes;
                   }));
});

Timing searchFor(const YString &pattern)
{
    const YString text = prose() + pattern;
    const auto view = [](const YString &string) {
        return std::u16string_view(reinterpret_cast<const char16_t *>(string.utf16()));
    };
    const std::u16string_view haystack = view(text);
    const std::u16string_view needle = view(pattern);
    return compare(repeat([&] { return text.indexOf(pattern); }), repeat([&] {
                       const std::boyer_moore_horspool_searcher find(needle.begin(), needle.end());
                       return find(haystack.begin(), haystack.end());
                   }));
}

const Row shortSearch("string: indexOf, 4 units", 1.0, [] { return searchFor("ease"); });
const Row longSearch("string: indexOf, 20 units", 1.0,
                     [] { return searchFor("the first boat there"); });

const Row removing("string: remove, growth with size", NotQuadratic, [] {
    return scaling("word, ", [](YString text) { return text.remove(", "); });
});

const Row normalizing("string: normalize marks, growth with size", NotQuadratic, [] {
    const ushort marks[] = {0x0301, 0x0323, 0};
    return scaling(YString::fromUtf16(marks),
                   [](const YString &text) { return text.normalized(YString::FormC); });
});

} // namespace
} // namespace Tovrane::bench
