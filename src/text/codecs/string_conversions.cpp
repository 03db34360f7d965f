// The members of YChar and YString that convert through the codec for C strings, which is Latin-1
// unless one is set, or through the codec for the locale.

#include <tovrane/core/string.h>

#include "core/strings/text.h"
#include "text/codecs/built_in.h"
#include "text/codecs/registry.h"
#include "windows/family.h"

#include <tovrane/core/ansi_text.h>
#include <tovrane/text/text_codec.h>

namespace Tovrane {
namespace {

/// Returns what `decode(int size)` makes of a text that has bytes; else the null or empty string.
template <typename Decode>
YString decodeUnlessEmpty(const char *text, int size, Decode decode)
{
    if (!text)
        return {};
    size = int(strings::sized(text, size).size());
    return size == 0 ? strings::allocate(0) : decode(size);
}

} // namespace

constinit YTextCodec *YString::codecForCStrings = nullptr;

YChar YChar::fromAscii(char byte)
{
    const YTextCodec *const codec = YTextCodec::codecForCStrings();
    if (!codec)
        return fromLatin1(byte);
    const YString text = codec->toUnicode(&byte, 1);
    return text.isEmpty() ? YChar() : text.at(0);
}

char YChar::toAscii() const
{
    const YTextCodec *const codec = YTextCodec::codecForCStrings();
    if (!codec)
        return toLatin1();
    const YByteArray bytes = codec->fromUnicode(this, 1);
    return bytes.isEmpty() ? '\0' : bytes.at(0);
}

YString::Data *YString::fromAscii_helper(const char *text, int size)
{
    const YString result = fromAscii(text, size);
    result.d->ref.ref();
    return result.d;
}

YString YString::fromAscii(const char *text, int size)
{
    const YTextCodec *const codec = codecForCStrings;
    if (!codec)
        return fromLatin1(text, size);
    return decodeUnlessEmpty(text, size, [&](int count) { return codec->toUnicode(text, count); });
}

YByteArray YString::toAscii() const
{
    const YTextCodec *const codec = codecForCStrings;
    return codec ? codec->fromUnicode(*this) : toLatin1();
}

YString YString::fromLocal8Bit(const char *text, int size)
{
    return decodeUnlessEmpty(text, size, [&](int count) {
        if (windows::isDosBased())
            return yx_winMB2YString(text, size);
        const YTextCodec *const codec = codecs::localeCodecIfSet();
        return codec ? codec->toUnicode(text, count) : codecs::decodeLocal(text, count, nullptr);
    });
}

YByteArray YString::toLocal8Bit() const
{
    const YTextCodec *const codec = codecs::localeCodecIfSet();
    return codec ? codec->fromUnicode(*this) : codecs::encodeLocal(unicode(), size(), nullptr);
}

} // namespace Tovrane
