// The table of library records, and the loading of their modules.

#include "plugins/library_private.h"

#include "plugins/quiet_errors.h"
#include "windows/module_name.h"
#include "windows/text.h"
#include "windows/this_library.h"

#include <tovrane/core/map.h>
#include <tovrane/core/system_error.h>
#include <tovrane/io/dir.h>

namespace Tovrane {
namespace {

struct RecordTable {
    YMutex mutex;
    YMap<YString, std::weak_ptr<YLibraryPrivate>> records;
};

/// Null once the library is being unloaded; a record made then is not shared.
RecordTable *recordTable()
{
    return windows::sharedStatic<RecordTable>();
}

struct LoadResult {
    /// The DOS-based family has a code of its own for this.
    bool isNotFound() const
    {
        return !module && (error == ERROR_MOD_NOT_FOUND || error == ERROR_DLL_NOT_FOUND);
    }

    HMODULE module;
    DWORD error;
};

LoadResult loadModule(const YString &fileName)
{
    const YString nativeName = YDir::toNativeSeparators(fileName);
    const plugins::QuietErrors quiet;
    const HMODULE module = windows::callWideOrAnsi(LoadLibraryW, LoadLibraryA, nativeName);
    return {module, GetLastError()};
}

/// Returns `fileName` with its last part as the system spells it.
YString qualify(const YString &fileName, HMODULE module)
{
    const YString path = windows::modulePath(module);
    const YString realName = path.mid(path.lastIndexOf(YChar(u'\\')) + 1);
    const YDir directory = YFileInfo(fileName).dir();
    return directory.path() == YLatin1String(".") ? realName : directory.filePath(realName);
}

} // namespace

YLibraryPrivate::Pointer YLibraryPrivate::findOrCreate(const YString &fileName)
{
    RecordTable *const table = recordTable();
    if (!table)
        return std::make_shared<YLibraryPrivate>(fileName);

    const YMutexLocker locker(&table->mutex);
    std::weak_ptr<YLibraryPrivate> &entry = table->records[fileName];
    Pointer record = entry.lock();
    if (!record)
        entry = record = std::make_shared<YLibraryPrivate>(fileName);
    return record;
}

YLibraryPrivate::~YLibraryPrivate()
{
    RecordTable *const table = recordTable();
    if (!table)
        return;
    // Another thread may have made a new record of this name already.
    const YMutexLocker locker(&table->mutex);
    if (table->records.value(m_fileName).expired())
        table->records.remove(m_fileName);
}

void YLibraryPrivate::rebind(Pointer &record, const YString &fileName)
{
    const YLibrary::LoadHints hints = record ? record->loadHints() : YLibrary::LoadHints();
    record.reset(); // first, so that a file's only user who names it again starts afresh
    record = findOrCreate(fileName);
    setLoadHints(record, hints);
}

void YLibraryPrivate::setLoadHints(Pointer &record, YLibrary::LoadHints hints)
{
    if (!record) {
        record = findOrCreate(YString());
        record->setErrorText(YString());
    }
    const YMutexLocker locker(&record->m_mutex);
    record->m_loadHints = hints;
}

void YLibraryPrivate::setErrorText(const YString &text)
{
    const YMutexLocker locker(&m_mutex);
    m_errorText = text;
}

bool YLibraryPrivate::loadShared()
{
    const YMutexLocker locker(&m_mutex);
    if (!m_module && (m_fileName.isEmpty() || !loadNative()))
        return false;
    ++m_loadCount;
    return true;
}

bool YLibraryPrivate::loadPluginInstance()
{
    const YMutexLocker locker(&m_mutex);
    if (!loadShared())
        return false;
    if (!m_instanceFunction) {
        m_instanceFunction =
            reinterpret_cast<YxPluginInstanceFunction>(resolveNative("yx_plugin_instance"));
    }
    if (m_instanceFunction)
        return true;

    const YString reason = m_errorText;
    unloadShared();
    m_errorText = reason;
    return false;
}

bool YLibraryPrivate::unloadShared()
{
    const YMutexLocker locker(&m_mutex);
    if (--m_loadCount > 0)
        return false;
    if (m_instanceFunction)
        delete m_instanceFunction();
    return unloadNative();
}

bool YLibraryPrivate::loadNative()
{
    LoadResult result = loadModule(m_fileName);
    // No other file may stand in for one that has been verified.
    if (result.isNotFound() && m_verdict != Verdict::Usable)
        result = loadModule(m_fileName + YLatin1String(".dll"));
    if (!result.module) {
        m_errorText = YLibrary::tr("Cannot load library %1: %2")
                          .arg(m_fileName, yx_error_string(int(result.error)));
        return false;
    }
    m_module = result.module;
    m_qualifiedFileName = qualify(m_fileName, m_module);
    m_errorText.clear();
    return true;
}

bool YLibraryPrivate::unloadNative()
{
    if (!FreeLibrary(m_module)) {
        const YString reason = yx_error_string();
        m_errorText = YLibrary::tr("Cannot unload library %1: %2").arg(m_fileName, reason);
        return false;
    }
    m_module = nullptr;
    m_instanceFunction = nullptr;
    m_errorText.clear();
    return true;
}

void *YLibraryPrivate::resolveNative(const char *symbol)
{
    const YMutexLocker locker(&m_mutex);
    if (const FARPROC address = GetProcAddress(m_module, symbol)) {
        m_errorText.clear();
        return reinterpret_cast<void *>(address);
    }
    const YString reason = yx_error_string();
    m_errorText = YLibrary::tr("Cannot resolve symbol \"%1\" in %2: %3")
                      .arg(YString::fromAscii(symbol), m_fileName, reason);
    return nullptr;
}

} // namespace Tovrane
