#include "io/watcher/polling_engine.h"

#include <tovrane/io/dir.h>
#include <tovrane/object/timer.h>

namespace Tovrane {

YPollingFileSystemWatcherEngine::Record::Record(const YFileInfo &info)
    : isDirectory(info.isDir()), state(info)
{
    if (isDirectory)
        entries = YDir(info.absoluteFilePath()).entryList(YDir::AllEntries, YDir::Unsorted);
}

YStringList YPollingFileSystemWatcherEngine::addPaths(const YStringList &paths, YStringList *files,
                                                      YStringList *directories)
{
    const YMutexLocker locker(&m_mutex);
    YStringList refused;
    for (const YString &path : paths) {
        const YFileInfo info(path);
        if (!info.exists()) {
            refused.append(path);
            continue;
        }
        m_records.insert_or_assign(path, Record(info));
        if (YStringList *list = info.isDir() ? directories : files; !list->contains(path))
            list->append(path);
    }
    if (!m_records.empty())
        start();
    return refused;
}

YStringList YPollingFileSystemWatcherEngine::removePaths(const YStringList &paths,
                                                         YStringList *files,
                                                         YStringList *directories)
{
    YMutexLocker locker(&m_mutex);
    YStringList unknown;
    for (const YString &path : paths) {
        if (const auto record = m_records.extract(path))
            (record.mapped().isDirectory ? directories : files)->removeAll(path);
        else
            unknown.append(path);
    }
    if (m_records.empty()) {
        locker.unlock();
        stop();
    }
    return unknown;
}

void YPollingFileSystemWatcherEngine::stop()
{
    quit();
    wait();
}

void YPollingFileSystemWatcherEngine::run()
{
    constexpr int interval = 1000;
    YTimer timer;
    connect(&timer, SIGNAL(timeout()), SLOT(timeout()));
    timer.start(interval);
    exec();
}

void YPollingFileSystemWatcherEngine::timeout()
{
    const YMutexLocker locker(&m_mutex);
    for (auto watched = m_records.begin(); watched != m_records.end();) {
        auto &[path, record] = *watched;
        const YFileInfo info(path);
        if (!info.exists()) {
            report(path, record.isDirectory, true);
            watched = m_records.erase(watched);
            continue;
        }
        Record present(info);
        present.isDirectory =
            record.isDirectory; // The watcher lists the path as what it first was.
        if (std::exchange(record, present) != present)
            report(path, record.isDirectory, false);
        ++watched;
    }
}

} // namespace Tovrane
