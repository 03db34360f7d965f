#pragma once

/// The MIB numbers by which the library itself asks for codecs.
namespace Tovrane::codecs::mib {

constexpr int System = 0;
constexpr int Latin1 = 4;
constexpr int Utf8 = 106;
constexpr int Latin15 = 111;
constexpr int Ucs2 = 1000;
constexpr int Utf16BE = 1013;
constexpr int Utf16LE = 1014;
constexpr int Utf16 = 1015;
constexpr int Utf32 = 1017;
constexpr int Utf32BE = 1018;
constexpr int Utf32LE = 1019;

/// Returns whether the codec of `mib` is one of Unicode's, which encode every character.
constexpr bool isUnicode(int mib)
{
    for (const int unicode : {Utf8, Utf16BE, Utf16LE, Utf16, Utf32, Utf32BE, Utf32LE}) {
        if (mib == unicode)
            return true;
    }
    return false;
}

} // namespace Tovrane::codecs::mib
