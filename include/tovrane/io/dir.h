#pragma once

#include <tovrane/core/flags.h>
#include <tovrane/core/string_list.h>
#include <tovrane/io/file_info.h>

#include <memory>

namespace Tovrane {

class YDebug;
class YDirPrivate;

/// Names a directory, lists it, and creates, removes and renames its entries. The static members
/// are the library's tools for path names, in which "/" is the separator.
///
/// Copies share their record, with the list behind count() and operator[], until one of them is
/// changed, and so belong to one thread. The static members are thread-safe.
class Y_CORE_EXPORT YDir {
public:
    /// Which entries a listing holds.
    enum Filter {
        Dirs = 0x001,
        Files = 0x002,
        Drives = 0x004, ///< Selects nothing by itself.
        NoSymLinks = 0x008,
        AllEntries = Dirs | Files | Drives,
        Readable = 0x010, ///< One or two of these three demand those permissions.
        Writable = 0x020,
        Executable = 0x040,
        Modified = 0x080, ///< Has no effect.
        Hidden = 0x100,
        System = 0x200,        ///< Dangling links, and what is neither file nor directory.
        AllDirs = 0x400,       ///< Every directory, whatever the name filters say.
        CaseSensitive = 0x800, ///< Applies to the name filters.
        NoDotAndDotDot = 0x1000,
        NoFilter = -1, ///< As an argument: the directory's own filters.
    };
    using Filters = YFlags<Filter>;

    /// The order of a listing. Entries with equal keys are ordered by name.
    enum SortFlag {
        Name = 0,
        Time = 1,     ///< The newest first.
        Size = 2,     ///< The largest first.
        Unsorted = 3, ///< The engine's order, whatever other flags are set.
        SortKeyBits = 3,
        DirsFirst = 0x04,
        ReverseOrder = 0x08,
        IgnoreCase = 0x10,
        DirsLast = 0x20,
        LocaleAware = 0x40,
        Type = 0x80, ///< With the key `Name`: by suffix.
        NoSort = -1, ///< As an argument: the directory's own order.
    };
    using SortFlags = YFlags<SortFlag>;

    /// An empty path stands for ".". All entries are listed, by name without regard to case.
    YDir(const YString &path = YString());
    /// `nameFilter` is read by nameFiltersFromString(); without any pattern it means "*".
    YDir(const YString &path, const YString &nameFilter, SortFlags sort = IgnoreCase,
         Filters filters = AllEntries);
    YDir(const YDir &other);
    ~YDir();

    YDir &operator=(const YDir &other);
    /// Calls setPath().
    YDir &operator=(const YString &path);

    /// Whether both have the same absolute path, filters, name filters and order.
    bool operator==(const YDir &other) const;
    bool operator!=(const YDir &other) const;

    // The path

    /// The path, without a final separator unless it is a root. Setting it neither cleans it nor
    /// checks that it exists.
    YString path() const;
    void setPath(const YString &path);
    /// The cleaned absolute path.
    YString absolutePath() const;
    /// The absolute path with links resolved; empty when the directory is missing.
    YString canonicalPath() const;
    /// The last component of the path.
    YString dirName() const;

    /// The path, or the absolute path, of the entry `name`. An absolute name stays as it is. A
    /// resource name that is searched for, such as ":data", combines as the name that the search
    /// finds, here and in the members below.
    YString filePath(const YString &name) const;
    YString absoluteFilePath(const YString &name) const;
    /// The way from this directory to `name`; the cleaned name if it is relative or on another
    /// drive.
    YString relativeFilePath(const YString &name) const;

    /// Return whether the path names a directory that exists, and one that the user can read.
    bool exists() const;
    bool isReadable() const;
    /// Returns whether the path is a root: of a drive, of a server or of the resources.
    bool isRoot() const;
    /// Return whether the path is relative to the current directory, or absolute.
    bool isRelative() const;
    bool isAbsolute() const { return !isRelative(); }

    /// Makes the path absolute, and returns whether it names a directory.
    bool makeAbsolute();
    /// Move to the directory `name`, or to the parent. False, without a change, if it is missing.
    bool cd(const YString &name);
    bool cdUp();

    // Listing

    /// The wildcard patterns, filters and order that listings use by default.
    YStringList nameFilters() const;
    void setNameFilters(const YStringList &nameFilters);
    Filters filter() const;
    void setFilter(Filters filters);
    SortFlags sorting() const;
    void setSorting(SortFlags sort);

    /// Return the names of the entries.
    YStringList entryList(Filters filters = NoFilter, SortFlags sort = NoSort) const;
    YStringList entryList(const YStringList &nameFilters, Filters filters = NoFilter,
                          SortFlags sort = NoSort) const;
    /// Return the facts about the entries.
    YFileInfoList entryInfoList(Filters filters = NoFilter, SortFlags sort = NoSort) const;
    YFileInfoList entryInfoList(const YStringList &nameFilters, Filters filters = NoFilter,
                                SortFlags sort = NoSort) const;

