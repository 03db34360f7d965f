/*
 * Appends runs of units and moves the text into a string that is larger or no longer shared.
 */
#include "xml/text_buffer.h"

#include <algorithm>

namespace Tovrane::xml {

void TextBuffer::append(View units)
{
    for (const char16_t unit : units)
        append(unit);
}

bool TextBuffer::moveToOwnString(yint64 capacity)
{
    constexpr yint64 LeastCapacity = 256;

    YString own = m_hasFailed ? YString() : strings::allocate(std::max(capacity, LeastCapacity));
    if (own.isNull()) {
        m_hasFailed = true;
        // Leaves no spare capacity, so append() drops its unit instead of writing past the end.
        m_capacity = m_size;
        return false;
    }
    char16_t *const units = reinterpret_cast<char16_t *>(own.data());
    std::copy_n(m_units, m_size, units);
    m_units = units;
    m_capacity = own.size();
    m_string = std::move(own);
    return true;
}

} // namespace Tovrane::xml
