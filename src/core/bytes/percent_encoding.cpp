#include "core/bytes/percent_encoding.h"

#include "core/bytes/byte_view.h"
#include "core/bytes/latin1.h"

#include <algorithm>
#include <array>

namespace Tovrane {
namespace {

using bytes::view;

constexpr int EscapeSize = 3;

/// A set of byte values.
class ByteSet {
public:
    /// Puts in or takes out the bytes of `text` before its first 0 byte.
    constexpr ByteSet &assign(std::string_view text, bool member)
    {
        for (const char byte : text.substr(0, text.find('\0')))
            m_members[uchar(byte)] = member;
        return *this;
    }

    constexpr bool contains(char byte) const { return m_members[uchar(byte)]; }

private:
    std::array<bool, 256> m_members{};
};

constexpr ByteSet Unreserved =
    ByteSet().assign("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~", true);

YByteArray encode(const YByteArray &input, std::string_view exclude, std::string_view include,
                  char percent)
{
    ByteSet plain = Unreserved;
    plain.assign(exclude, true).assign(include, false);
    // Left plain, the escape byte could not be told from the start of an escape.
    if (Unreserved.contains(percent))
        plain.assign({&percent, 1}, false);

    const yint64 escapes = std::ranges::count_if(input, [&](char c) { return !plain.contains(c); });
    if (escapes == 0)
        return input;
    return bytes::build(input.size() + escapes * (EscapeSize - 1), [&](char *out) {
        constexpr std::string_view Digits = "0123456789ABCDEF";
        for (const char byte : input) {
            if (plain.contains(byte)) {
                *out++ = byte;
                continue;
            }
            *out++ = percent;
            *out++ = Digits[uchar(byte) / 16];
            *out++ = Digits[uchar(byte) % 16];
        }
        return out;
    });
}

/// Returns the byte that an escape at the start of `text` stands for, or -1 if there is none.
int escapedByte(std::string_view text, char percent)
{
    if (text.size() < EscapeSize || text[0] != percent)
        return -1;
    const int high = latin1::digitValue(text[1], 16);
    const int low = latin1::digitValue(text[2], 16);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

/// Stores `result` unless it is null for want of memory.
void store(YByteArray *target, YByteArray result)
{
    if (!result.isNull())
        target->swap(result);
}

} // namespace

YByteArray YByteArray::toPercentEncoding(const YByteArray &exclude, const YByteArray &include,
                                         char percent) const
{
    return encode(*this, view(exclude), view(include), percent);
}

YByteArray YByteArray::fromPercentEncoding(const YByteArray &encoded, char percent)
{
    if (encoded.isEmpty())
        return encoded;
    return bytes::build(encoded.size(), [&](char *out) {
        for (std::string_view rest = view(encoded); !rest.empty();) {
            const int byte = escapedByte(rest, percent);
            *out++ = byte < 0 ? rest.front() : char(byte);
            rest.remove_prefix(byte < 0 ? 1 : EscapeSize);
        }
        return out;
    });
}

void percentDecodeInPlace(YByteArray *bytes)
{
    store(bytes, YByteArray::fromPercentEncoding(*bytes));
}

void percentEncodeInPlace(YByteArray *bytes, const char *exclude, const char *include)
{
    store(bytes, encode(*bytes, view(exclude), view(include), '%'));
}

void percentRecodeInPlace(YByteArray *bytes, const char *exclude)
{
    percentDecodeInPlace(bytes);
    percentEncodeInPlace(bytes, exclude);
}

} // namespace Tovrane
