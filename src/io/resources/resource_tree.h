#pragma once

// The stored form of resources: three blocks, all numbers big-endian.
//
//   tree    14-byte nodes, the root first: name offset (32), flags (16), and then for a directory
//           the child count (32) and the first child (32), for a file the country (16), the
//           language (16) and the data offset (32). Children ascend by their signed name hash.
//   names   length (16), hash (32), UTF-16 units
//   data    size (32), bytes
//
// The "yres" form holds all three behind a header: "yres", the version (32), and the offsets (32)
// of the tree, the data and the names.

#include <tovrane/core/string_list.h>
#include <tovrane/text/locale.h>

#include <optional>
#include <span>

namespace Tovrane::resources {

constexpr int formatVersion = 1;

/// A view of the three blocks. Its members trust them.
class Tree {
public:
    using Node = yuint32;
    using Bytes = std::span<const uchar>;

    Tree(const uchar *nodes, const uchar *names, const uchar *data)
        : m_nodes(nodes), m_names(names), m_data(data)
    {}

    /// Returns the blocks of a "yres" buffer, of which only the header is checked.
    static std::optional<Tree> fromBuffer(const uchar *buffer);
    /// The same for outside input: its nodes must form a tree, and all they name lie in `bytes`.
    static std::optional<Tree> fromUntrusted(Bytes bytes);

    bool operator==(const Tree &) const = default;

    /// Returns the node at a clean path; of a file's variants, the best one for `locale`.
    std::optional<Node> find(const YString &path, const YLocale &locale) const;

    bool isDirectory(Node node) const;
    bool isCompressed(Node node) const;
    /// The stored bytes of a file, and the names in a directory; empty for the other kind.
    Bytes contents(Node node) const;
    YStringList childNames(Node node) const;

private:
    class Validator;

    template <typename Integer>
    Integer field(Node node, int offset) const;
    auto children(Node directory) const;
    auto childrenNamed(Node directory, const YString &name) const;
    std::optional<Node> findLast(Node directory, const YString &name, const YLocale &locale) const;
    const uchar *nameEntry(Node node) const;
    YString nameOf(Node node) const;

    const uchar *m_nodes;
    const uchar *m_names;
    const uchar *m_data;
};

} // namespace Tovrane::resources
