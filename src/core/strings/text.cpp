/*
 * Turns Latin-1 bytes, padded text and collected pieces into runs of char16_t. Padding is measured
 * by paddedSize() and then written by putPadded(), so the two must agree. Builder gets its room
 * from extend(), whose failure flag stays set: from then on it gives no room, and take() returns
 * the null string.
 */
#include "core/strings/text.h"

#include <emmintrin.h>

namespace Tovrane::strings {

char16_t *widen(char16_t *out, std::string_view latin1)
{
    constexpr std::size_t Step = sizeof(__m128i) / sizeof(char16_t);
    for (; latin1.size() >= Step; latin1.remove_prefix(Step), out += Step) {
        // Loads 8 bytes and interleaves them with zeros, which makes 8 units. Of 19 bytes, two
        // rounds take 16 and the loop below takes 3.
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(latin1.data()));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                         _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    }
    for (const char byte : latin1)
        *out++ = uchar(byte);
    return out;
}

yint64 paddedSize(View text, int width)
{
    // Widening before abs() keeps the least int from overflowing.
    return std::max<yint64>(std::abs(yint64(width)), text.size());
}

char16_t *putPadded(char16_t *out, View text, int width, char16_t fill)
{
    const yint64 padding = paddedSize(text, width) - text.size();
    return width < 0 ? std::fill_n(units::put(out, text), padding, fill)
                     : units::put(std::fill_n(out, padding, fill), text);
}

Widened::Widened(YLatin1String text)
{
    const std::string_view bytes = strings::view(text);
    // Even an empty text points at m_short here, which keeps the object true.
    if (bytes.size() <= std::size(m_short))
        m_units = View(m_short, widen(m_short, bytes));
    else if (!m_long.emplace(text).isNull())
        m_units = strings::view(*m_long);
}

/// Returns the place for `count` more units, or null when there are none to write or no room.
char16_t *Builder::extend(yint64 count)
{
    if (count == 0 || m_failed)
        return nullptr;
    const int oldSize = m_text.size();
    if (const auto newSize = YxPrivate::checkedSize(count, 1, oldSize))
        m_text.resize(*newSize);
    // `count` is not 0 here, so an unchanged size means that the string could not grow.
    m_failed = m_text.size() == oldSize;
    return m_failed ? nullptr : reinterpret_cast<char16_t *>(m_text.data()) + oldSize;
}

void Builder::append(View units)
{
    if (char16_t *const out = extend(units.size()))
        units::put(out, units);
}

void Builder::append(const YString &text)
{
    if (m_text.isNull())
        m_text = text;
    else
        append(view(text));
}

void Builder::appendLatin1(std::string_view bytes)
{
    if (char16_t *const out = extend(bytes.size()))
        widen(out, bytes);
}

void Builder::appendPadded(View text, int width, char16_t fill)
{
    if (char16_t *const out = extend(paddedSize(text, width)))
        putPadded(out, text, width, fill);
}

} // namespace Tovrane::strings
