/*
 * Builds a translation catalogue in memory, so that tests can load one, damage it or write it to a
 * file. build() encodes the messages one after another, notes where each begins, and sorts these
 * offsets by hash. The parts then follow the fixed first 16 bytes as blocks of a tag, a length and
 * data.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tovrane::test {

/// Writes the bytes of a translation catalogue.
struct CatalogueBuilder {
    struct Message {
        std::string context;
        std::string source;
        std::vector<std::u16string> forms;
        std::string comment = {};
    };

    std::vector<Message> messages;
    std::string pluralRules = {};
    /// The names for the optional block of contexts.
    std::vector<std::string> contexts = {};

    std::string build() const
    {
        std::string bodies;
        std::multimap<std::uint32_t, std::size_t> offsets;
        for (const Message &message : messages) {
            // The comment joins the source without a separator, so "Open" with "an account" has
            // the same hash as "Openan account".
            offsets.emplace(elfHash(message.source + message.comment), bodies.size());
            bodies += encode(message);
        }
        std::string hashes;
        for (const auto &[hash, offset] : offsets)
            hashes += bigEndian(hash) + bigEndian(offset);

        return "\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd"
               + block('\x2f', contextTable()) + block('\x88', pluralRules) + block('\x42', hashes)
               + block('\x69', bodies);
    }

    /// A block, or a field of a message; nothing for no data.
    static std::string block(char tag, const std::string &data)
    {
        // For tag 1 and "ab" this gives 01 00000002 6162.
        return data.empty() ? "" : tag + bigEndian(data.size()) + data;
    }

private:
    static std::string bigEndian(std::size_t value, int size = 4)
    {
        std::string bytes;
        while (size-- > 0)
            bytes += char(value >> 8 * size);
        return bytes;
    }

    static std::uint32_t elfHash(const std::string &text)
    {
        std::uint32_t hash = 0;
        for (const unsigned char byte : text) {
            hash = (hash << 4) + byte;
            const std::uint32_t top = hash & 0xf0000000;
            hash ^= top | top >> 24;
        }
        // No text gets the hash 0, not even an empty one.
        return std::max(hash, 1u);
    }

    static std::string encode(const Message &message)
    {
        std::string fields = '\5' + bigEndian(0);
        for (const std::u16string &form : message.forms) {
            // The length counts bytes, two per unit. An empty form still gets its header and so
            // counts as a form.
            fields += '\3' + bigEndian(2 * form.size());
            for (const char16_t unit : form)
                fields += bigEndian(unit, 2);
        }
        return fields + block('\10', message.comment) + block('\6', message.source + '\0')
               + block('\7', message.context) + '\1';
    }

    std::string contextTable() const
    {
        constexpr int BucketCount = 3;
        std::string buckets[BucketCount];
        for (const std::string &name : contexts)
            buckets[elfHash(name) % BucketCount] += char(name.size()) + name;

        std::string table = bigEndian(BucketCount, 2);
        // The first two bytes stay unused, because offset 0 marks an empty bucket.
        std::string chains(2, '\0');
        for (const std::string &bucket : buckets) {
            table += bigEndian(bucket.empty() ? 0 : chains.size() / 2, 2);
            // One or two zeros end a chain at an even size, since offsets count pairs of bytes.
            // "Menu" with its length takes 5 bytes and one zero, so a chain after it begins 3
            // pairs later.
            chains += bucket + std::string(2 - bucket.size() % 2, '\0');
        }
        return contexts.empty() ? "" : table + chains;
    }
};

} // namespace Tovrane::test
