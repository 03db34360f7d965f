/*
 * Converts between Unicode text and TSCII, in which a single byte can stand for up to four text
 * units. Bytes and units below the first high byte pass unchanged in both directions. Above it,
 * decoding looks a byte up in a table, and encoding searches the same table through a sorted list
 * of bytes for the longest match. Each call is converted on its own, and the state serves only the
 * replacement of what has no counterpart.
 */
#include <tovrane/text/private/tscii_codec.h>

#include "core/bytes/byte_view.h"
#include "core/strings/text.h"
#include "text/codecs/built_in.h"
#include "text/codecs/code_pages.h"

#include <algorithm>
#include <optional>

namespace Tovrane {
namespace {

using namespace codecs;

constexpr int TsciiMib = 2107;
constexpr std::size_t MaxUnitsPerByte = 4;

/// Returns the units of a byte from 0x80 on.
strings::View unitsOf(uchar byte)
{
    // The byte must not be below `FirstHighByte`, or the index would be negative; the decoder
    // tests for that first.
    return tsciiUnits[byte - FirstHighByte];
}

/// Returns the byte that stands for the longest start of `text`, if any does.
std::optional<uchar> longestMatch(strings::View text)
{
    // Longer starts are tried first, from four units down to one, so that a combination with a
    // byte of its own is not split into its parts.
    for (strings::View start = text.substr(0, MaxUnitsPerByte); !start.empty();
         start.remove_suffix(1)) {
        // The binary search depends on `tsciiBytesInOrder` being sorted by the units of its bytes,
        // not by the bytes themselves.
        const auto found = std::ranges::lower_bound(tsciiBytesInOrder, start, {}, unitsOf);
        // The search gives the first entry that is not less than `start`, which may be a greater
        // one, hence the test for equality.
        if (found != tsciiBytesInOrder.end() && unitsOf(*found) == start)
            return *found;
    }
    return std::nullopt;
}

} // namespace

YTsciiCodec::YTsciiCodec() = default;
YTsciiCodec::~YTsciiCodec() = default;

YByteArray YTsciiCodec::name() const
{
    return "TSCII";
}

int YTsciiCodec::mibEnum() const
{
    return TsciiMib;
}

YString YTsciiCodec::convertToUnicode(const char *in, int length, ConverterState *state) const
{
    return strings::build(yint64(length) * yint64(MaxUnitsPerByte), [&](char16_t *out) {
        for (const uchar byte : bytes::view(in, length)) {
            if (byte < FirstHighByte)
                *out++ = byte;
            else if (unitsOf(byte).empty())
                *out++ = Replacer(state).unit();
            else
                out = units::put(out, unitsOf(byte));
        }
        return out;
    });
}

YByteArray YTsciiCodec::convertFromUnicode(const YChar *in, int length, ConverterState *state) const
{
    // Each round writes one byte and takes at least one unit, so `length` bytes are enough.
    return bytes::build(length, [&](char *out) {
        for (strings::View text = strings::view(in, length); !text.empty();) {
            std::size_t taken = 1;
            if (text.front() < FirstHighByte) {
                *out++ = char(text.front());
            } else if (const std::optional<uchar> byte = longestMatch(text)) {
                *out++ = char(*byte);
                // A byte that stands for three units moves the text on by three. A match is never
                // empty, so the loop always advances.
                taken = unitsOf(*byte).size();
            } else {
                *out++ = Replacer(state).byte();
            }
            text.remove_prefix(taken);
        }
        return out;
    });
}

} // namespace Tovrane
