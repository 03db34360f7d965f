#pragma once

#include <tovrane/core/flags.h>
#include <tovrane/core/string.h>

namespace Tovrane {

struct HB_CharAttributes;

/// Walks the grapheme, word, line-break or sentence boundaries of a text, by the rules of Unicode
/// 5.0 (UAX #14 and #29). A spacing mark stays in the grapheme cluster of its base.
///
/// The text is analysed once, on construction. Positions count UTF-16 units and lie between them,
/// from 0 to the length; after a step past either end the position is -1. A finder belongs to one
/// thread at a time, and its copies are independent of it.
class Y_CORE_EXPORT YTextBoundaryFinder {
public:
    enum BoundaryType { Grapheme, Word, Line, Sentence };

    enum BoundaryReason { NotABoundary = 0, WordStart = 1, WordEnd = 2 };
    using BoundaryReasons = YFlags<BoundaryReason>;

    /// Makes a finder that is not valid.
    YTextBoundaryFinder() = default;
    /// Makes a finder at the start of `text`, which it shares.
    YTextBoundaryFinder(BoundaryType type, const YString &text);
    /// Makes a finder over the caller's units, which must outlive it and its copies. Given a
    /// `buffer` of at least 4 bytes a unit, which must outlive it too, it allocates nothing.
    YTextBoundaryFinder(BoundaryType type, const YChar *chars, int length, uchar *buffer = nullptr,
                        int bufferSize = 0);
    YTextBoundaryFinder(const YTextBoundaryFinder &other);
    YTextBoundaryFinder(YTextBoundaryFinder &&other) noexcept { swap(other); }
    ~YTextBoundaryFinder();

    YTextBoundaryFinder &operator=(const YTextBoundaryFinder &other);
    YTextBoundaryFinder &operator=(YTextBoundaryFinder &&other) noexcept;

    /// Returns whether the finder was given a text, and had the memory to analyse it.
    bool isValid() const { return m_attributes; }
    BoundaryType type() const { return m_type; }
    /// Returns the text; a copy, if it is the caller's units.
    YString string() const;

    int position() const { return m_position; }
    /// Moves to the nearest position inside the text, whether or not it is a boundary.
    void setPosition(int position);
    void toStart() { m_position = 0; }
    void toEnd() { m_position = m_length; }

    /// Move to the next or the previous boundary, or else to that end of the text, and return the
    /// new position: -1 when the finder was at that end already.
    int toNextBoundary();
    int toPreviousBoundary();

    /// Returns whether the position is a boundary. The end always is; the start is no line break.
    bool isAtBoundary() const;
    /// Returns whether a word starts or ends at the boundary, judged by the white space around it.
    BoundaryReasons boundaryReasons() const;

private:
    void swap(YTextBoundaryFinder &other) noexcept;
    void allocateAttributes();
    bool isBoundary(int position) const;

    BoundaryType m_type = Grapheme;
    YString m_text;
    const YChar *m_chars = nullptr;
    int m_length = 0;
    int m_position = 0;
    bool m_ownsAttributes = false;
    HB_CharAttributes *m_attributes = nullptr;
};

Y_DECLARE_FLAG_OPERATORS(YTextBoundaryFinder::BoundaryReasons)

} // namespace Tovrane