    /// The size of the default listing, and the name at `index`, which must lie within it. That
    /// listing is kept until the directory is changed or refreshed.
    uint count() const;
    YString operator[](int index) const;
    void refresh() const;

    // Entries. An empty name is refused with a warning.

    /// Returns whether the file or directory `name` exists, relative to this directory.
    bool exists(const YString &name) const;
    /// Create a directory; mkpath() also its missing parents, and it accepts one that is there.
    bool mkdir(const YString &name) const;
    bool mkpath(const YString &name) const;
    /// Remove an empty directory; rmpath() also every parent that this leaves empty.
    bool rmdir(const YString &name) const;
    bool rmpath(const YString &name) const;
    /// Removes a file.
    bool remove(const YString &name);
    /// Gives a file or a directory a name that must be free.
    bool rename(const YString &oldName, const YString &newName);

    // Well-known directories

    /// The process's current directory. Setting it returns whether that worked.
    static YString currentPath();
    static bool setCurrent(const YString &path);
    /// The user's profile, the root of the system drive, and the place for temporary files.
    static YString homePath();
    static YString rootPath();
    static YString tempPath();
    static YDir current() { return YDir(currentPath()); }
    static YDir home() { return YDir(homePath()); }
    static YDir root() { return YDir(rootPath()); }
    static YDir temp() { return YDir(tempPath()); }
    /// The roots of the drives, from "A:/" on.
    static YFileInfoList drives();

    // Path names

    /// The system's separator, the backslash, and the conversions between it and "/".
    static YChar separator();
    static YString toNativeSeparators(const YString &path);
    static YString fromNativeSeparators(const YString &path);

    /// Returns a path to the same place with "/" separators, none doubled or at the end, and with
    /// "." and ".." resolved by the text alone. Some stay at the start: "a/..", "/../a".
    static YString cleanPath(const YString &path);

    /// What the engine that serves `path` says.
    static bool isRelativePath(const YString &path);
    static bool isAbsolutePath(const YString &path) { return !isRelativePath(path); }

    /// Splits `text` at ";", or without one at spaces, into trimmed patterns.
    static YStringList nameFiltersFromString(const YString &text);
    /// Whether one of the wildcard patterns matches all of `fileName`, without regard to case.
    static bool match(const YStringList &filters, const YString &fileName);
    static bool match(const YString &filter, const YString &fileName);

    /// The directories in which a name of the form "prefix:name" is looked for, in order. A prefix
    /// has two or more letters or digits; setSearchPaths() refuses any other with a warning.
    static YStringList searchPaths(const YString &prefix);
    static void setSearchPaths(const YString &prefix, const YStringList &paths);
    static void addSearchPath(const YString &prefix, const YString &path);
    /// The earlier name of YResource::addSearchPath().
    static void addResourceSearchPath(const YString &path);

    // The earlier interface.

    /// The name filters as one text. Its separator, which is U+0000 until setNameFilter() has been
    /// called, belongs to this object and is not copied.
    YString nameFilter() const;
    void setNameFilter(const YString &text);
    /// Whether the listing members add `AllDirs` to their filters. Not copied either.
    bool matchAllDirs() const;
    void setMatchAllDirs(bool enabled);

    /// List with `nameFilter` as the one text of the name filters, as setNameFilter() takes it.
    YStringList entryList(const YString &nameFilter, Filters filters = NoFilter,
                          SortFlags sort = NoSort) const;
    YFileInfoList entryInfoList(const YString &nameFilter, Filters filters = NoFilter,
                                SortFlags sort = NoSort) const;
    void convertToAbs() { makeAbsolute(); }
    YString absPath() const { return absolutePath(); }
    YString absFilePath(const YString &name, bool = true) const { return absoluteFilePath(name); }
    bool mkdir(const YString &name, bool) const { return mkdir(name); }
    bool rmdir(const YString &name, bool) const { return rmdir(name); }
    static YString currentDirPath() { return currentPath(); }
    static YString homeDirPath() { return homePath(); }
    static YString rootDirPath() { return rootPath(); }
    static YString convertSeparators(const YString &path) { return toNativeSeparators(path); }
    static YString cleanDirPath(const YString &path) { return cleanPath(path); }

private:
    std::unique_ptr<YDirPrivate> d;
};

Y_DECLARE_FLAG_OPERATORS(YDir::Filters)
Y_DECLARE_FLAG_OPERATORS(YDir::SortFlags)

/// `YDir::Filters( Dirs|Hidden )`, spaced as the stream has it.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, YDir::Filters filters);
/// `YDir(`, the path, the name filters, the order and the filters, and `)`; turns the spacing on.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YDir &dir);

} // namespace Tovrane
