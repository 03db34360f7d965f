/*
 * Converts between the ANSI code page and UTF-16 through the Windows API. Decoding skips the API
 * for pure ASCII, and yx_winMB2YString() builds its string on that. Encoding asks Windows for the
 * size first and then fills an array of that size.
 */
#include <tovrane/core/ansi_text.h>

#include "core/strings/ansi_decoding.h"
#include "core/strings/ascii_blocks.h"
#include "core/strings/text.h"

#include <tovrane/core/messages.h>

#include <windows.h>

namespace Tovrane {

std::optional<int> ansi::decode(char16_t *out, std::string_view bytes, Strictness strictness)
{
    // Every ANSI code page extends ASCII.
    if (!bytes.empty() && ascii::isAll(bytes))
        return int(strings::widen(out, bytes) - out);
    const DWORD flags = MB_PRECOMPOSED | (strictness == RejectInvalid ? MB_ERR_INVALID_CHARS : 0);
    const int size = int(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, flags, bytes.data(), size,
                                           reinterpret_cast<wchar_t *>(out), size);
    if (length > 0
        || (strictness == RejectInvalid && GetLastError() == ERROR_NO_UNICODE_TRANSLATION))
        return length;
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER)
        yWarning("MultiByteToWideChar: Size changed");
    else
        yWarning("MultiByteToWideChar: Cannot convert multibyte text");
    return std::nullopt;
}

YString yx_winMB2YString(const char *text, int size)
{
    if (!text || size == 0)
        return {};
    // Counts the terminator in, so that even "" has a byte to decode; the zero it yields is
    // dropped below. "ab" makes 3 bytes and 3 units, of which 2 stay.
    if (size < 0)
        size = int(std::string_view(text).size()) + 1;

    // No code page makes more units than it is given bytes.
    int length = 0;
    const YString result = strings::build(size, [&](char16_t *out) {
        length = ansi::decode(out, {text, std::size_t(size)}, ansi::ReplaceInvalid).value_or(0);
        return out + (length > 0 && out[length - 1] == 0 ? length - 1 : length);
    });
    // `length` still includes the dropped zero, so "" gives `result`, while a failed conversion
    // gives a default-made string.
    return length > 0 ? result : YString();
}

YByteArray yx_winYString2MB(const YChar *units, int size)
{
    if (!units)
        return {};
    const auto encode = [&](char *out, int room) {
        return WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t *>(units), size, out,
                                   room, nullptr, nullptr);
    };
    YByteArray bytes("");
    // Windows takes a size of 0 as an error and -1 as text that ends in a zero, so neither may
    // reach it.
    if (size > 0)
        bytes.resize(encode(nullptr, 0));
    if (!bytes.isEmpty())
        bytes.resize(encode(bytes.data(), bytes.size()));
    return bytes;
}

YByteArray yx_winYString2MB(const YString &text, int size)
{
    if (text.isNull())
        return {};
    return yx_winYString2MB(text.unicode(), size < 0 ? text.size() : std::min(size, text.size()));
}

} // namespace Tovrane
