#pragma once

#include "io/resources/resource_tree.h"

#include <tovrane/core/byte_array.h>

#include <optional>

namespace Tovrane {

/// One registered set of the three blocks. A root does not change once it is registered; it lives
/// while the registry or a resource holds it, and may be read by any thread.
///
/// The blocks of a root of yRegisterResourceData() belong to the program, which keeps them.
class YResourceRoot {
public:
    enum Kind { CompiledInKind, FileKind, BufferKind };

    YResourceRoot(const uchar *tree, const uchar *names, const uchar *data)
        : m_tree(tree, names, data)
    {}
    virtual ~YResourceRoot() = default;
    YResourceRoot(const YResourceRoot &) = delete;
    YResourceRoot &operator=(const YResourceRoot &) = delete;

    /// The directory under which the blocks appear; null when they appear at the top.
    virtual YString mountPoint() const { return {}; }
    virtual Kind kind() const { return CompiledInKind; }

    const resources::Tree &tree() const { return m_tree; }

    /// Returns the node of a clean absolute path for the default locale. A path outside the mount
    /// point is looked up as it is.
    std::optional<resources::Tree::Node> locateNode(const YString &path) const;

    /// When `path` is on the way to the mount point, returns the next step there (empty at the
    /// end).
    std::optional<YString> stepToMountPoint(const YString &path) const;

protected:
    resources::Tree m_tree;
};

/// The blocks of a "yres" buffer that belongs to the caller, who keeps it unchanged until it is
/// unregistered.
class YDynamicBufferResourceRoot : public YResourceRoot {
public:
    /// Has no blocks until they are mapped.
    explicit YDynamicBufferResourceRoot(const YString &mountPoint)
        : YResourceRoot(nullptr, nullptr, nullptr), m_mountPoint(mountPoint)
    {}

    YString mountPoint() const override { return m_mountPoint; }
    Kind kind() const override { return BufferKind; }

    /// Takes the blocks of a buffer, of which only the header is checked. Returns whether it has
    /// the header of the "yres" form.
    bool mapBuffer(const uchar *buffer);
    const uchar *mappingBuffer() const { return m_buffer; }

protected:
    const uchar *m_buffer = nullptr;

private:
    YString m_mountPoint;
};

/// The blocks of a "yres" file, which the root reads and keeps.
class YDynamicFileResourceRoot : public YDynamicBufferResourceRoot {
public:
    using YDynamicBufferResourceRoot::YDynamicBufferResourceRoot;

    Kind kind() const override { return FileKind; }

    /// Reads the file and takes its blocks. Returns false when it cannot be read, or when it is
    /// not in the "yres" form: outside input is checked whole.
    bool loadFile(const YString &fileName);
    YString mappingFile() const { return m_fileName; }

private:
    YString m_fileName;
    YByteArray m_contents;
};

} // namespace Tovrane
