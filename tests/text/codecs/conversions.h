#pragma once

#include "support/bytes.h"
#include "support/strings.h"

#include <tovrane/text/text_codec.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace Tovrane::test {

using namespace std::string_view_literals;
using State = YTextCodec::ConverterState;

/// Bytes and the text that one of them converts to, with the number of replacements on the way.
struct Case {
    const char *codec;
    std::string_view bytes;
    YString text;
    int invalidCount = 0;
    YTextCodec::ConversionFlags flags = {};
};

/// Calls `check(sizes)` with every way to cut `size` elements into chunks. Each way comes as the
/// chunks' sizes, with an empty chunk in front.
template <typename Check>
void forEachCutting(int size, Check check)
{
    for (uint cuts = 0; cuts < 1u << std::max(size - 1, 0); ++cuts) {
        std::vector<int> sizes{0, 0};
        for (int i = 0; i < size; ++i) {
            ++sizes.back();
            if (cuts >> i & 1)
                sizes.push_back(0);
        }
        check(sizes);
    }
}

/// Expects `convert(chunk, size, State *)` to make `expected` of the input, however that is cut.
template <typename Unit, typename Result, typename Convert>
void expectInAnyChunks(const Case &row, const Unit *input, int size, const Result &expected,
                       Convert convert)
{
    forEachCutting(size, [&](const std::vector<int> &sizes) {
        State state(row.flags);
        Result result;
        for (const Unit *chunk = input; const int chunkSize : sizes)
            result += convert(std::exchange(chunk, chunk + chunkSize), chunkSize, &state);
        if (result != expected || state.invalidCount != row.invalidCount) {
            ADD_FAILURE() << row.codec << " gives " << testing::PrintToString(result) << " and "
                          << state.invalidCount << " invalid for "
                          << testing::PrintToString(expected) << " in chunks of "
                          << testing::PrintToString(sizes);
        }
    });
}

inline void expectDecoding(const Case &row)
{
    const YTextCodec *const codec = YTextCodec::codecForName(row.codec);
    expectInAnyChunks(row, row.bytes.data(), int(row.bytes.size()), row.text,
                      [&](auto... chunk) { return codec->toUnicode(chunk...); });
}

inline void expectEncoding(const Case &row)
{
    const YTextCodec *const codec = YTextCodec::codecForName(row.codec);
    expectInAnyChunks(row, row.text.unicode(), row.text.size(), bytesOf(row.bytes),
                      [&](auto... chunk) { return codec->fromUnicode(chunk...); });
    EXPECT_EQ(codec->canEncode(row.text), row.invalidCount == 0)
        << testing::PrintToString(row.text);
}

/// Convert all of the input at once, without a state.
inline YString decode(const char *codec, std::string_view bytes)
{
    return YTextCodec::codecForName(codec)->toUnicode(bytesOf(bytes));
}

inline YByteArray encode(const char *codec, const YString &text)
{
    return YTextCodec::codecForName(codec)->fromUnicode(text);
}

} // namespace Tovrane::test
