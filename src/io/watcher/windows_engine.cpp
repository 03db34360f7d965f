#include "io/watcher/windows_engine.h"

#include "io/files/native/system_path.h"
#include "windows/text.h"

#include <tovrane/core/system_error.h>
#include <tovrane/io/dir.h>

#include <map>

namespace Tovrane {
namespace {

constexpr DWORD directoryFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
constexpr DWORD fileFilter = directoryFilter | FILE_NOTIFY_CHANGE_ATTRIBUTES
                             | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE
                             | FILE_NOTIFY_CHANGE_SECURITY;

/// Returns one text for all spellings of a path.
YString keyOf(const YString &path)
{
    return YDir::cleanPath(YFileInfo(path).absoluteFilePath()).toLower();
}

} // namespace

/// One change handle: for a directory's own entries, or for the watched files in it.
struct YWindowsFileSystemWatcherEngine::Watch {
    struct Record {
        YString givenPath;
        YString absolutePath;
        FileState state;
    };

    windows::BasicHandle<FindCloseChangeNotification> handle;
    YString directoryKey;
    bool isForFiles;
    std::map<YString, Record> recordsByKey;
};

YStringList YWindowsFileSystemWatcherEngine::addPaths(const YStringList &paths, YStringList *files,
                                                      YStringList *directories)
{
    const YMutexLocker locker(&m_mutex);
    if (!m_wakeUp || isFull())
        return paths;

    YStringList refused;
    for (const YString &path : paths) {
        if (!addPath(path, files, directories))
            refused.append(path);
    }
    if (!m_watches.empty()) {
        m_isStopping = false;
        SetEvent(m_wakeUp.get());
        start();
    }
    return refused;
}

bool YWindowsFileSystemWatcherEngine::addPath(const YString &path, YStringList *files,
                                              YStringList *directories)
{
    const YFileInfo info(YDir::cleanPath(path));
    YStringList *const list = info.isDir() ? directories : files;
    if (!info.exists() || list->contains(path))
        return false;

    Watch *const watch =
        watchFor(info.isDir() ? info.absoluteFilePath() : info.absolutePath(), !info.isDir());
    if (!watch)
        return false;
    if (watch->recordsByKey.insert({keyOf(path), {path, info.absoluteFilePath(), FileState(info)}})
            .second)
        list->append(path);
    return true;
}

/// Returns the watch that is there or a new one; null when none can be opened.
auto YWindowsFileSystemWatcherEngine::watchFor(const YString &directory, bool isForFiles) -> Watch *
{
    const YString key = keyOf(directory);
    for (const auto &watch : m_watches) {
        if (watch->directoryKey == key && watch->isForFiles == isForFiles)
            return watch.get();
    }
    if (isFull())
        return nullptr;

    decltype(Watch::handle) handle(windows::callWideOrAnsi(
        FindFirstChangeNotificationW, FindFirstChangeNotificationA, io::toSystemPath(directory),
        FALSE, isForFiles ? fileFilter : directoryFilter));
    if (!handle)
        return nullptr;
    return m_watches.emplace_back(new Watch{std::move(handle), key, isForFiles, {}}).get();
}

YStringList YWindowsFileSystemWatcherEngine::removePaths(const YStringList &paths,
                                                         YStringList *files,
                                                         YStringList *directories)
{
    YMutexLocker locker(&m_mutex);
    YStringList unknown;
    for (const YString &path : paths) {
        if (!removePath(path, files, directories))
            unknown.append(path);
    }
    dropEmptyWatches();
    SetEvent(m_wakeUp.get());
    if (m_watches.empty()) {
        locker.unlock();
        stop();
    }
    return unknown;
}

bool YWindowsFileSystemWatcherEngine::removePath(const YString &path, YStringList *files,
                                                 YStringList *directories)
{
    const YString key = keyOf(path);
    for (const auto &watch : m_watches) {
        if (const auto record = watch->recordsByKey.extract(key)) {
            (watch->isForFiles ? files : directories)->removeAll(record.mapped().givenPath);
            return true;
        }
    }
    return false;
}

void YWindowsFileSystemWatcherEngine::dropEmptyWatches()
{
    std::erase_if(m_watches, [](const auto &watch) { return watch->recordsByKey.empty(); });
}

void YWindowsFileSystemWatcherEngine::stop()
{
    YMutexLocker locker(&m_mutex);
    m_isStopping = true;
    SetEvent(m_wakeUp.get());
    locker.unlock();
    wait();
}

void YWindowsFileSystemWatcherEngine::run()
{
    YMutexLocker locker(&m_mutex);
    while (!m_isStopping) {
        const Watches watches = m_watches;
        std::vector<HANDLE> handles = {m_wakeUp.get()};
        for (const auto &watch : watches)
            handles.push_back(watch->handle.get());

        locker.unlock();
        const DWORD signalled =
            WaitForMultipleObjects(DWORD(handles.size()), handles.data(), FALSE, INFINITE)
            - WAIT_OBJECT_0;
        locker.relock();
        if (signalled > 0 && signalled < handles.size())
            check(*watches[signalled - 1]);
    }
}

void YWindowsFileSystemWatcherEngine::check(Watch &watch)
{
    if (!FindNextChangeNotification(watch.handle.get()))
        yErrnoWarning("YFileSystemWatcher: FindNextChangeNotification failed");

    const bool isDirectory = !watch.isForFiles;
    for (auto watched = watch.recordsByKey.begin(); watched != watch.recordsByKey.end();) {
        Watch::Record &record = watched->second;
        const YFileInfo info(record.absolutePath);
        if (!info.exists()) {
            report(record.givenPath, isDirectory, true);
            watched = watch.recordsByKey.erase(watched);
            continue;
        }
        // A file shares its notifications with everything else in its directory.
        const FileState present(info);
        if (std::exchange(record.state, present) != present || isDirectory)
            report(record.givenPath, isDirectory, false);
        ++watched;
    }
    dropEmptyWatches();
}

} // namespace Tovrane
