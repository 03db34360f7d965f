#include "object/translations/catalogue.h"

#include "object/translations/byte_reader.h"
#include "object/translations/plural_rules.h"

#include <algorithm>
#include <ranges>

namespace Tovrane::translations {
namespace {

constexpr std::string_view Magic =
    "\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd";

enum class Block : uchar {
    End = 0,
    Contexts = 0x2f,
    Hashes = 0x42,
    Messages = 0x69,
    PluralRules = 0x88,
};

enum class Field : uchar {
    End = 1,
    Translation = 3,
    Unused = 5,
    SourceText = 6,
    Context = 7,
    Comment = 8,
};

constexpr std::size_t BlockHeaderSize = sizeof(Block) + sizeof(yuint32);
constexpr std::size_t HashEntrySize = 2 * sizeof(yuint32);

/// The ELF hash of the texts in a row; never 0.
yuint32 elfHash(std::initializer_list<std::string_view> texts)
{
    constexpr yuint32 TopBits = 0xf0000000;
    yuint32 hash = 0;
    for (const uchar byte : texts | std::views::join) {
        hash = (hash << 4) + byte;
        hash = (hash ^ ((hash & TopBits) >> 24)) & ~TopBits;
    }
    return hash != 0 ? hash : 1;
}

/// A stored text may or may not have its terminator.
bool matches(std::string_view stored, std::string_view text)
{
    if (stored.ends_with('\0'))
        stored.remove_suffix(1);
    return stored == text;
}

YString decodeUtf16(std::string_view image)
{
    YString text(YLatin1String(""));
    text.resize(int(image.size() / sizeof(char16_t)));
    ByteReader units(image);
    std::generate_n(text.data(), text.size(), [&] { return YChar(units.read<char16_t>()); });
    return text;
}

/// Returns the bytes of a plural form of the message at `fields`, if it is the one for `key`.
std::optional<std::string_view> readMessage(ByteReader fields, const MessageKey &key, int form)
{
    const auto text = [&] { return fields.readCounted<yuint32>(); };
    std::optional<std::string_view> translation;
    for (bool isMatching = true; isMatching;) {
        switch (fields.read<Field>()) {
        case Field::End:
            return translation;
        case Field::Translation:
            if (const std::string_view stored = text(); form-- == 0)
                translation = stored;
            break;
        case Field::Unused:
            fields.read<yuint32>();
            break;
        case Field::SourceText:
            isMatching = matches(text(), key.sourceText);
            break;
        case Field::Context:
            isMatching = matches(text(), key.context);
            break;
        case Field::Comment: {
            const std::string_view stored = text();
            isMatching = stored.starts_with('\0') || matches(stored, key.comment);
            break;
        }
        default: // also after a failed read
            isMatching = false;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Catalogue> Catalogue::parse(std::string_view bytes)
{
    if (!bytes.starts_with(Magic))
        return std::nullopt;

    Catalogue catalogue;
    for (ByteReader reader(bytes, Magic.size()); reader.remaining() >= BlockHeaderSize;) {
        const auto tag = reader.read<Block>();
        const auto size = reader.read<yuint32>();
        if (tag == Block::End || size == 0)
            break;
        const std::string_view block = reader.take(size);
        if (reader.hasFailed())
            return std::nullopt;

        if (tag == Block::Contexts)
            catalogue.m_contexts = block;
        else if (tag == Block::Hashes)
            catalogue.m_hashes = block;
        else if (tag == Block::Messages)
            catalogue.m_messages = block;
        else if (tag == Block::PluralRules)
            catalogue.m_pluralRules = block;
    }
    return catalogue;
}

YString Catalogue::find(MessageKey key, int count) const
{
    if (!m_contexts.empty() && !hasContext(key.context))
        return {};
    const std::optional<int> form = count >= 0 ? pluralForm(m_pluralRules, count) : 0;
    if (!form)
        return {};

    const YString translation = findExactly(key, *form);
    if (!translation.isNull() || key.comment.empty())
        return translation;
    key.comment = {};
    return findExactly(key, *form);
}

// The block is an array of 16-bit words: the number of buckets, an offset for each, and the chains,
// in which the offsets count words. A chain is a row of counted names that ends with an empty one.
bool Catalogue::hasContext(std::string_view context) const
{
    const auto atWord = [&](std::size_t i) { return ByteReader(m_contexts, i * sizeof(yuint16)); };
    const auto bucketCount = atWord(0).read<yuint16>();
    if (bucketCount == 0)
        return false;
    const auto offset = atWord(1 + elfHash({context}) % bucketCount).read<yuint16>();
    if (offset == 0)
        return false;

    for (ByteReader chain = atWord(1 + bucketCount + offset);;) {
        const std::string_view name = chain.readCounted<uchar>();
        if (name.empty())
            return false;
        if (matches(name, context))
            return true;
    }
}

YString Catalogue::findExactly(const MessageKey &key, int form) const
{
    const auto entry = [&](int i) { return ByteReader(m_hashes, i * HashEntrySize); };
    const auto hashOf = [&](int i) { return entry(i).read<yuint32>(); };
    const auto entries = std::views::iota(0, int(m_hashes.size() / HashEntrySize));

    const yuint32 hash = elfHash({key.sourceText, key.comment});
    for (auto i = std::ranges::lower_bound(entries, hash, {}, hashOf); i != entries.end(); ++i) {
        ByteReader candidate = entry(*i);
        if (candidate.read<yuint32>() != hash)
            break;
        const ByteReader message(m_messages, candidate.read<yuint32>());
        if (const std::optional<std::string_view> translation = readMessage(message, key, form))
            return decodeUtf16(*translation);
    }
    return {};
}

} // namespace Tovrane::translations
