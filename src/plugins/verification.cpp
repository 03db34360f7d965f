// Finding out whether a file is a usable plug-in: from the cache, or else by asking it.

#include "plugins/library_private.h"

#include "plugins/cache.h"
#include "plugins/declaration.h"
#include "plugins/quiet_errors.h"
#include "windows/text.h"

#include <tovrane/io/dir.h>
#include <tovrane/text/date_time.h>

namespace Tovrane {
namespace {

using plugins::Declaration;

constexpr char QuerySymbol[] = "yx_plugin_query_verification_data";
constexpr int Hexadecimal = 16;

// The order must match the one in which toCacheEntry() appends. CacheFieldCount is also the size
// that a complete entry must have.
enum CacheField { VersionField, DebugField, BuildKeyField, TimeField, CacheFieldCount };

/// A file that gave no declaration is recorded with the version 0.
YStringList toCacheEntry(const std::optional<Declaration> &queried, const YString &time)
{
    const Declaration declaration = queried.value_or(Declaration{.buildKey = "unknown"});
    return YStringList() << YString::number(declaration.version, Hexadecimal)
                         << YString::number(int(declaration.isDebug))
                         << YString::fromLatin1(declaration.buildKey) << time;
}

// Expects an entry with all its fields, which cachedDeclaration() checks. No value means that the
// file was asked before and gave no declaration.
std::optional<Declaration> fromCacheEntry(const YStringList &entry)
{
    const uint version = entry[VersionField].toUInt(nullptr, Hexadecimal);
    if (version == 0)
        return std::nullopt;
    return Declaration{version, entry[DebugField].toInt() != 0, entry[BuildKeyField].toLatin1()};
}

std::optional<Declaration> callQueryFunction(void *address)
{
    const auto query = reinterpret_cast<const char *(*)()>(address);
    return query ? Declaration::parse(query()) : std::nullopt;
}

/// Asks a DLL without running its start-up code or loading those it depends on. NT family only.
std::optional<Declaration> queryWithoutStarting(const YString &fileName)
{
    const plugins::QuietErrors quiet;
    const HMODULE module = LoadLibraryExW(windows::wideText(YDir::toNativeSeparators(fileName)),
                                          nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (!module)
        return std::nullopt;
    // This has to be done before FreeLibrary(), which may unmap the code of the query function.
    // That function must also manage without imports from other DLLs, since they are not resolved
    // here.
    const std::optional<Declaration> declaration =
        callQueryFunction(reinterpret_cast<void *>(GetProcAddress(module, QuerySymbol)));
    FreeLibrary(module);
    return declaration;
}

YString noPluginText(const YString &fileName)
{
    if (fileName.isEmpty())
        return YLibrary::tr("The shared library was not found.");
    return YLibrary::tr("The file '%1' is not a valid Yx plugin.").arg(fileName);
}

} // namespace

// Settles the verdict once: after Usable or Incompatible the file is not examined again. Without a
// declaration the verdict stays Unknown, so a later call looks once more.
bool YLibraryPrivate::verifyPlugin(YSettings *cache)
{
    const YMutexLocker locker(&m_mutex);
    m_errorText.clear();
    if (m_verdict != Verdict::Unknown)
        return m_verdict == Verdict::Usable;
    if (!cache) {
        YSettings ownCache = plugins::openCache();
        // The inner call locks m_mutex while this one still holds it, so the mutex has to be
        // recursive.
        return verifyPlugin(&ownCache);
    }

    // Must be set before cachedDeclaration(), which compares it with the cached time and stores it
    // in a new entry.
    m_lastModified = YFileInfo(m_fileName).lastModified().toString(Yx::IsoDateFormat);
    const std::optional<Declaration> declaration = cachedDeclaration(*cache);
    if (!declaration) {
        // A text that is present here was set while the file was being asked, and is kept in
        // preference to the general one.
        if (m_errorText.isEmpty())
            m_errorText = noPluginText(m_fileName);
        return false;
    }
    m_errorText = declaration->objection(m_fileName);
    m_verdict = m_errorText.isEmpty() ? Verdict::Usable : Verdict::Incompatible;
    return m_verdict == Verdict::Usable;
}

std::optional<Declaration> YLibraryPrivate::cachedDeclaration(YSettings &cache)
{
    const YString key = plugins::declarationKey(m_fileName);
    const YStringList entry = cache.value(key).toStringList();
    // The size is tested first because a missing or damaged entry may have no TimeField to index.
    // A different time means that the file has changed and must be asked again.
    if (entry.size() == CacheFieldCount && entry[TimeField] == m_lastModified)
        return fromCacheEntry(entry);

    const std::optional<Declaration> declaration = queryDeclaration();
    // Failures are stored too, so a file that is no plug-in is not opened again until its time
    // changes.
    cache.setValue(key, toCacheEntry(declaration, m_lastModified));
    return declaration;
}

std::optional<Declaration> YLibraryPrivate::queryDeclaration()
{
    // A module that is already loaded answers directly and stays loaded.
    if (m_module)
        return callQueryFunction(resolveNative(QuerySymbol));
    if (!windows::isDosBased())
        return queryWithoutStarting(m_fileName);

    // The module of a plug-in stays for the load that is likely to follow.
    if (!loadNative())
        return std::nullopt;
    const std::optional<Declaration> declaration = callQueryFunction(resolveNative(QuerySymbol));
    if (!declaration)
        unloadNative();
    return declaration;
}

} // namespace Tovrane
