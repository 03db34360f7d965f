// The conversions that go through a text codec: the one for C strings, or the one of the locale.
// Where there is no codec they are Latin-1.

#include <tovrane/core/string.h>

#include "windows/family.h"

#include <tovrane/core/ansi_text.h>

namespace Tovrane {

constinit YTextCodec *YString::codecForCStrings = nullptr;

YChar YChar::fromAscii(char byte)
{
    return fromLatin1(byte);
}

char YChar::toAscii() const
{
    return toLatin1();
}

YString::Data *YString::fromAscii_helper(const char *text, int size)
{
    return fromLatin1_helper(text, size);
}

YString YString::fromAscii(const char *text, int size)
{
    return {fromAscii_helper(text, size), 0};
}

YByteArray YString::toAscii() const
{
    return toLatin1();
}

YString YString::fromLocal8Bit(const char *text, int size)
{
    const bool hasText = text && (size < 0 ? *text != '\0' : size > 0);
    if (hasText && windows::isDosBased())
        return yx_winMB2YString(text, size);
    return fromLatin1(text, size);
}

YByteArray YString::toLocal8Bit() const
{
    return toLatin1();
}

} // namespace Tovrane
