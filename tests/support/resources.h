/*
 * Builds a resource file in memory from a tree of nodes. buildResources() walks a growing list
 * breadth first and fills three blocks, for the tree, the names and the data, whose entries refer
 * to each other by offset or index; a header with the blocks' offsets goes in front.
 */
#pragma once

#include <tovrane/core/hash_functions.h>
#include <tovrane/text/locale.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tovrane::test {

/// A file or a directory of compiled-in resources.
struct ResourceNode {
    YString name;
    std::string bytes = {};
    std::vector<ResourceNode> children = {};
    bool isCompressed = false;
    YLocale::Language language = YLocale::C;
    YLocale::Country country = YLocale::AnyCountry;
};

/// Appends a big-endian integer of `width` bytes.
inline void put(std::string &block, std::size_t value, int width)
{
    // The highest byte comes first: 0x1234 with width 2 gives 0x12, then 0x34.
    while (width-- > 0)
        block += char(value >> 8 * width);
}

/// Returns the "yres" form of a root directory. A node with children is a directory.
inline std::string buildResources(std::vector<ResourceNode> entries)
{
    std::vector<ResourceNode> nodes = {{"", "", std::move(entries)}};
    std::string tree, names, data;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // A copy, because the insertion below may move the elements of `nodes`.
        ResourceNode node = nodes[i];
        put(tree, names.size(), 4);
        put(names, node.name.size(), 2), put(names, yHash(node.name), 4);
        for (const YChar unit : node.name)
            put(names, unit.unicode(), 2);

        if (node.children.empty()) {
            put(tree, node.isCompressed, 2), put(tree, node.country, 2),
                put(tree, node.language, 2);
            // Both branches write 14 bytes for a node, so node i starts at 14 * i in the tree.
            put(tree, data.size(), 4), put(data, node.bytes.size(), 4), data += node.bytes;
        } else {
            // The size of `nodes` before the insertion is the index of the first child; the others
            // follow it directly.
            put(tree, 2, 2), put(tree, node.children.size(), 4), put(tree, nodes.size(), 4);
            // Siblings are stored by ascending hash, and those with equal hashes keep the order
            // given.
            std::ranges::stable_sort(node.children, {},
                                     [](const ResourceNode &n) { return yHash(n.name); });
            nodes.insert(nodes.end(), node.children.begin(), node.children.end());
        }
    }
    std::string file = "yres";
    // The header takes 20 bytes, the four of "yres" and four fields of four, so the tree starts at
    // 20.
    for (const std::size_t field :
         {std::size_t(1), std::size_t(20), 20 + tree.size(), 20 + tree.size() + data.size()})
        put(file, field, 4);
    return file + tree + data + names;
}

} // namespace Tovrane::test
