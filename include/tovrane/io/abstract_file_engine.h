#pragma once

// The back end of all file access: engines, the handlers that supply them, and their cursors.

#include <tovrane/io/dir.h>
#include <tovrane/io/file.h>

#include <memory>

namespace Tovrane {

class YAbstractFileEngineIterator;
class YAbstractFileEnginePrivate;
class YVariant;

/// Stands for one path, and knows how to open, read, write, list and describe it.
///
/// Files, file infos and directories work through an engine alone. An engine overrides what it can
/// do; unless stated otherwise the versions here fail, with false, -1, 0 or a null value. It gives
/// the reason of a failure to setError(). One thread at a time uses an engine.
class Y_CORE_EXPORT YAbstractFileEngine {
public:
    enum FileFlag {
        OwnerCanRead = YFile::OwnerCanRead,
        OwnerCanWrite = YFile::OwnerCanWrite,
        OwnerCanExecute = YFile::OwnerCanExecute,
        UserCanRead = YFile::UserCanRead,
        UserCanWrite = YFile::UserCanWrite,
        UserCanExecute = YFile::UserCanExecute,
        GroupCanRead = YFile::GroupCanRead,
        GroupCanWrite = YFile::GroupCanWrite,
        GroupCanExecute = YFile::GroupCanExecute,
        OthersCanRead = YFile::OthersCanRead,
        OthersCanWrite = YFile::OthersCanWrite,
        OthersCanExecute = YFile::OthersCanExecute,
        PermissionBits = 0xffff,

        IsLink = 0x10000,
        IsFile = 0x20000,
        IsDirectory = 0x40000,
        IsBundle = 0x80000,
        KindBits = 0xf0000,

        IsHidden = 0x100000,
        IsOnLocalDisk = 0x200000,
        DoesExist = 0x400000,
        IsRoot = 0x800000,
        RefreshRequest = 0x1000000, ///< In a mask: drop what is cached first. Never in a result.
        StateBits = 0xff00000,
    };
    using FileFlags = YFlags<FileFlag>;

    /// The forms of the name; each is what the YFileInfo member of a like name returns.
    enum FileName {
        AsFilePath,
        AsFileName,
        AsPath,
        AsAbsoluteFilePath,
        AsAbsolutePath,
        AsLinkTarget,
        AsCanonicalFilePath,
        AsCanonicalPath,
        AsBundleName,
    };
    enum FileOwner { OwningUser, OwningGroup };
    enum FileTime { WhenCreated, WhenModified, WhenRead };

    enum Extension {
        EndOfDataExtension, ///< extension() answers whether the data has ended.
        LineReadExtension,  ///< readLine() is better than reading byte by byte.
        MappingExtension,   ///< Takes a MappingOption and fills a MappingReturn.
        UnmappingExtension, ///< Takes an UnmappingOption.
    };
    struct ExtensionOption {};
    struct ExtensionReturn {};
    struct MappingOption : ExtensionOption {
        yint64 offset = 0;
        yint64 size = 0;
        YFile::MemoryMapFlags flags = YFile::NoMapOptions;
    };
    struct MappingReturn : ExtensionReturn {
        uchar *address = nullptr;
    };
    struct UnmappingOption : ExtensionOption {
        uchar *address = nullptr;
    };

    /// Returns the engine for a name, which the caller owns: that of the newest handler that claims
    /// it; for "prefix:name", that of the first such file in YDir::searchPaths(); otherwise a
    /// native one. Thread-safe.
    static YAbstractFileEngine *create(const YString &fileName);

    /// An engine for no file: every operation below fails.
    YAbstractFileEngine();
    virtual ~YAbstractFileEngine();
    YAbstractFileEngine(const YAbstractFileEngine &) = delete;
    YAbstractFileEngine &operator=(const YAbstractFileEngine &) = delete;

    /// Do the work of the YFile members of the same names. Nothing is buffered or translated here.
    virtual bool open(YIODevice::OpenMode mode);
    virtual bool close();
    virtual bool flush();
    virtual yint64 size() const;
    virtual yint64 pos() const;
    virtual bool seek(yint64 offset);
    virtual bool isSequential() const;
    virtual bool remove();
    virtual bool copy(const YString &newName);
    virtual bool rename(const YString &newName);
    virtual bool link(const YString &linkName);

    /// Create and remove the directory `name`, which is not relative to this engine's path.
    virtual bool mkdir(const YString &name, bool createParents) const;
    virtual bool rmdir(const YString &name, bool removeEmptyParents) const;

    /// Cuts or extends the file.
    virtual bool setSize(yint64 size);
    /// Whether names that differ in case are different names.
    virtual bool caseSensitive() const;
    virtual bool isRelativePath() const;

