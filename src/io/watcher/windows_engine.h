#pragma once

#include "io/watcher/watcher_engine.h"
#include "windows/handle.h"

#include <tovrane/core/mutex.h>

#include <memory>
#include <vector>

namespace Tovrane {

/// Waits for the change notifications of Windows: on a directory itself, and for a file on the
/// directory that holds it.
class YWindowsFileSystemWatcherEngine : public YFileSystemWatcherEngine {
    Y_META_OBJECT

public:
    YStringList addPaths(const YStringList &paths, YStringList *files,
                         YStringList *directories) override;
    YStringList removePaths(const YStringList &paths, YStringList *files,
                            YStringList *directories) override;
    void stop() override;

private:
    struct Watch;
    /// Shared with a wait in progress, so that no handle is closed under it.
    using Watches = std::vector<std::shared_ptr<Watch>>;

    void run() override;

    bool isFull() const { return m_watches.size() + 1 >= MAXIMUM_WAIT_OBJECTS; }
    bool addPath(const YString &path, YStringList *files, YStringList *directories);
    bool removePath(const YString &path, YStringList *files, YStringList *directories);
    Watch *watchFor(const YString &directory, bool isForFiles);
    void check(Watch &watch);
    void dropEmptyWatches();

    /// Makes the thread look at the fields below again.
    const windows::Handle m_wakeUp = windows::createEvent(windows::Reset::Automatic);
    YMutex m_mutex;
    Watches m_watches;
    bool m_isStopping = false;
};

} // namespace Tovrane
