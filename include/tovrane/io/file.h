#pragma once

#include <tovrane/io/io_device.h>

#include <cstdio>

namespace Tovrane {

class YAbstractFileEngine;
class YFilePrivate;

/// The byte device on a named file, or on a C stream or descriptor that stays the caller's.
///
/// The work is done by the engine that YAbstractFileEngine::create() chooses for the name. Small
/// writes gather in a buffer until flush(), close(), or an operation that reads, seeks or measures.
/// A failure leaves its kind in error() and its text in errorString(). One thread at a time uses a
/// file.
class Y_CORE_EXPORT YFile : public YIODevice {
    Y_META_OBJECT

public:
    enum FileError {
        NoFileError = 0,
        ReadFailure = 1,
        WriteFailure = 2,
        ResourceShortage = 4, ///< No space left on the device, or no descriptor left.
        OpenFailure = 5,
        UnspecifiedFailure = 8,
        RemoveFailure = 9,
        RenameFailure = 10, ///< Also of link().
        PositionFailure = 11,
        ResizeFailure = 12,
        PermissionsFailure = 13, ///< Also of map() and unmap().
        CopyFailure = 14,
    };

    /// "User" is the user that this process runs as.
    enum Permission {
        OwnerCanRead = 0x4000,
        OwnerCanWrite = 0x2000,
        OwnerCanExecute = 0x1000,
        UserCanRead = 0x0400,
        UserCanWrite = 0x0200,
        UserCanExecute = 0x0100,
        GroupCanRead = 0x0040,
        GroupCanWrite = 0x0020,
        GroupCanExecute = 0x0010,
        OthersCanRead = 0x0004,
        OthersCanWrite = 0x0002,
        OthersCanExecute = 0x0001,
    };
    using Permissions = YFlags<Permission>;

    enum MemoryMapFlags { NoMapOptions = 0 };

    using EncodingFunction = YByteArray (*)(const YString &fileName);
    using DecodingFunction = YString (*)(const YByteArray &encodedName);

    YFile();
    explicit YFile(YObject *parent);
    explicit YFile(const YString &name);
    YFile(const YString &name, YObject *parent);
    /// Closes the file.
    ~YFile() override;

    /// The name as the engine holds it, with "/" separators; null on a stream or a descriptor.
    YString fileName() const;
    /// Names another file. One that is open is closed first, with a warning.
    void setFileName(const YString &name);

    /// Convert a name to and from its 8-bit form: local 8-bit text, unless functions were set.
    static YByteArray encodeName(const YString &fileName);
    static YString decodeName(const YByteArray &encodedName);
    static YString decodeName(const char *encodedName);
    /// Replace those conversions, before other threads use them. Null restores the default.
    static void setEncodingFunction(EncodingFunction function);
    static void setDecodingFunction(DecodingFunction function);

    /// Opens the named file. Writing creates a missing one, `Append` implies `WriteOnly`, and
    /// `WriteOnly` without `ReadOnly` or `Append` empties the file.
    bool open(OpenMode mode) override;
    /// Work on an open C stream, from where it stands, or on a C runtime descriptor.
    bool open(FILE *stream, OpenMode mode);
    bool open(int descriptor, OpenMode mode);
    /// Flushes and closes. Afterwards error() tells whether everything was written.
    void close() override;
    /// Hands the buffered bytes to the engine and flushes that. Returns whether all were taken.
    bool flush();

    bool isSequential() const override;
    yint64 size() const override;
    bool seek(yint64 position) override;
    bool atEnd() const override;

    /// The C runtime descriptor of the open file, which lasts until close(); otherwise -1.
    int handle() const;
    /// The engine of the name. The file makes it on first need and owns it until the name changes.
    virtual YAbstractFileEngine *fileEngine() const;

    /// Returns the error that the last operation left; NoFileError when there is none.
    FileError error() const;
    /// Forgets the error, so that error() gives NoFileError.
    void unsetError();

    /// Whether the file exists; for a link, whether its target does.
    bool exists() const;
    static bool exists(const YString &fileName);

    /// The target of a shell link; empty for any other file.
    YString readLink() const;
    static YString readLink(const YString &fileName);

    /// Close the file and delete it. Like rename() and copy(), the member fails without trying
    /// while a closed file's error() is set.
    bool remove();
    static bool remove(const YString &fileName);

    /// Close the file and give it a name that must be free. Where the engine cannot, the bytes and
    /// permissions are copied and the file is then removed.
    bool rename(const YString &newName);
    static bool rename(const YString &oldName, const YString &newName);

    /// Close the file and copy it, with its permissions, to a name that must be free.
    bool copy(const YString &newName);
    static bool copy(const YString &fileName, const YString &newName);

    /// Make a shell link to the file. It counts as a link only when `linkName` ends with ".lnk".
    bool link(const YString &linkName);
    static bool link(const YString &fileName, const YString &linkName);

    /// Cut the file, or extend it with 0 bytes. A position beyond `size` moves back to it.
    bool resize(yint64 size);
    static bool resize(const YString &fileName, yint64 size);

    /// Read and change the permissions. A native file can only be made read-only or writable.
    Permissions permissions() const;
    static Permissions permissions(const YString &fileName);
    bool setPermissions(Permissions permissions);
    static bool setPermissions(const YString &fileName, Permissions permissions);

    /// Maps `size` bytes of the open file into memory, writable if the file is; null on failure.
    /// The mapping lasts until unmap() or the end of the engine, also beyond close().
    uchar *map(yint64 offset, yint64 size, MemoryMapFlags flags = NoMapOptions);
    /// Ends the mapping that map() returned as `address`.
    bool unmap(uchar *address);

    // The earlier interface.

    YString name() const { return fileName(); }
    void setName(const YString &name) { setFileName(name); }
    YString symLinkTarget() const { return readLink(); }
    static YString symLinkTarget(const YString &fileName) { return readLink(fileName); }
    bool open(OpenMode mode, FILE *stream) { return open(stream, mode); }
    bool open(OpenMode mode, int descriptor) { return open(descriptor, mode); }

protected:
    YFile(YFilePrivate &privatePart, YObject *parent = nullptr);

    yint64 readData(char *data, yint64 maxSize) override;
    yint64 readLineData(char *data, yint64 maxSize) override;
    yint64 writeData(const char *data, yint64 size) override;

private:
    Y_PRIVATE_PART(YFilePrivate)
};

Y_DECLARE_FLAG_OPERATORS(YFile::Permissions)

} // namespace Tovrane
