/*
 * Converts identifiers between memory, text, the Windows GUID and a data stream. Text and ordering
 * go through an Image, the sixteen bytes in text order, which swapGroups() derives from memory and
 * also turns back. A GUID has the same layout as YUuid, so that conversion copies the bits
 * unchanged.
 */
#include <tovrane/plugins/uuid.h>

#include "core/bytes/byte_view.h"
#include "core/bytes/latin1.h"

#include <tovrane/io/data_stream.h>

#include <objbase.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace Tovrane {
namespace {

/// The bytes in the order of the text, which is also the order of comparing.
using Image = std::array<uchar, sizeof(YUuid)>;

/// Where the two digits of each byte stand in the text without braces.
constexpr Image DigitPositions = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
constexpr int BareTextSize = 36;
constexpr int Hexadecimal = 16;

/// Turns the memory of an identifier into its image, and an image back.
Image swapGroups(Image image)
{
    // Each group lies in memory low byte first: 0x00112233 is stored as 33 22 11 00 and becomes 00
    // 11 22 33. Reversing twice restores the input, so one function serves both directions.
    static_assert(std::endian::native == std::endian::little);
    const auto at = [&](std::size_t offset) { return image.begin() + offset; };
    std::reverse(at(offsetof(YUuid, firstGroup)), at(offsetof(YUuid, secondGroup)));
    std::reverse(at(offsetof(YUuid, secondGroup)), at(offsetof(YUuid, thirdGroup)));
    std::reverse(at(offsetof(YUuid, thirdGroup)), at(offsetof(YUuid, lastGroup)));
    return image;
}

Image imageOf(const YUuid &id)
{
    return swapGroups(std::bit_cast<Image>(id));
}

// Reads only the digit positions, so neither the hyphens nor anything behind the 36 characters
// matters. A short text or a wrong digit gives a default identifier.
YUuid parse(std::string_view text)
{
    if (text.starts_with('{'))
        text.remove_prefix(1);
    if (text.size() < BareTextSize)
        return {};
    Image image;
    for (std::size_t i = 0; i < image.size(); ++i) {
        const int high = latin1::digitValue(text[DigitPositions[i]], Hexadecimal);
        const int low = latin1::digitValue(text[DigitPositions[i] + 1], Hexadecimal);
        if (high < 0 || low < 0)
            return {};
        image[i] = uchar(high * Hexadecimal + low);
    }
    return std::bit_cast<YUuid>(swapGroups(image));
}

} // namespace

YUuid::YUuid(const YString &text) : YUuid(parse(bytes::view(text.toLatin1()))) {}

YUuid::YUuid(const char *text) : YUuid(parse(bytes::view(text))) {}

YUuid::YUuid(const GUID &guid) : YUuid(std::bit_cast<YUuid>(guid)) {}

YUuid::operator GUID() const
{
    return std::bit_cast<GUID>(*this);
}

YUuid YUuid::createUuid()
{
    GUID guid;
    return SUCCEEDED(CoCreateGuid(&guid)) ? YUuid(guid) : YUuid();
}

YString YUuid::toString() const
{
    constexpr std::string_view Digits = "0123456789abcdef";
    char text[] = "{........-....-....-....-............}";
    const Image image = imageOf(*this);
    for (std::size_t i = 0; i < image.size(); ++i) {
        // The 1 steps over the opening brace: the last byte has position 34 and fills text[35] and
        // text[36].
        char *const pair = text + 1 + DigitPositions[i];
        pair[0] = Digits[image[i] / Hexadecimal];
        pair[1] = Digits[image[i] % Hexadecimal];
    }
    return YString::fromLatin1(text);
}

YUuid::Variant YUuid::variant() const
{
    static constexpr Variant ByLeadingOnes[] = {Ncs, Dce, Microsoft};
    if (isNull())
        return UnknownVariant;
    // 0x7f has no leading one and gives Ncs, 0x80 has one and gives Dce, 0xc0 has two and gives
    // Microsoft; 0xe0 has three and is Reserved.
    const int ones = std::countl_one(lastGroup[0]);
    return ones < std::ssize(ByLeadingOnes) ? ByLeadingOnes[ones] : Reserved;
}

YUuid::Version YUuid::version() const
{
    constexpr int VersionShift = 12;
    const int number = thirdGroup >> VersionShift;
    return variant() == Dce && number >= TimeBased && number <= Random ? Version(number)
                                                                       : UnknownVersion;
}

bool YUuid::operator<(const YUuid &other) const
{
    // Comparing raw memory would start at the low byte and put a first group of 0x00000100 before
    // 0x00000001.
    return std::pair(variant(), imageOf(*this)) < std::pair(other.variant(), imageOf(other));
}

YDataStream &operator<<(YDataStream &stream, const YUuid &id)
{
    stream << id.firstGroup << id.secondGroup << id.thirdGroup;
    for (const uchar byte : id.lastGroup)
        stream << byte;
    return stream;
}

YDataStream &operator>>(YDataStream &stream, YUuid &id)
{
    // The order and widths must mirror operator<<.
    stream >> id.firstGroup >> id.secondGroup >> id.thirdGroup;
    for (uchar &byte : id.lastGroup)
        stream >> byte;
    return stream;
}

} // namespace Tovrane
