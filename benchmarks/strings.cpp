#include "benchmark.h"
#include "text.h"

#include <tovrane/core/string.h>

#include <algorithm>
#include <functional>
#include <string_view>

namespace Tovrane::bench {
namespace {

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
    return compare(repeat([&] { return YString::fromUtf8(bytes, bytes.size()); }),
                   repeat([&] { return decodeWithWindows(CP_UTF8, bytes); }));
});

const Row encoding("string: toUtf8", 1.0, [] {
    const YString text = prose();
    return compare(repeat([&] { return text.toUtf8(); }),
                   repeat([&] { return encodeWithWindows(CP_UTF8, text); }));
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
