// Base64 and hexadecimal text.

#include <tovrane/core/byte_array.h>

#include "core/bytes/byte_view.h"
#include "core/bytes/latin1.h"

#include <algorithm>
#include <array>

namespace Tovrane {
namespace {

// These two counts drive both directions: three bytes and four digits each make 24 bits.
constexpr int ByteBits = 8;
constexpr int Base64Bits = 6;
constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The value of each byte as a base64 digit, or -1.
constexpr auto Base64Values = [] {
    std::array<yint8, 256> values;
    values.fill(-1);
    // Digits are numbered by their place in the alphabet, so 'A' gets 0 and '/' gets 63. '=' is
    // not in it and keeps -1, which lets fromBase64 pass over padding.
    for (yint8 value = 0; const char digit : Base64Alphabet)
        values[uchar(digit)] = value++;
    return values;
}();

/// Writes the four characters for a group of one to three bytes.
char *putBase64Group(char *out, std::string_view group)
{
    uint bits = 0;
    // Absent bytes count as 0, so the first byte sits in bits 16 to 23 whatever the group's size.
    for (std::size_t i = 0; i < 3; ++i)
        bits = bits << ByteBits | (i < group.size() ? uchar(group[i]) : 0);
    for (std::size_t i = 0; i < 4; ++i) {
        // The remainder by 64 keeps the low six bits. For "M" the bits are 0x4d0000, giving digits
        // 19 and 16, then two '=' because i exceeds the size of 1: "TQ==".
        const uint digit = (bits >> (3 - i) * Base64Bits) % Base64Alphabet.size();
        *out++ = i <= group.size() ? Base64Alphabet[digit] : '=';
    }
    return out;
}

int hexValue(char digit)
{
    return latin1::digitValue(digit, 16);
}

} // namespace

YByteArray YByteArray::toBase64() const
{
    const std::string_view input = bytes::view(*this);
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters. The 64-bit
    // arithmetic keeps a large size from overflowing before the room is checked.
    return bytes::build((yint64(size()) + 2) / 3 * 4, [&](char *out) {
        for (std::size_t start = 0; start < input.size(); start += 3)
            out = putBase64Group(out, input.substr(start, 3));
        return out;
    });
}

YByteArray YByteArray::fromBase64(const YByteArray &base64)
{
    // This is an upper bound, as skipped characters yield no bits. "TQ==" gets room for 3 bytes
    // and fills 1; build() cuts off the rest.
    return bytes::build(yint64(base64.size()) * Base64Bits / ByteBits, [&](char *out) {
        uint bits = 0;
        int bitCount = 0;
        for (const char digit : base64) {
            const int value = Base64Values[uchar(digit)];
            if (value < 0)
                continue;
            bits = bits << Base64Bits | value;
            bitCount += Base64Bits;
            // Fewer than 8 bits wait before each digit, so one digit completes at most one byte.
            // Bits left at the end are dropped: "TQ" carries 12, of which 4 go unused.
            if (bitCount >= ByteBits) {
                bitCount -= ByteBits;
                *out++ = char(bits >> bitCount);
            }
        }
        return out;
    });
}

YByteArray YByteArray::toHex() const
{
    constexpr std::string_view Digits = "0123456789abcdef";
    return bytes::build(yint64(size()) * 2, [&](char *out) {
        // Reading the bytes as uchar keeps the two indexes within 0 to 15 where char is signed.
        for (const uchar byte : *this) {
            *out++ = Digits[byte / 16];
            *out++ = Digits[byte % 16];
        }
        return out;
    });
}

YByteArray YByteArray::fromHex(const YByteArray &hex)
{
    // The digits are counted beforehand because an odd count leaves the first digit to form a byte
    // alone: "abc" becomes 0x0a, 0xbc. The room is computed before the lambda counts digitsLeft
    // down.
    yint64 digitsLeft = std::ranges::count_if(hex, [](char c) { return hexValue(c) >= 0; });
    return bytes::build((digitsLeft + 1) / 2, [&](char *out) {
        uint bits = 0;
        for (const char digit : hex) {
            const int value = hexValue(digit);
            if (value < 0)
                continue;
            bits = bits * 16 + value;
            // The digits pair up from the end.
            if (--digitsLeft % 2 == 0)
                *out++ = char(bits);
        }
        return out;
    });
}

} // namespace Tovrane
