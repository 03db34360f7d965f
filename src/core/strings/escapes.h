#pragma once

#include "core/strings/text.h"

#include <climits>

namespace Tovrane::strings {

/// The lowest-numbered escapes of a text ("%1", "%L1", up to "%99"), which one call of
/// YString::arg() replaces. The text must outlive this object.
class LowestEscapes {
public:
    explicit LowestEscapes(const YString &text);

    bool isEmpty() const { return !hasPlain() && !hasLocalized(); }
    /// Return whether one of them is written without, or with, the "L".
    bool hasPlain() const { return m_plainCount > 0; }
    bool hasLocalized() const { return m_localizedCount > 0; }

    /// Returns the text with `plain` or `localized` in their places, padded with `fill` to `width`
    /// units: before the value, or behind it for a negative width.
    YString replaced(const YString &plain, const YString &localized, int width, YChar fill) const;

private:
    View m_text;
    int m_number = INT_MAX;
    int m_plainCount = 0;
    int m_localizedCount = 0;
    int m_totalLength = 0;
};

} // namespace Tovrane::strings
