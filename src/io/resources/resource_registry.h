#pragma once

#include "io/resources/resource_tree.h"

#include <memory>
#include <vector>

namespace Tovrane::resources {

/// One registration. It never changes, and lives while the registry or a resource holds it.
struct Root {
    enum Kind { CompiledInKind, FileKind, BufferKind };

    /// Returns the node of an absolute path for the default locale. A path outside the mount point
    /// is looked up as it is.
    std::optional<Tree::Node> locateNode(const YString &path) const;

    /// When `path` is on the way to the mount point, returns the next step there (empty at the
    /// end).
    std::optional<YString> stepToMountPoint(const YString &path) const;

    Kind kind;
    Tree tree;
    YString mountPoint = {};
    YString fileName = {};
    YByteArray fileContents = {};
    const uchar *buffer = nullptr;
};

using Roots = std::vector<std::shared_ptr<const Root>>;

/// Returns the present roots, the oldest first.
Roots registeredRoots();

} // namespace Tovrane::resources
