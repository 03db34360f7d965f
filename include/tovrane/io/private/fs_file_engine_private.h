#pragma once

#include <tovrane/core/hash.h>
#include <tovrane/io/fs_file_engine.h>
#include <tovrane/io/private/abstract_file_engine_private.h>

#include <memory>
#include <optional>

namespace Tovrane {
namespace io {
class FileChannel;
}

/// The private part of YFSFileEngine, and the base of those of its subclasses.
class Y_CORE_EXPORT YFSFileEnginePrivate : public YAbstractFileEnginePrivate {
public:
    enum Creation { CreateIfMissing, CreateOnly };

    YFSFileEnginePrivate();
    ~YFSFileEnginePrivate() override;

    /// Sets both forms of the name, and forgets the attributes.
    void setName(const YString &name);

    /// Opens the named file. `creation` matters when `mode` has `WriteOnly`. On failure the
    /// thread's last Windows error tells why.
    bool openByName(YIODevice::OpenMode mode, Creation creation);

    /// The name with "/" separators, and as the Windows calls take it.
    YString filePath;
    YString nativeFilePath;
    YIODevice::OpenMode openMode;
    /// The way to the open file. That to a caller's stream or descriptor outlasts close().
    std::unique_ptr<io::FileChannel> channel;

private:
    friend class YFSFileEngine;

    bool openOn(YIODevice::OpenMode mode, std::unique_ptr<io::FileChannel> borrowed);

    uchar *map(yint64 offset, yint64 size);
    bool unmap(uchar *address);

    std::optional<uint> readAttributes();
    uint computePermissions();
    uint kindFlags();
    uint stateFlags();

    /// The start of the view for each address that map() has handed out.
    YHash<uchar *, void *> mappings;
    /// Valid while `attributesTried`; empty for a missing file.
    std::optional<uint> fileAttributes;
    bool attributesTried = false;
};

} // namespace Tovrane
