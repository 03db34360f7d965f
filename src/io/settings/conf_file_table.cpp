// The sharing of configuration files inside the process.

#include <tovrane/io/private/conf_file.h>

#include "windows/this_library.h"

#include <tovrane/io/file_info.h>

#include <algorithm>
#include <list>

namespace Tovrane {

/// Knows every file: those in use by name, and the idle ones, which it owns, by age.
class YConfFile::Table {
public:
    /// Null once the library is being unloaded; files are then no longer shared.
    static Table *instance() { return windows::sharedStatic<Table>(); }

    // Stores that name the same file share one object, and with it the loaded keys and pending
    // changes. The permissions count only when the object is made here.
    Reference acquire(const YString &name, bool userPermissions)
    {
        const YMutexLocker locker(&m_mutex);
        YConfFile *&file = m_used[name];
        // An idle file comes back with its keys and stamp, so the next sync need not read it again
        // if the disk is unchanged.
        if (!file)
            file = takeIdle(name);
        if (!file)
            file = new YConfFile(name, userPermissions);
        return hold(file);
    }

    void release(YConfFile *file)
    {
        // Declared first, so that the values are destroyed after the mutex is unlocked.
        IdleFiles dropped;
        // Held from the last count to the removal from m_used, so that acquire() cannot hand out a
        // file that is being given up.
        const YMutexLocker locker(&m_mutex);
        if (file->m_references.deref())
            return;
        m_used.erase(file->m_name);

        // A missing or empty file is cheap to load again. With 360 keys a file costs 10 + 90 = 100
        // and is kept; with 364 it costs 101 and is dropped.
        const bool worthKeeping = file->m_stamp.size != 0 && costOf(*file) <= MaxIdleCost;
        (worthKeeping ? m_idle : dropped).emplace_front(file);
        while (idleCost() > MaxIdleCost)
            dropped.splice(dropped.end(), m_idle, std::prev(m_idle.end()));
    }

    void dropIdle()
    {
        // As in release(), the files are destroyed after unlocking. Those in use are not affected.
        IdleFiles dropped;
        const YMutexLocker locker(&m_mutex);
        dropped.swap(m_idle);
    }

    static Reference hold(YConfFile *file)
    {
        file->m_references.ref();
        return Reference(file);
    }

private:
    using IdleFiles = std::list<std::unique_ptr<YConfFile>>;

    static constexpr std::size_t MaxIdleCost = 100;
    static constexpr std::size_t CostPerFile = 10;
    static constexpr std::size_t KeysPerCostUnit = 4;

    static std::size_t costOf(const YConfFile &file)
    {
        return CostPerFile + file.m_loadedKeys.size() / KeysPerCostUnit;
    }

    std::size_t idleCost() const
    {
        std::size_t total = 0;
        for (const auto &file : m_idle)
            total += costOf(*file);
        return total;
    }

    YConfFile *takeIdle(const YString &name)
    {
        const auto entry = std::ranges::find(m_idle, name, &YConfFile::m_name);
        if (entry == m_idle.end())
            return nullptr;
        // Ownership is taken out first, for erasing the entry would otherwise delete the file.
        YConfFile *const file = entry->release();
        m_idle.erase(entry);
        return file;
    }

    YMutex m_mutex;
    std::map<YString, YConfFile *> m_used;
    /// The newest first.
    IdleFiles m_idle;
};

YConfFile::Reference YConfFile::fromName(const YString &fileName, bool userPermissions)
{
    // The absolute path is the key of the table, so a relative and an absolute name lead to the
    // same object.
    const YString name = YFileInfo(fileName).absoluteFilePath();
    if (Table *const table = Table::instance())
        return table->acquire(name, userPermissions);
    return Table::hold(new YConfFile(name, userPermissions));
}

void YConfFile::Release::operator()(YConfFile *file) const
{
    // The count is kept in the file itself, so the last reference can delete a file even if it was
    // acquired while the table still existed.
    if (Table *const table = Table::instance())
        table->release(file);
    else if (!file->m_references.deref())
        delete file;
}

void YConfFile::clearCache()
{
    if (Table *const table = Table::instance())
        table->dropIdle();
}

} // namespace Tovrane
