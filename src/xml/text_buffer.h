#pragma once

#include "xml/characters.h"

#include <span>

namespace Tovrane::xml {

/// A run of units in a TextBuffer. In a name with a prefix, the local name starts at `nameOffset`.
struct Slice {
    int position = 0;
    int size = 0;
    int nameOffset = 0;

    int end() const { return position + size; }
    Slice prefix() const { return {position, nameOffset > 0 ? nameOffset - 1 : 0}; }
    Slice localName() const { return {position + nameOffset, size - nameOffset}; }
};

/// Text that grows at its end without a string's checks, and whose slices go out as YStringRef.
///
/// Whoever gets such a reference may take a shared copy of the string, so after share() nothing may
/// be written until restart().
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer &) = delete;
    TextBuffer &operator=(const TextBuffer &) = delete;

    int size() const { return m_size; }
    /// Returns whether memory ran out. Text was lost then, so slices may lie beyond the end.
    bool hasFailed() const { return m_hasFailed; }

    /// Returns the slice from `position` to the end.
    Slice from(int position) const { return {position, m_size - position}; }
    View view(Slice slice) const { return {m_units + slice.position, std::size_t(slice.size)}; }
    std::span<char16_t> edit(Slice slice) { return {m_units + slice.position, view(slice).size()}; }
    YString toString(Slice slice) const { return strings::toString(view(slice)); }

    void append(View units);
    void append(char16_t unit)
    {
        if (m_size < m_capacity || grow())
            m_units[m_size++] = unit;
    }

    /// Returns the room behind the text, which is empty only for lack of memory.
    std::span<char16_t> room()
    {
        if (m_size == m_capacity)
            grow();
        return {m_units + m_size, m_units + m_capacity};
    }

    /// Sets the size: below the present one, or up to what was written to room().
    void resize(int size) { m_size = size; }

    YStringRef share(Slice slice)
    {
        publishSize();
        return {&m_string, slice.position, slice.size};
    }

    /// Keeps the first `size` units and allows writing again.
    void restart(int size = 0)
    {
        m_size = size;
        if (!m_string.isDetached())
            moveToOwnString(size);
        else
            m_units = reinterpret_cast<char16_t *>(m_string.data());
    }

private:
    void publishSize()
    {
        if (!m_units)
            return;
        m_string.data_ptr()->size = m_size;
        m_units[m_size] = 0;
    }

    bool grow() { return moveToOwnString(yint64(m_capacity) * 2); }
    bool moveToOwnString(yint64 capacity);

    YString m_string;
    char16_t *m_units = nullptr;
    int m_size = 0;
    int m_capacity = 0;
    bool m_hasFailed = false;
};

} // namespace Tovrane::xml
