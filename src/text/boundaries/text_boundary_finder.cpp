/*
 * Finds the boundaries in a text by analysing all of it on construction, into one record a unit;
 * moving about then only reads those records. They lie in a buffer of the caller if it is large
 * enough, or else in a block that the finder owns. A position of -1 means that a move found
 * nothing further, and it lasts until setPosition() is called.
 */
#include <tovrane/text/text_boundary_finder.h>

#include "text/boundaries/analysis.h"

#include <tovrane/core/memory.h>

#include <algorithm>
#include <utility>

namespace Tovrane {

YTextBoundaryFinder::YTextBoundaryFinder(BoundaryType type, const YString &text)
    : YTextBoundaryFinder(type, text.unicode(), text.size())
{
    m_text = text;
}

YTextBoundaryFinder::YTextBoundaryFinder(BoundaryType type, const YChar *chars, int length,
                                         uchar *buffer, int bufferSize)
    : m_type(type), m_chars(chars), m_length(chars ? std::max(length, 0) : 0)
{
    // Dividing avoids the overflow that multiplying the length could cause. A buffer of 10 bytes
    // holds 10 / 4 = 2 records, enough for two units but not for three.
    if (buffer && bufferSize / int(sizeof(HB_CharAttributes)) >= m_length)
        m_attributes = reinterpret_cast<HB_CharAttributes *>(buffer);
    else
        allocateAttributes();
    if (!m_attributes)
        return;

    // This clears the records, so it must run before the word and sentence analyses. It already
    // covers Grapheme and Line.
    yGetCharAttributes(reinterpret_cast<const ushort *>(chars), m_length, nullptr, 0, m_attributes);
    if (type == Word)
        boundaries::markWords(strings::view(chars, length), m_attributes);
    else if (type == Sentence)
        boundaries::markSentences(strings::view(chars, length), m_attributes);
}

YTextBoundaryFinder::YTextBoundaryFinder(const YTextBoundaryFinder &other)
    : m_type(other.m_type), m_text(other.m_text), m_chars(other.m_chars), m_length(other.m_length),
      m_position(other.m_position)
{
    // The copy gets a block of its own even if the other finder uses a caller's buffer. If the
    // allocation fails, the copy has no records.
    if (other.m_attributes)
        allocateAttributes();
    if (m_attributes)
        std::copy_n(other.m_attributes, m_length, m_attributes);
}

YTextBoundaryFinder::~YTextBoundaryFinder()
{
    if (m_ownsAttributes)
        yFree(m_attributes);
}

YTextBoundaryFinder &YTextBoundaryFinder::operator=(const YTextBoundaryFinder &other)
{
    // The temporary selects the move assignment, which swaps, so the old records go away with the
    // temporary.
    return this == &other ? *this : *this = YTextBoundaryFinder(other);
}

YTextBoundaryFinder &YTextBoundaryFinder::operator=(YTextBoundaryFinder &&other) noexcept
{
    swap(other);
    return *this;
}

void YTextBoundaryFinder::swap(YTextBoundaryFinder &other) noexcept
{
    std::swap(m_type, other.m_type);
    m_text.swap(other.m_text);
    std::swap(m_chars, other.m_chars);
    std::swap(m_length, other.m_length);
    std::swap(m_position, other.m_position);
    // The flag must travel with the pointer, or a destructor would free a caller's buffer or leak
    // a block.
    std::swap(m_ownsAttributes, other.m_ownsAttributes);
    std::swap(m_attributes, other.m_attributes);
}

void YTextBoundaryFinder::allocateAttributes()
{
    // An empty text gets a block too, which makes its finder valid.
    const auto size = YxPrivate::checkedSize(std::max(m_length, 1), sizeof(HB_CharAttributes));
    // A size that overflows is treated like a failed allocation and leaves no records.
    m_attributes = size ? static_cast<HB_CharAttributes *>(yMalloc(*size)) : nullptr;
    m_ownsAttributes = true;
}

YString YTextBoundaryFinder::string() const
{
    return m_chars == m_text.unicode() && m_length == m_text.size() ? m_text
                                                                    : YString(m_chars, m_length);
}

void YTextBoundaryFinder::setPosition(int position)
{
    m_position = std::clamp(position, 0, m_length);
}

int YTextBoundaryFinder::toNextBoundary()
{
    if (!isValid() || m_position < 0 || m_position == m_length)
        return m_position = -1;
    // Needs no check for the end, because isBoundary() is true at m_length.
    do
        ++m_position;
    while (!isBoundary(m_position));
    return m_position;
}

int YTextBoundaryFinder::toPreviousBoundary()
{
    if (!isValid() || m_position <= 0)
        return m_position = -1;
    // Stops at 0 even when no boundary is marked there, as with Line, whose first record has
    // NoBreak.
    do
        --m_position;
    while (m_position > 0 && !isBoundary(m_position));
    return m_position;
}

bool YTextBoundaryFinder::isAtBoundary() const
{
    return isValid() && m_position >= 0 && isBoundary(m_position);
}

bool YTextBoundaryFinder::isBoundary(int position) const
{
    // The end has no record, so it must be answered before the array is indexed.
    if (position == m_length)
        return true;
    const HB_CharAttributes &place = m_attributes[position];
    switch (m_type) {
    case Grapheme:
        return place.cursorStop;
    case Word:
        return place.wordBoundary;
    case Line:
        // Takes in forced breaks as well, and relies on NoBreak being the lowest of the values.
        return place.lineBreak >= HB_CharAttributes::BreakAllowed;
    case Sentence:
        return place.sentenceBoundary;
    }
    return false;
}

YTextBoundaryFinder::BoundaryReasons YTextBoundaryFinder::boundaryReasons() const
{
    if (!isAtBoundary() || m_length == 0)
        return NotABoundary;
    // The bound matters for m_position + 1, which can equal m_length.
    const auto isSpace = [this](int i) { return i < m_length && m_attributes[i].whiteSpace; };
    if (m_position == 0)
        return isSpace(0) ? NotABoundary : WordStart;
    if (m_position == m_length)
        return isSpace(m_length - 1) ? NotABoundary : WordEnd;

    const bool afterSpace = isSpace(m_position - 1);
    const bool beforeSpace = isSpace(m_position);
    // In "a b", position 1 gives only WordEnd and position 2 only WordStart. In "a,b", position 1
    // has no space on either side and gives both.
    BoundaryReasons reasons;
    if (afterSpace || !beforeSpace)
        reasons |= WordStart;
    if (!afterSpace || beforeSpace || isSpace(m_position + 1))
        reasons |= WordEnd;
    return reasons;
}

} // namespace Tovrane
