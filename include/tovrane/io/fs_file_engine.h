#pragma once

#include <tovrane/io/abstract_file_engine.h>

#include <cstdio>

namespace Tovrane {

class YFSFileEnginePrivate;

/// While above 0, on Windows 2000 and later, permissions and owners come from the access-control
/// lists of files, which is slow. Otherwise everybody may read, and write unless a file is
/// read-only, and owners have empty names.
extern Y_CORE_EXPORT int yx_ntfs_permission_lookup;

/// The engine of the native file system.
///
/// It opens a file by name, or works on a C stream or descriptor that stays the caller's. Names may
/// be longer than MAX_PATH on the NT family. Links are shell links: files whose names end with
/// ".lnk". An operation on the name as a whole, such as rename(), records no error and leaves its
/// reason in the thread's last Windows error; setPermissions() leaves it in errno.
class Y_CORE_EXPORT YFSFileEngine : public YAbstractFileEngine {
public:
    YFSFileEngine();
    explicit YFSFileEngine(const YString &fileName);
    /// Ends the mappings, and closes a file that was opened by name.
    ~YFSFileEngine() override;

    /// Others may read and write the file meanwhile, but not remove or rename it.
    bool open(YIODevice::OpenMode mode) override;
    /// Work on what the caller has opened. The engine has no name afterwards.
    bool open(YIODevice::OpenMode mode, FILE *stream);
    bool open(YIODevice::OpenMode mode, int descriptor);

    bool close() override;
    bool flush() override;
    yint64 size() const override;
    yint64 pos() const override;
    bool seek(yint64 offset) override;
    /// True for a named pipe, the three standard streams, and any bare descriptor.
    bool isSequential() const override;
    bool remove() override;
    bool copy(const YString &newName) override;
    bool rename(const YString &newName) override;
    bool link(const YString &linkName) override;
    bool mkdir(const YString &name, bool createParents) const override;
    bool rmdir(const YString &name, bool removeEmptyParents) const override;
    bool setSize(yint64 size) override;
    bool isRelativePath() const override;
    FileFlags fileFlags(FileFlags mask) const override;
    bool setPermissions(uint permissions) override;
    YString fileName(FileName form = AsFilePath) const override;
    /// Windows has no such numbers: the result is -2.
    uint ownerId(FileOwner owner) const override;
    YString owner(FileOwner owner) const override;
    YDateTime fileTime(FileTime time) const override;
    void setFileName(const YString &fileName) override;
    int handle() const override;
    YAbstractFileEngineIterator *beginEntryList(YDir::Filters filters,
                                                const YStringList &nameFilters) override;
    yint64 read(char *data, yint64 maxSize) override;
    /// On a C stream a 0 follows the line, so `data` needs room for `maxSize` + 1 bytes.
    yint64 readLine(char *data, yint64 maxSize) override;
    yint64 write(const char *data, yint64 size) override;
    bool extension(Extension extension, const ExtensionOption *option = nullptr,
                   ExtensionReturn *result = nullptr) override;
    bool supportsExtension(Extension extension) const override;

    /// The current directory; of the drive that `fileName` begins with, if it names one.
    static YString currentPath(const YString &fileName = YString());
    /// What the YDir members of like names rest on.
    static bool setCurrentPath(const YString &path);
    static YString homePath();
    static YString rootPath();
    static YString tempPath();
    static YFileInfoList drives();

protected:
    explicit YFSFileEngine(YFSFileEnginePrivate &privatePart);

    YFSFileEnginePrivate *d_func() const;
};

} // namespace Tovrane