    /// The names of the directory's entries that pass. This version runs a YDirIterator.
    virtual YStringList entryList(YDir::Filters filters, const YStringList &nameFilters) const;

    /// Returns the flags that apply. Groups of which `mask` has no bit may be left out.
    virtual FileFlags fileFlags(FileFlags mask) const;
    virtual bool setPermissions(uint permissions);

    /// Describe the file.
    virtual YString fileName(FileName form = AsFilePath) const;
    virtual uint ownerId(FileOwner owner) const;
    virtual YString owner(FileOwner owner) const;
    virtual YDateTime fileTime(FileTime time) const;

    /// Makes the engine, which must be closed, stand for another path.
    virtual void setFileName(const YString &fileName);
    /// The C runtime descriptor of the open file.
    virtual int handle() const;

    /// Returns a cursor over the directory, which the caller owns and which need not apply the
    /// filters.
    virtual YAbstractFileEngineIterator *beginEntryList(YDir::Filters filters,
                                                        const YStringList &nameFilters);
    /// Reserved; the library does not call it.
    virtual YAbstractFileEngineIterator *endEntryList();

    /// Returns the number of bytes read, 0 at the end, or -1.
    virtual yint64 read(char *data, yint64 maxSize);
    /// Reads up to and including a LF, and returns the number of bytes, or -1 when there were none.
    /// This version calls read() for each byte and stores no terminator.
    virtual yint64 readLine(char *data, yint64 maxSize);
    /// Returns the number of bytes written, or -1.
    virtual yint64 write(const char *data, yint64 size);

    /// Carry out an optional operation, and tell whether the engine has it.
    virtual bool extension(Extension extension, const ExtensionOption *option = nullptr,
                           ExtensionReturn *result = nullptr);
    virtual bool supportsExtension(Extension extension) const;

    /// Call extension().
    bool atEnd() const;
    uchar *map(yint64 offset, yint64 size, YFile::MemoryMapFlags flags = YFile::NoMapOptions);
    bool unmap(uchar *address);

    /// What setError() was given last; at first `UnspecifiedFailure` and a null text.
    YFile::FileError error() const;
    YString errorString() const;

protected:
    /// Takes over a derived private part, which was made with new.
    explicit YAbstractFileEngine(YAbstractFileEnginePrivate &privatePart);

    /// Records the error that error() and errorString() report until the next one.
    void setError(YFile::FileError error, const YString &text);

    const std::unique_ptr<YAbstractFileEnginePrivate> d;
};

Y_DECLARE_FLAG_OPERATORS(YAbstractFileEngine::FileFlags)

/// Supplies engines for the names it knows. A handler is registered for as long as it lives, so it
/// is made and destroyed while no other thread is making engines.
class Y_CORE_EXPORT YAbstractFileEngineHandler {
public:
    YAbstractFileEngineHandler();
    virtual ~YAbstractFileEngineHandler();
    YAbstractFileEngineHandler(const YAbstractFileEngineHandler &) = delete;
    YAbstractFileEngineHandler &operator=(const YAbstractFileEngineHandler &) = delete;

    /// Returns a new engine for `fileName`, or null. It runs under the registry's recursive lock:
    /// it may make other engines, but must not wait for a thread that does.
    virtual YAbstractFileEngine *create(const YString &fileName) const = 0;
};

/// An engine's cursor over the entries of one directory. YDirIterator drives it and applies the
/// filters.
class Y_CORE_EXPORT YAbstractFileEngineIterator {
public:
    YAbstractFileEngineIterator(YDir::Filters filters, const YStringList &nameFilters);
    virtual ~YAbstractFileEngineIterator();
    YAbstractFileEngineIterator(const YAbstractFileEngineIterator &) = delete;
    YAbstractFileEngineIterator &operator=(const YAbstractFileEngineIterator &) = delete;

    /// Moves to the next entry and returns currentFilePath().
    virtual YString next() = 0;
    virtual bool hasNext() const = 0;

    /// The current entry's name, its facts, and its name behind path(); null without an entry.
    virtual YString currentEntryName() const = 0;
    virtual YFileInfo currentFileInfo() const;
    YString currentFilePath() const;

    /// The directory, which is set after construction and before the first use.
    YString path() const;
    YDir::Filters filters() const;
    YStringList nameFilters() const;

protected:
    enum EntryInfoType : int {};
    /// Reserved; returns an invalid variant.
    virtual YVariant entryInfo(EntryInfoType type) const;

private:
    friend class YDirIteratorPrivate;
    struct Private;

    void setPath(const YString &path);

    const std::unique_ptr<Private> d;
};

} // namespace Tovrane
