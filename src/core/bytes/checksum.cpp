#include <tovrane/core/checksum.h>

#include <array>
#include <string_view>

namespace Tovrane {
namespace {

/// x^16 + x^12 + x^5 + 1 with its least significant bit first.
constexpr yuint16 Polynomial = 0x8408;

/// The remainder of each byte value.
constexpr auto Remainders = [] {
    std::array<yuint16, 256> remainders;
    for (std::size_t byte = 0; byte < remainders.size(); ++byte) {
        auto remainder = yuint16(byte);
        for (int bit = 0; bit < 8; ++bit)
            remainder = remainder >> 1 ^ (remainder & 1 ? Polynomial : 0);
        remainders[byte] = remainder;
    }
    return remainders;
}();

} // namespace

yuint16 yChecksum(const char *data, uint length)
{
    yuint16 crc = 0xffff;
    for (const char byte : std::string_view(data, length))
        crc = crc >> 8 ^ Remainders[uchar(crc ^ byte)];
    return yuint16(~crc);
}

} // namespace Tovrane
