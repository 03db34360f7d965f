// The keys of a configuration file: looking them up and changing them in memory.

#include <tovrane/io/private/conf_file.h>

#include "core/bytes/byte_view.h"
#include "core/strings/text.h"
#include "io/settings/ini_format.h"

#include <tovrane/io/private/settings_private.h>

#include <algorithm>
#include <ranges>

namespace Tovrane {
namespace {

/// Returns the entries whose keys begin with `prefix`.
template <typename Map>
auto entriesBelow(Map &map, const YSettingsKey &prefix)
{
    // Relies on the map's order keeping keys with a common prefix together, from the lower bound
    // on. For "a/" the range holds "a/b" and "a/c" but not "ab".
    const auto first = map.lower_bound(prefix);
    const auto last = std::find_if_not(first, map.end(), [&](const auto &entry) {
        return strings::view(entry.first.compareForm)
            .starts_with(strings::view(prefix.compareForm));
    });
    return std::ranges::subrange(first, last);
}

} // namespace

YConfFile::YConfFile(const YString &name, bool userPermissions)
    : m_name(name), m_userPermissions(userPermissions)
{}

bool YConfFile::find(YSettingsPrivate &store, const YSettingsKey &key, YVariant *value)
{
    const YMutexLocker locker(&m_mutex);
    // An added key hides a loaded one and needs no parsing. Otherwise the sections that can hold
    // the key are parsed first, since m_loadedKeys has only what was parsed so far.
    auto entry = m_addedKeys.find(key);
    if (entry == m_addedKeys.end()) {
        parseSectionFor(store, key);
        entry = m_loadedKeys.find(key);
        if (entry == m_loadedKeys.end() || m_removedKeys.contains(key))
            return false;
    }
    // A null `value` just asks whether the key exists.
    if (value)
        *value = entry->second;
    return true;
}

YStringList YConfFile::keysBelow(YSettingsPrivate &store, const YSettingsKey &prefix)
{
    const YMutexLocker locker(&m_mutex);
    parseSectionsBelow(store, prefix);
    YStringList spellings;
    for (const auto &[key, value] : entriesBelow(m_loadedKeys, prefix)) {
        if (!m_removedKeys.contains(key))
            spellings.append(key.spelling);
    }
    for (const auto &[key, value] : entriesBelow(m_addedKeys, prefix))
        spellings.append(key.spelling);
    return spellings;
}

void YConfFile::set(const YSettingsPrivate &store, const YSettingsKey &key, const YVariant &value)
{
    const YMutexLocker locker(&m_mutex);
    m_codecOfChanges = store.iniCodec;
    // Cancels an earlier remove() of the key. The loaded value may stay, as the added one is found
    // first.
    m_removedKeys.erase(key);
    m_addedKeys.insert_or_assign(key, value);
}

void YConfFile::remove(YSettingsPrivate &store, const YSettingsKey *key, const YSettingsKey &prefix)
{
    const YMutexLocker locker(&m_mutex);
    m_codecOfChanges = store.iniCodec;
    // Must come before the marking below: a key still in a raw section would get no mark and would
    // reappear once that section was parsed.
    parseSectionsBelow(store, prefix);

    const auto added = entriesBelow(m_addedKeys, prefix);
    m_addedKeys.erase(added.begin(), added.end());
    for (const auto &[loadedKey, value] : entriesBelow(m_loadedKeys, prefix))
        m_removedKeys.insert(loadedKey);
    if (!key)
        return;
    m_addedKeys.erase(*key);
    // For the key "a" with the prefix "a/", the parsing above has included the root section, where
    // "a" itself may stand.
    if (m_loadedKeys.contains(*key))
        m_removedKeys.insert(*key);
}

YSettingsKeyMap YConfFile::mergedKeyMap() const
{
    // Covers parsed sections only; whatever is still in m_rawSections is left out. No lock is
    // taken here, so the caller must keep other threads from changing the maps.
    YSettingsKeyMap merged = m_loadedKeys;
    for (const YSettingsKey &key : m_removedKeys)
        merged.erase(key);
    for (const auto &[key, value] : m_addedKeys)
        merged.insert_or_assign(key, value);
    return merged;
}

// The key a/b/c may stand in the root section, in [a] or in [a/b]. A section is always parsed after
// those above it, so the value that wins does not depend on the order of the lookups.
void YConfFile::parseSectionFor(YSettingsPrivate &store, const YSettingsKey &key)
{
    // The section keys end in a slash, except for the empty one of the root. For "a/b/c" the
    // length runs through 0, 2 and 4, which looks up "", "a/" and "a/b/"; then indexOf() gives -1
    // and the length of 0 ends the loop.
    int length = 0;
    do {
        if (m_rawSections.empty())
            return;
        const auto section = m_rawSections.find({key.compareForm.left(length), Yx::CaseSensitive});
        if (section != m_rawSections.end())
            parseSection(store, store.iniCodec, section);
        length = key.compareForm.indexOf(YChar(u'/'), length) + 1;
    } while (length > 0);
}

void YConfFile::parseSectionsBelow(YSettingsPrivate &store, const YSettingsKey &prefix)
{
    parseSectionFor(store, prefix);
    // The iterator moves on before parseSection() erases the entry it was at.
    for (auto [section, end] = entriesBelow(m_rawSections, prefix); section != end;)
        parseSection(store, store.iniCodec, section++);
}

void YConfFile::parseAllSections(YSettingsPrivate &store, const YTextCodec *codec)
{
    // Each call erases the section it parses, so the loop starts from the beginning again and
    // comes to an end.
    while (!m_rawSections.empty())
        parseSection(store, codec, m_rawSections.begin());
}

void YConfFile::parseSection(YSettingsPrivate &store, const YTextCodec *codec,
                             YRawIniSections::iterator section)
{
    const auto &[key, lines] = *section;
    if (!settings::parseIniSection(key, bytes::view(lines), m_loadedKeys, codec))
        store.setStatus(YSettings::FormatFailure);
    // `key` and `lines` refer into this entry, so it goes last. It goes after a failure too, so a
    // faulty section is reported once, to the store whose call led to the parsing.
    m_rawSections.erase(section);
}

} // namespace Tovrane
