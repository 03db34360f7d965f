#pragma once

namespace Tovrane {

/// A 0-terminated Latin-1 text that string operations take without first making a YString of it.
///
/// It only points at the text, which may be null and must outlive it. Its comparisons are declared
/// with YString.
class YLatin1String {
public:
    constexpr explicit YLatin1String(const char *text) : m_text(text) {}

    constexpr const char *latin1() const { return m_text; }

private:
    const char *m_text;
};

} // namespace Tovrane
