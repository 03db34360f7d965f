#pragma once

#include "io/streams/text_stream_private.h"

#include <optional>

namespace Tovrane::io {

/// Takes characters, words, lines and numbers from a text stream that has a source. Each reader
/// returns null or nothing when the input holds no such item.
class TextScanner {
public:
    static constexpr int NoLimit = INT_MAX;

    explicit TextScanner(YTextStreamPrivate &stream) : m_stream(stream) {}

    void skipWhiteSpace();
    std::optional<YChar> readChar();
    YString readText(int limit);
    YString readLine(int limit);

    /// These skip white space first. An integer is its value modulo 2^64.
    YString readWord();
    std::optional<yuint64> readInteger();
    /// A float is read from the text, not narrowed from a double, and fails beyond its range.
    template <typename Real>
    std::optional<Real> readReal();

private:
    char16_t peek(int offset = 0);
    template <typename Find>
    int lengthUpTo(int limit, Find find);
    YString take(int length, int delimiterLength = 0);

    int baseOfPrefix();
    std::optional<yuint64> readPrefixedDigits(int base, strings::View prefix);
    std::optional<yuint64> readDecimal();
    int lengthOfPrefix(int offset, strings::View lowerCaseWord);
    int endOfFiniteReal(int offset);

    YTextStreamPrivate &m_stream;
};

} // namespace Tovrane::io
