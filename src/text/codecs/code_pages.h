// The layout of the tables in generated/code_pages.cpp, which tools/generate_codec_tables.py
// writes.

#pragma once

#include "text/codecs/built_in.h"

#include <array>
#include <span>
#include <string_view>

namespace Tovrane::codecs {

constexpr int ByteValues = 0x100;
constexpr int FirstHighByte = 0x80;

/// What a table has for a byte that its encoding leaves undefined.
constexpr char16_t Undefined = u'\ufffd';

/// An encoding of one byte a character, of which the lower half is ASCII.
struct CodePage {
    constexpr CodePage(const Identity &identity, std::u16string_view upperHalf) : identity(identity)
    {
        for (int byte = 0; byte < ByteValues; ++byte)
            units[byte] = byte < FirstHighByte ? char16_t(byte) : upperHalf[byte - FirstHighByte];
    }

    Identity identity;
    std::array<char16_t, ByteValues> units;
};

extern const std::span<const CodePage> codePages;

/// For each byte from 0xA0 on, the offset of its character in the Unicode block of any of the ISCII
/// scripts; 0 when it has none.
constexpr int FirstIsciiByte = 0xa0;
extern const std::array<uchar, ByteValues - FirstIsciiByte> isciiOffsets;

/// The units, at most four, of each TSCII byte from 0x80 on; none when it is undefined.
extern const std::array<std::u16string_view, ByteValues - FirstHighByte> tsciiUnits;

/// The defined ones of those bytes, sorted by their units.
extern const std::span<const uchar> tsciiBytesInOrder;

} // namespace Tovrane::codecs
