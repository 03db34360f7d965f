#pragma once

#include "io/watcher/watcher_engine.h"

#include <tovrane/core/mutex.h>

#include <map>

namespace Tovrane {

/// Looks at each of its paths once a second.
class YPollingFileSystemWatcherEngine : public YFileSystemWatcherEngine {
    Y_META_OBJECT

public:
    YStringList addPaths(const YStringList &paths, YStringList *files,
                         YStringList *directories) override;
    YStringList removePaths(const YStringList &paths, YStringList *files,
                            YStringList *directories) override;
    void stop() override;

private:
    struct Record {
        explicit Record(const YFileInfo &info);
        bool operator==(const Record &) const = default;

        bool isDirectory;
        FileState state;
        YStringList entries;
    };

    void run() override;
    Y_SLOT void timeout();

    YMutex m_mutex;
    std::map<YString, Record> m_records;
};

} // namespace Tovrane
