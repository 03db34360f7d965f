#pragma once

#include "io/settings/registry_key.h"

#include <tovrane/io/private/settings_private.h>

#include <span>

namespace Tovrane {

/// One of the registry keys that a store uses.
struct YRegistryKeyEntry {
    /// Returns the key, empty while it cannot be opened. A writable one is made when missing, and
    /// turns read-only when writing is not allowed.
    const settings::RegistryKey &open();
    /// Returns a key below that one; empty on failure.
    settings::RegistryKey openForReading(const YString &subpath);

    HKEY root;
    YString path;
    bool readOnly;
    settings::RegistryKey key = {};
};

/// The store behind the registry format: groups are registry keys, and settings keys their values.
/// It reads up to four keys, from the most specific to the most general, and writes to the first,
/// at once.
class YWinSettingsPrivate final : public YSettingsPrivate {
public:
    YWinSettingsPrivate(YSettings::Scope scope, const YString &organization,
                        const YString &application);
    /// A path that does not begin with the name of a root lies under HKEY_LOCAL_MACHINE.
    explicit YWinSettingsPrivate(YString path);
    ~YWinSettingsPrivate() override;

    void removeKey(const YString &key) override;
    void setKey(const YString &key, const YVariant &value) override;
    bool getKey(const YString &key, YVariant *value) override;
    YStringList listChildren(const YString &prefix, ChildKind kind) override;
    void clearAll() override;
    void syncStore() override;
    void flushStore() override {}
    bool storeWritable() override { return writeKey(); }
    YString storeFileName() const override;

private:
    void addEntries(HKEY root);

    /// Null when there is no key to write to.
    const settings::RegistryKey *writeKey();
    std::span<YRegistryKeyEntry> entriesToRead();

    std::vector<YRegistryKeyEntry> m_entries;
    /// The write key was cleared, and nothing has been set since.
    bool m_deleteOnExit = false;
};

} // namespace Tovrane
