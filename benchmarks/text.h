#pragma once

// The text that strings and codecs are measured on, and the peers of their conversions.

#include "benchmark.h"

#include <tovrane/core/string.h>

#include <memory>

#include <windows.h>

namespace Tovrane::bench {

/// About 6,000 units of prose, with one character in a hundred beyond ASCII. Much more, and both
/// sides would mostly time the page faults of their results.
inline YString prose()
{
    return YString::fromUtf8(
               "It was late when they reached the caf\xc3\xa9 by the harbour, and the "
               "last boat had long since gone. Nobody spoke of the fare, which was "
               "twelve \xe2\x82\xac, nor of the weather that was said to be coming. ")
        .repeated(34);
}

/// Returns a function that does `work` often enough to be timed.
template <typename Work>
auto repeat(Work work)
{
    constexpr int Rounds = 2000;
    return [work] {
        for (int round = 0; round < Rounds; ++round)
            keep(work());
    };
}

inline auto decodeWithWindows(UINT codePage, const YByteArray &bytes)
{
    auto units = std::make_unique_for_overwrite<wchar_t[]>(bytes.size());
    MultiByteToWideChar(codePage, 0, bytes, bytes.size(), units.get(), bytes.size());
    return units;
}

inline auto encodeWithWindows(UINT codePage, const YString &text)
{
    const int room = (codePage == CP_UTF8 ? 3 : 1) * text.size();
    auto bytes = std::make_unique_for_overwrite<char[]>(room);
    WideCharToMultiByte(codePage, 0, reinterpret_cast<const wchar_t *>(text.unicode()), text.size(),
                        bytes.get(), room, nullptr, nullptr);
    return bytes;
}

} // namespace Tovrane::bench
