#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/io/file_info.h>
#include <tovrane/object/thread.h>

namespace Tovrane {

/// The facts of a file whose change is reported.
struct FileState {
    explicit FileState(const YFileInfo &info)
        : ownerId(info.ownerId()), groupId(info.groupId()), permissions(info.permissions()),
          lastModified(info.lastModified())
    {}
    bool operator==(const FileState &) const = default;

    uint ownerId;
    uint groupId;
    int permissions;
    YDateTime lastModified;
};

/// A thread that watches paths for a YFileSystemWatcher, and runs while it has any. Its members are
/// called by the watcher's thread, and its signals reach that thread queued.
class YFileSystemWatcherEngine : public YThread {
    Y_META_OBJECT

public:
    /// Take on or drop what they can of `paths`, note that in the watcher's lists, and return the
    /// rest.
    virtual YStringList addPaths(const YStringList &paths, YStringList *files,
                                 YStringList *directories) = 0;
    virtual YStringList removePaths(const YStringList &paths, YStringList *files,
                                    YStringList *directories) = 0;

    /// Ends the thread and waits for it. The caller holds no lock of the engine.
    virtual void stop() = 0;

protected:
    YFileSystemWatcherEngine() { moveToThread(this); }

    void report(const YString &path, bool isDirectory, bool removed)
    {
        isDirectory ? directoryChanged(path, removed) : fileChanged(path, removed);
    }

    Y_SIGNAL void fileChanged(const YString &path, bool removed);
    Y_SIGNAL void directoryChanged(const YString &path, bool removed);
};

} // namespace Tovrane
