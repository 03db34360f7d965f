// The conversions that need no codec: Latin-1 and the Unicode encoding forms.

#include <tovrane/core/string.h>

#include "core/bytes/latin1.h"
#include "core/strings/text.h"
#include "core/strings/utf8.h"
#include "core/unicode/tables.h"

#include <tovrane/core/vector.h>

#include <algorithm>
#include <cstring>

namespace Tovrane {
namespace {

using strings::View;

/// Returns the bytes that `write(char *out)` sets, given room for `capacity`; it returns their end.
/// The result is null when the capacity is 0 or cannot be had.
template <typename Write>
YByteArray buildBytes(yint64 capacity, Write write)
{
    YByteArray bytes;
    if (capacity == 0 || !YxPrivate::checkedSize(capacity))
        return bytes;
    bytes.resize(int(capacity));
    if (bytes.size() != capacity)
        return {};
    char *const out = bytes.data();
    bytes.resize(int(write(out) - out));
    return bytes;
}

} // namespace

YString::YString(const YByteArray &bytes)
    : d(fromAscii_helper(bytes.constData(), int(strnlen(bytes.constData(), bytes.size()))))
{}

YString::Data *YString::fromLatin1_helper(const char *text, int size)
{
    const YString result = fromLatin1(text, size);
    result.d->ref.ref();
    return result.d;
}

YString YString::fromLatin1(const char *text, int size)
{
    if (!text)
        return {};
    const std::string_view bytes = strings::sized(text, size);
    return strings::build(bytes.size(), [&](char16_t *out) { return strings::widen(out, bytes); });
}

YByteArray YString::toLatin1() const
{
    return buildBytes(size(), [this](char *out) {
        return std::ranges::transform(strings::view(*this), out, latin1::byteOf).out;
    });
}

YString YString::fromUtf8(const char *text, int size)
{
    if (!text)
        return {};
    std::string_view bytes = strings::sized(text, size);
    if (bytes.starts_with(utf8::ByteOrderMark))
        bytes.remove_prefix(utf8::ByteOrderMark.size());
    return strings::build(bytes.size(), [&](char16_t *out) {
        const utf8::Decoded decoded = utf8::decode(out, bytes);
        return std::fill_n(decoded.end, decoded.unfinished.size(), YChar::ReplacementCharacter);
    });
}

YByteArray YString::toUtf8() const
{
    return buildBytes(yint64(size()) * utf8::MaxBytesPerUnit, [this](char *out) {
        // A lone surrogate is encoded like a character, so that nothing is lost.
        return utf8::encode(out, strings::view(*this), utf8::encodeCodePoint);
    });
}

YString YString::fromUtf16(const ushort *units, int size)
{
    if (!units)
        return {};
    return strings::toString(strings::sized(reinterpret_cast<const char16_t *>(units), size));
}

YString YString::fromWCharArray(const wchar_t *units, int size)
{
    static_assert(sizeof(wchar_t) == sizeof(ushort));
    return fromUtf16(reinterpret_cast<const ushort *>(units), size);
}

int YString::toWCharArray(wchar_t *array) const
{
    std::copy_n(d->data, d->size, array);
    return d->size;
}

YString YString::fromUcs4(const uint *codePoints, int size)
{
    if (!codePoints)
        return {};
    const auto values = strings::sized(reinterpret_cast<const char32_t *>(codePoints), size);
    return strings::build(2 * yint64(values.size()), [&](char16_t *out) {
        for (const uint value : values) {
            const bool valid = value <= unicode::LastCodePoint;
            out = unicode::putCodePoint(out, valid ? value : uint(YChar::ReplacementCharacter));
        }
        return out;
    });
}

YVector<uint> YString::toUcs4() const
{
    const View text = strings::view(*this);
    YVector<uint> codePoints(size());
    uint *const first = codePoints.data();
    uint *out = first;
    for (std::size_t i = 0; i < text.size();)
        *out++ = unicode::nextCodePoint(text, i);
    codePoints.resize(int(out - first));
    return codePoints;
}

} // namespace Tovrane
