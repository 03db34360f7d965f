/*
 * Places a tree of resources at its mount point and fills the dynamic roots from a buffer or a
 * file. Lookups strip the mount point before they ask the tree, and loading changes the members
 * only after the form has been accepted, so a failed load leaves a root without blocks.
 */
#include "io/resources/resource_root.h"

#include <tovrane/io/file.h>

#include <algorithm>

namespace Tovrane {

std::optional<resources::Tree::Node> YResourceRoot::locateNode(const YString &path) const
{
    const YString mounted = mountPoint();
    YString inner = path;
    // The slash added to both sides makes whole segments match: under "/a", the path "/a" becomes
    // empty and finds the root node, while "/ab" is left as it is.
    if ((inner + u'/').startsWith(mounted + u'/'))
        inner.remove(0, mounted.size());
    return m_tree.find(inner, YLocale());
}

std::optional<YString> YResourceRoot::stepToMountPoint(const YString &path) const
{
    const YString mounted = mountPoint();
    if (mounted.isEmpty())
        return std::nullopt;
    const YStringList way = mounted.split(u'/', YString::SkipEmptyParts);
    const YStringList taken = path.split(u'/', YString::SkipEmptyParts);
    // For the mount point "/a/b", "/a" gives "b" and "/a/b" an empty step, but "/a/c" and "/a/b/c"
    // are not on the way.
    if (std::ranges::mismatch(taken, way).in1 != taken.end())
        return std::nullopt;
    return way.value(taken.size());
}

bool YDynamicBufferResourceRoot::mapBuffer(const uchar *buffer)
{
    const auto tree = resources::Tree::fromBuffer(buffer);
    if (!tree)
        return false;
    m_tree = *tree;
    m_buffer = buffer;
    return true;
}

bool YDynamicFileResourceRoot::loadFile(const YString &fileName)
{
    YFile file(fileName);
    if (!file.exists() || !file.open(YIODevice::ReadOnly))
        return false;
    const YByteArray contents = file.readAll();
    const auto tree = resources::Tree::fromUntrusted(
        {reinterpret_cast<const uchar *>(contents.constData()), std::size_t(contents.size())});
    if (!tree)
        return false;
    // The tree points into the bytes just read, so m_contents has to keep them as long as the root
    // lives.
    m_tree = *tree;
    m_buffer = reinterpret_cast<const uchar *>(contents.constData());
    m_contents = contents;
    m_fileName = fileName;
    return true;
}

} // namespace Tovrane
