#pragma once

// Strings on their way into and out of Windows calls. With this header, `callWideOrAnsi` takes a
// YString wherever the call has a constant text, and a TextBuffer's address where it fills one.

#include "windows/family.h"

#include <tovrane/core/string.h>
#include <tovrane/core/var_length_array.h>

#include <algorithm>

#include <windows.h>

namespace Tovrane::windows {

/// Returns the 0-terminated units, which last until `text` changes. The null string gives "".
inline const wchar_t *wideText(const YString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

/// Return the text that a wide or an ANSI call gave; a negative `size` means up to the first 0.
inline YString toString(const wchar_t *text, int size = -1)
{
    return YString::fromWCharArray(text, size);
}

inline YString toString(const char *text, int size = -1)
{
    return YString::fromLocal8Bit(text, size);
}

template <>
struct Argument<YString> {
    static const wchar_t *wide(const YString &text) { return wideText(text); }
    static YByteArray ansi(const YString &text) { return text.toLocal8Bit(); }
};

/// Room for the text that a call returns, in the characters of whichever form is called:
///
///     TextBuffer name(MAX_PATH);
///     if (callWideOrAnsi(GetTempFileNameW, GetTempFileNameA, folder, prefix, 0u, &name))
///         return name.text();
class TextBuffer {
public:
    /// Makes room for `size` characters, the terminator among them, all 0.
    explicit TextBuffer(int size) : m_units(size + 1) { std::ranges::fill(m_units, L'\0'); }

    DWORD size() const { return m_units.size() - 1; }

    /// Returns the first `length` characters (at most size()); when negative, up to the first 0.
    YString text(int length = -1) const
    {
        length = std::min(length, int(size()));
        return isDosBased() ? toString(reinterpret_cast<const char *>(m_units.data()), length)
                            : toString(m_units.data(), length);
    }

private:
    friend struct Argument<TextBuffer *>;

    // One unit more than a call may write, so that the text always ends.
    YVarLengthArray<wchar_t, MAX_PATH + 1> m_units;
};

template <>
struct Argument<TextBuffer *> {
    static wchar_t *wide(TextBuffer *buffer) { return buffer->m_units.data(); }
    static char *ansi(TextBuffer *buffer) { return reinterpret_cast<char *>(wide(buffer)); }
};

/// Returns the text of a call that answers with the length written, with 0 on failure (the result
/// is then null), and with at least the buffer's size when that was too small:
///
///     readText([](TextBuffer *buffer) {
///         return callWideOrAnsi(GetTempPathW, GetTempPathA, buffer->size(), buffer);
///     });
template <typename Call>
YString readText(Call call)
{
    for (DWORD size = MAX_PATH;;) {
        TextBuffer buffer{int(size)};
        const DWORD length = call(&buffer);
        if (length < size)
            return length == 0 ? YString() : buffer.text(int(length));
        size = std::max(length + 1, 2 * size);
    }
}

} // namespace Tovrane::windows
