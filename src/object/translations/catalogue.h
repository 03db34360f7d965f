#pragma once

#include <tovrane/core/string.h>

#include <optional>
#include <string_view>

namespace Tovrane::translations {

/// What a message is looked up by.
struct MessageKey {
    std::string_view context;
    std::string_view sourceText;
    std::string_view comment;
};

/// A view of the bytes of a catalogue: 16 magic bytes, then blocks of a tag byte, a 32-bit length
/// and data. All integers are big-endian, and none is trusted.
class Catalogue {
public:
    /// Finds the blocks. Returns nothing for other data, or when a block is cut short.
    static std::optional<Catalogue> parse(std::string_view bytes);

    bool isEmpty() const { return m_messages.empty() && m_hashes.empty() && m_contexts.empty(); }

    /// Returns the translation in the plural form for `count` (negative: the first), or null.
    YString find(MessageKey key, int count) const;

private:
    bool hasContext(std::string_view context) const;
    YString findExactly(const MessageKey &key, int form) const;

    /// Runs of tagged fields.
    std::string_view m_messages;
    /// Sorted pairs of a hash of source text and comment, and an offset into the messages.
    std::string_view m_hashes;
    /// Optional: a hash table of the contexts that have messages.
    std::string_view m_contexts;
    /// Optional: the program that pluralForm() runs.
    std::string_view m_pluralRules;
};

} // namespace Tovrane::translations
