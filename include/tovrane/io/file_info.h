#pragma once

#include <tovrane/core/list.h>
#include <tovrane/core/shared_data.h>
#include <tovrane/core/string.h>
#include <tovrane/io/file.h>
#include <tovrane/text/date_time.h>

namespace Tovrane {

class YDir;
class YFileInfoPrivate;

/// Facts about one path, asked of its file engine.
///
/// Answers are kept until refresh(), unless caching is off. Copies share what is kept until one of
/// them is changed, and so belong to one thread. An info without a path answers with false, 0,
/// empty names and null times, except that it is relative and a root.
class Y_CORE_EXPORT YFileInfo {
public:
    using Permission = YFile::Permission;
    using enum YFile::Permission;

    YFileInfo();
    YFileInfo(const YString &path);
    YFileInfo(const YFile &file);
    /// Stands for `dir.filePath(name)`.
    YFileInfo(const YDir &dir, const YString &name);
    YFileInfo(const YFileInfo &other) noexcept;
    YFileInfo(YFileInfo &&other) noexcept;
    ~YFileInfo();

    YFileInfo &operator=(const YFileInfo &other) noexcept;
    YFileInfo &operator=(YFileInfo &&other) noexcept;

    /// Whether both stand for the same file: they have the same size and canonical path, or, when
    /// both are missing, the same absolute path.
    bool operator==(const YFileInfo &other) const;
    bool operator!=(const YFileInfo &other) const;

    /// Stand for another path, given as to the constructors.
    void setFile(const YString &path);
    void setFile(const YFile &file);
    void setFile(const YDir &dir, const YString &name);
    /// Makes a relative path absolute; returns false when there was nothing to do.
    bool makeAbsolute();

    /// Forgets the answers that were kept.
    void refresh();
    /// Whether answers are kept, as they are by default.
    bool caching() const;
    void setCaching(bool enabled);
    /// Stops sharing with the copies.
    void detach();

    /// What the entry is. A link has the existence, kind and attributes of its target.
    bool exists() const;
    bool isFile() const;
    bool isDir() const;
    bool isSymLink() const;
    bool isBundle() const;
    bool isHidden() const;
    bool isRoot() const;

    /// Whether the path depends on the current directory.
    bool isRelative() const;
    bool isAbsolute() const { return !isRelative(); }

    /// What the current user may do with the entry.
    bool isReadable() const;
    bool isWritable() const;
    bool isExecutable() const;
    /// Whether all of `permissions` are granted.
    bool permission(YFile::Permissions permissions) const;
    YFile::Permissions permissions() const;

    /// The size in bytes, and the times in local time; 0 and null for a missing entry.
    yint64 size() const;
    YDateTime created() const;
    YDateTime lastModified() const;
    YDateTime lastRead() const;

    /// The owning user and group, as far as the engine knows them.
    YString owner() const;
    YString group() const;
    uint ownerId() const;
    uint groupId() const;

    /// The path as it was given, its last component, and what stands before that.
    YString filePath() const;
    YString fileName() const;
    YString path() const;
    /// The absolute path of the entry, and of the directory that holds it.
    YString absoluteFilePath() const;
    YString absolutePath() const;
    /// The same with links, "." and ".." resolved; null for a missing entry or a cycle of links.
    YString canonicalFilePath() const;
    YString canonicalPath() const;
    /// The target of a link; empty for any other entry.
    YString readLink() const;
    YString bundleName() const;

    /// The parts of "archive.tar.gz": "archive", "archive.tar", "gz" and "tar.gz".
    YString baseName() const;
    YString completeBaseName() const;
    YString suffix() const;
    YString completeSuffix() const;

    /// The directories of path() and absolutePath().
    YDir dir() const;
    YDir absoluteDir() const;

    // The earlier interface.

    bool operator==(const YFileInfo &other);
    bool operator!=(const YFileInfo &other);
    bool convertToAbs() { return makeAbsolute(); }
    YString symLinkTarget() const { return readLink(); }
    YString absFilePath() const { return absoluteFilePath(); }
    YString baseName(bool complete) const { return complete ? completeBaseName() : baseName(); }
    YString extension(bool complete = true) const { return complete ? completeSuffix() : suffix(); }
    YString dirPath(bool absolute = false) const { return absolute ? absolutePath() : path(); }
    YDir dir(bool absolute) const;

private:
    const YFileInfoPrivate &record() const;
    YFileInfoPrivate &ownRecord();

    /// Null after a move, until the info is used again.
    mutable YSharedDataPointer<YFileInfoPrivate> d;
};

Y_DECLARE_MOVABLE_TYPE(YFileInfo);

using YFileInfoList = YList<YFileInfo>;

} // namespace Tovrane
