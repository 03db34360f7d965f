#pragma once

#include <tovrane/core/byte_array.h>

#include <array>

namespace Tovrane {

/// A search for one pattern of bytes, prepared once and run on many texts. Several threads may
/// search with one matcher at the same time.
class Y_CORE_EXPORT YByteArrayMatcher {
public:
    /// Makes a matcher for the empty pattern, which matches everywhere.
    YByteArrayMatcher() = default;
    explicit YByteArrayMatcher(const YByteArray &pattern);
    /// Refers to `length` bytes without copying them. They must outlive the matcher and its copies.
    YByteArrayMatcher(const char *pattern, int length);

    // Moves copy too: a moved-from matcher would point at bytes that it no longer holds.
    YByteArrayMatcher(const YByteArrayMatcher &) = default;
    YByteArrayMatcher &operator=(const YByteArrayMatcher &) = default;

    /// Replaces the pattern.
    void setPattern(const YByteArray &pattern);
    /// Returns the pattern, as a new copy if the matcher only refers to it.
    YByteArray pattern() const;

    /// Returns the first position at or after `from` (negative: 0) that holds the pattern, or -1.
    int indexIn(const YByteArray &text, int from = 0) const;
    int indexIn(const char *text, int length, int from = 0) const;

private:
    YByteArray m_pattern; ///< Keeps `m_bytes` alive; null when they are the caller's.
    std::array<uchar, 256> m_skipTable{};
    const char *m_bytes = nullptr;
    int m_length = 0;
};

} // namespace Tovrane
