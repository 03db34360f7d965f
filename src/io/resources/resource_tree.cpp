/*
 * Reads the stored resource tree in place, without building any structure of its own. A path is
 * followed from the root node by a binary search on name hashes in each directory, and the last
 * segment is then matched against the locale. The readers do no bounds checks, so a tree from
 * outside has to pass through fromUntrusted(), which walks every node it can reach before handing
 * the tree out.
 */
#include "io/resources/resource_tree.h"

#include "core/bytes/byte_order.h"
#include "core/global/nesting.h"

#include <ranges>
#include <vector>

namespace Tovrane::resources {
namespace {

enum HeaderField { VersionAt = 4, TreeAt = 8, DataAt = 12, NamesAt = 16, HeaderSize = 20 };
enum NodeField { NameAt = 0, FlagsAt = 4, ChildCountAt = 6, FirstChildAt = 10, NodeSize = 14 };
// A file uses the bytes from offset 6 on for these, where a directory has its child range, so the
// Directory flag decides which set may be read.
enum FileField { CountryAt = 6, LanguageAt = 8, ContentsAt = 10 };
enum NameField { HashAt = 2, UnitsAt = 6 };
enum NodeFlag { Compressed = 1, Directory = 2 };

constexpr std::string_view magic = "yres";
constexpr Tree::Node rootNode = 0;

template <typename Integer>
Integer number(const uchar *at)
{
    return bytes::load<Integer>(at, std::endian::big);
}

} // namespace

template <typename Integer>
Integer Tree::field(Node node, int offset) const
{
    // The index is widened before it is multiplied, so that with a 64-bit size the product does
    // not wrap at 32 bits.
    return number<Integer>(m_nodes + std::size_t(node) * NodeSize + offset);
}

auto Tree::children(Node directory) const
{
    // Siblings are stored side by side, so a first child of 5 and a count of 3 mean the nodes 5, 6
    // and 7.
    const Node first = field<yuint32>(directory, FirstChildAt);
    return std::views::iota(first, first + field<yuint32>(directory, ChildCountAt));
}

auto Tree::childrenNamed(Node directory, const YString &name) const
{
    const auto all = children(directory);
    const auto hashOf = [this](Node node) { return number<yint32>(nameEntry(node) + HashAt); };
    // The search needs the children in ascending order of the signed hash, where 0x80000000 comes
    // before 0. Different names can share a hash, so the names are compared as well. The view is
    // lazy and refers to `name`, which must outlive it.
    return std::ranges::equal_range(all, yint32(yHash(name)), {}, hashOf)
           | std::views::filter([this, &name](Node node) { return nameOf(node) == name; });
}

const uchar *Tree::nameEntry(Node node) const
{
    return m_names + field<yuint32>(node, NameAt);
}

YString Tree::nameOf(Node node) const
{
    const uchar *const entry = nameEntry(node);
    YString name(number<yuint16>(entry), YChar());
    for (int i = 0; i < name.size(); ++i)
        name[i] = YChar(number<yuint16>(entry + UnitsAt + i * sizeof(yuint16)));
    return name;
}

bool Tree::isDirectory(Node node) const
{
    return field<yuint16>(node, FlagsAt) & Directory;
}

bool Tree::isCompressed(Node node) const
{
    return !isDirectory(node) && (field<yuint16>(node, FlagsAt) & Compressed);
}

Tree::Bytes Tree::contents(Node node) const
{
    if (isDirectory(node))
        return {};
    // The entry starts with its size: 00 00 00 03 61 62 63 gives the three bytes from 61 on.
    const uchar *const entry = m_data + field<yuint32>(node, ContentsAt);
    return {entry + sizeof(yuint32), number<yuint32>(entry)};
}

YStringList Tree::childNames(Node node) const
{
    YStringList names;
    if (isDirectory(node)) {
        for (const Node child : children(node))
            names.append(nameOf(child));
    }
    return names;
}

std::optional<Tree::Node> Tree::find(const YString &path, const YLocale &locale) const
{
    YStringList segments = path.split(u'/', YString::SkipEmptyParts);
    if (segments.isEmpty())
        return rootNode;

    const YString last = segments.takeLast();
    Node directory = rootNode;
    for (const YString &segment : segments) {
        auto matches = childrenNamed(directory, segment);
        // Only the last segment may name a file; a file in the middle of the path ends the search.
        if (matches.empty() || !isDirectory(matches.front()))
            return std::nullopt;
        directory = matches.front();
    }
    return findLast(directory, last, locale);
}

/// Prefers the locale's own variant, then one for its language, then one for the C language.
std::optional<Tree::Node> Tree::findLast(Node directory, const YString &name,
                                         const YLocale &locale) const
{
    std::optional<Node> fallback;
    // With variants for C, German and German in Austria, a locale of German in Austria gets the
    // third at once. Without that one it gets the plain German variant wherever it stands, because
    // the own language replaces a fallback while C only fills an empty one. Variants for other
    // languages alone give nothing.
    for (const Node node : childrenNamed(directory, name)) {
        const int country = field<yuint16>(node, CountryAt);
        const int language = field<yuint16>(node, LanguageAt);
        const bool isOwnLanguage = language == locale.language();
        if (isDirectory(node) || (isOwnLanguage && country == locale.country()))
            return node;
        if (country == YLocale::AnyCountry
            && (isOwnLanguage || (language == YLocale::C && !fallback)))
            fallback = node;
    }
    return fallback;
}

std::optional<Tree> Tree::fromBuffer(const uchar *buffer)
{
    if (!buffer || !std::equal(magic.begin(), magic.end(), buffer)
        || number<yuint32>(buffer + VersionAt) != formatVersion)
        return std::nullopt;
    const auto block = [=](HeaderField at) { return buffer + number<yuint32>(buffer + at); };
    // The header lists the data before the names, but the constructor takes the names first.
    return Tree(block(TreeAt), block(NamesAt), block(DataAt));
}

/// Walks a tree whose three blocks begin inside the bytes, and visits no node twice.
class Tree::Validator {
public:
    // One flag for each whole node that fits between the start of the tree and the end of the
    // bytes: 30 bytes give 2. An index below this size can therefore be read in full. m_end has to
    // stay declared before m_isVisited, which is sized from it.
    Validator(const Tree &tree, Bytes bytes)
        : m_tree(tree), m_end(bytes.data() + bytes.size()),
          m_isVisited((m_end - tree.m_nodes) / NodeSize)
    {}

