#pragma once

#include <tovrane/core/mutex.h>
#include <tovrane/io/private/settings_key.h>
#include <tovrane/text/date_time.h>

#include <memory>
#include <set>

namespace Tovrane {

class YFile;
class YSettingsPrivate;
class YTextCodec;
struct YSettingsFormat;

/// One configuration file: its contents as last read or written, and the changes made since.
///
/// All stores of the process that use a path share one object. After its last user it waits in a
/// small cache, so that an unchanged file need not be read again. INI sections are parsed when they
/// are first needed, with the codec of the `store` that asks, which also receives the errors. All
/// public members are thread-safe.
class Y_CORE_EXPORT YConfFile {
public:
    struct Y_CORE_EXPORT Release {
        void operator()(YConfFile *file) const;
    };
    using Reference = std::unique_ptr<YConfFile, Release>;

    /// Returns the shared object for the file. `userPermissions`, which only the first caller
    /// decides, says that a file made anew is not meant for other users.
    static Reference fromName(const YString &fileName, bool userPermissions);
    /// Forgets the files that nobody uses.
    static void clearCache();

    YConfFile(const YConfFile &) = delete;
    YConfFile &operator=(const YConfFile &) = delete;

    /// The absolute path.
    const YString &name() const { return m_name; }
    /// Returns whether the file can be written or made; makes its directory to find out.
    bool isWritable() const;

    /// Returns whether the key exists, and then stores its value unless `value` is null.
    bool find(YSettingsPrivate &store, const YSettingsKey &key, YVariant *value);
    /// Returns the spellings of the keys that begin with `prefix`, which is empty or ends with "/".
    YStringList keysBelow(YSettingsPrivate &store, const YSettingsKey &prefix);

    void set(const YSettingsPrivate &store, const YSettingsKey &key, const YVariant &value);
    /// Removes `key`, if any, and the keys that begin with `prefix`.
    void remove(YSettingsPrivate &store, const YSettingsKey *key, const YSettingsKey &prefix);

    /// Reads the file if it has changed, and writes the pending changes into it. Changes that
    /// cannot be written stay pending, and the file keeps its bytes.
    void syncOneFile(YSettingsPrivate &store, const YSettingsFormat &format);

private:
    class Table;

    /// What tells, without reading it, that a file has changed.
    struct Stamp {
        bool operator==(const Stamp &) const = default;

        yint64 size = 0;
        YDateTime modified;
    };

    YConfFile(const YString &name, bool userPermissions);

    // The caller of these holds the mutex.

    bool hasPendingChanges() const { return !m_addedKeys.empty() || !m_removedKeys.empty(); }
    YSettingsKeyMap mergedKeyMap() const;

    /// Parse the sections that can hold the key, or any key that begins with `prefix`.
    void parseSectionFor(YSettingsPrivate &store, const YSettingsKey &key);
    void parseSectionsBelow(YSettingsPrivate &store, const YSettingsKey &prefix);
    void parseAllSections(YSettingsPrivate &store, const YTextCodec *codec);
    void parseSection(YSettingsPrivate &store, const YTextCodec *codec,
                      YRawIniSections::iterator section);

    Stamp stampOnDisk() const;
    bool exchangeWithDisk(YSettingsPrivate &store, const YSettingsFormat &format);
    void load(YSettingsPrivate &store, const YSettingsFormat &format, const YByteArray &contents);
    bool writeChanges(YSettingsPrivate &store, const YSettingsFormat &format, YFile &file);

    const YString m_name;
    const bool m_userPermissions;
    /// Raised under the table's mutex.
    YAtomicInt m_references = 0;

    /// Guards what follows. Never held together with the table's mutex.
    YMutex m_mutex;
    Stamp m_stamp;
    YByteArray m_contents;
    YRawIniSections m_rawSections;
    YSettingsKeyMap m_loadedKeys;
    YSettingsKeyMap m_addedKeys;
    std::set<YSettingsKey> m_removedKeys;
    /// The codec of the store that made the latest pending change.
    const YTextCodec *m_codecOfChanges = nullptr;
};

} // namespace Tovrane
