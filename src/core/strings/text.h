// What the library's code needs to read and build strings as runs of char16_t.

#pragma once

#include "core/bytes/units.h"

#include <tovrane/core/string.h>
#include <tovrane/core/string_ref.h>

#include <optional>
#include <string_view>

namespace Tovrane::strings {

using View = std::u16string_view;

/// Return the units; a null pointer or a negative size gives none.
inline View view(const YChar *units, int size)
{
    return units && size > 0 ? View(reinterpret_cast<const char16_t *>(units), size) : View();
}

inline View view(const YString &text)
{
    return {reinterpret_cast<const char16_t *>(text.unicode()), std::size_t(text.size())};
}

inline View view(const YStringRef &text)
{
    return view(text.unicode(), text.size());
}

/// Returns whether `unit` is white space, as YChar::isSpace() tells.
inline bool isSpace(char16_t unit)
{
    return YChar(unit).isSpace();
}

/// Returns the bytes; a null pointer gives none.
inline std::string_view view(YLatin1String text)
{
    return text.latin1() ? text.latin1() : "";
}

/// Returns the 0-terminated `text` when `size` is negative, else its first `size` elements.
template <typename Unit>
std::basic_string_view<Unit> sized(const Unit *text, int size)
{
    return size < 0 ? std::basic_string_view<Unit>(text) : std::basic_string_view<Unit>(text, size);
}

/// Returns a string, never the null one, with a copy of `units`.
inline YString toString(View units)
{
    return {reinterpret_cast<const YChar *>(units.empty() ? u"" : units.data()), int(units.size())};
}

/// Returns a string of `size` units that are not set, with no capacity to spare: the shared empty
/// string for size 0, the null string on failure.
YString allocate(yint64 size);

/// Returns a new string whose units `write(char16_t *out)` sets, or the null string on failure.
/// `write` has room for `capacity` units and returns the end of what it wrote.
template <typename Write>
YString build(yint64 capacity, Write write)
{
    YString result = allocate(capacity);
    if (result.isEmpty())
        return result;
    char16_t *const out = reinterpret_cast<char16_t *>(result.data_ptr()->array);
    if (const auto size = write(out) - out; size < capacity)
        result.resize(int(size));
    return result;
}

/// Writes Latin-1 bytes as units and returns their end.
char16_t *widen(char16_t *out, std::string_view latin1);

/// Writes `text` with `fill` up to `width` units, before it or, for a negative width, behind it.
/// Returns the end of those units, whose number paddedSize() gives.
char16_t *putPadded(char16_t *out, View text, int width, char16_t fill);
yint64 paddedSize(View text, int width);

/// Latin-1 text as units, which stay on the stack unless there are many. Without memory for many,
/// the object is false and has none.
class Widened {
public:
    explicit Widened(YLatin1String text);
    Widened(const Widened &) = delete;
    Widened &operator=(const Widened &) = delete;

    explicit operator bool() const { return m_units.data(); }
    View view() const { return m_units; }

private:
    char16_t m_short[256];
    std::optional<YString> m_long;
    View m_units;
};

/// Collects a string whose size is not known beforehand. It starts as the null string, and is null
/// again at the end when any piece could not be added.
class Builder {
public:
    /// Add a piece. An empty one leaves a null result null, unless it is a string that is not null.
    void append(View units);
    void append(char16_t unit) { append(View(&unit, 1)); }
    void append(const YString &text);
    void appendLatin1(std::string_view bytes);
    /// Adds what putPadded() writes.
    void appendPadded(View text, int width, char16_t fill);

    int size() const { return m_text.size(); }
    YString take() { return m_failed ? YString() : std::move(m_text); }

private:
    char16_t *extend(yint64 count);

    YString m_text;
    bool m_failed = false;
};

} // namespace Tovrane::strings