    bool isSound()
    {
        // The root's flags may be read only once there is room for at least one node.
        return !m_isVisited.empty() && m_tree.isDirectory(rootNode) && isSound(rootNode);
    }

private:
    bool fits(const uchar *block, yuint64 offset, yuint64 size) const
    {
        // Both values come from 32-bit or smaller fields, so their 64-bit sum cannot wrap.
        return offset + size <= yuint64(m_end - block);
    }

    bool isSound(Node node)
    {
        const NestingLevel level(m_depth);
        // The caller must have checked that the node is in range. A second visit means a cycle or
        // a shared child, and the depth limit bounds the recursion.
        if (level.isTooDeep() || m_isVisited[node])
            return false;
        m_isVisited[node] = true;
        if (!m_tree.isDirectory(node))
            return hasSoundContents(node);

        const yuint64 count = m_tree.field<yuint32>(node, ChildCountAt);
        // The sum is made in 64 bits: a first child of 4294967295 and a count of 2 give
        // 4294967297, not 1. Without children the first child is never followed, so it is not
        // checked.
        if (count > 0 && m_tree.field<yuint32>(node, FirstChildAt) + count > m_isVisited.size())
            return false;
        return std::ranges::all_of(m_tree.children(node), [this](Node child) {
            return hasSoundName(child) && isSound(child);
        });
    }

    bool hasSoundName(Node node) const
    {
        const yuint64 offset = m_tree.field<yuint32>(node, NameAt);
        // The length may be read only after the six bytes before the units are known to fit. A
        // length of 3 then needs another 6 bytes.
        if (!fits(m_tree.m_names, offset, UnitsAt)
            || !fits(m_tree.m_names, offset + UnitsAt,
                     number<yuint16>(m_tree.nameEntry(node)) * sizeof(yuint16)))
            return false;
        // A separator in a name could lead a directory walk in a circle.
        const YString name = m_tree.nameOf(node);
        return !name.contains(u'/') && !name.contains(u'\\');
    }

    bool hasSoundContents(Node node) const
    {
        const yuint64 offset = m_tree.field<yuint32>(node, ContentsAt);
        return fits(m_tree.m_data, offset, sizeof(yuint32))
               && fits(m_tree.m_data, offset + sizeof(yuint32),
                       number<yuint32>(m_tree.m_data + offset));
    }

    const Tree &m_tree;
    const uchar *const m_end;
    std::vector<bool> m_isVisited;
    int m_depth = 0;
};

std::optional<Tree> Tree::fromUntrusted(Bytes bytes)
{
    const auto isInside = [&](HeaderField at) {
        return number<yuint32>(&bytes[at]) <= bytes.size();
    };
    // The size comes first because isInside() reads the header. A block may begin right at the
    // end; for the tree this leaves no node, and the validator refuses it.
    if (bytes.size() < HeaderSize || !isInside(TreeAt) || !isInside(NamesAt) || !isInside(DataAt))
        return std::nullopt;
    const std::optional<Tree> tree = fromBuffer(bytes.data());
    return tree && Validator(*tree, bytes).isSound() ? tree : std::nullopt;
}

} // namespace Tovrane::resources
