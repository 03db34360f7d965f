#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/object/object.h>

namespace Tovrane {

class YFileSystemWatcherPrivate;

/// Tells, from the event loop of its thread, when watched files and directories change or vanish.
///
/// Windows limits a watcher to 63 directories; the files of one directory count as one. A path that
/// vanishes is reported once and is then no longer watched.
class Y_CORE_EXPORT YFileSystemWatcher : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YFileSystemWatcherPrivate)

public:
    explicit YFileSystemWatcher(YObject *parent = nullptr);
    explicit YFileSystemWatcher(const YStringList &paths, YObject *parent = nullptr);
    ~YFileSystemWatcher() override;

    /// Begin to watch. They warn about paths that are missing, watched already or too many.
    void addPath(const YString &path);
    void addPaths(const YStringList &paths);

    /// Stop watching; changes that have not been reported yet are dropped.
    void removePath(const YString &path);
    void removePaths(const YStringList &paths);

    /// The watched paths, spelt as they were given.
    YStringList files() const;
    YStringList directories() const;

protected:
    /// The file's time of modification, permissions or owner have changed, or it is gone.
    Y_SIGNAL void fileChanged(const YString &path);
    /// An entry of the directory has come, gone or been renamed, or the directory is gone.
    Y_SIGNAL void directoryChanged(const YString &path);

private:
    Y_SLOT void _y_fileChanged(const YString &path, bool removed);
    Y_SLOT void _y_directoryChanged(const YString &path, bool removed);
};

} // namespace Tovrane
