#pragma once

#include "io/settings/locations.h"

#include <tovrane/io/private/conf_file.h>
#include <tovrane/io/private/settings_private.h>

#include <span>

namespace Tovrane {

/// The store behind INI files and registered formats. It reads up to four files, from the most
/// specific to the most general, and writes to the first.
class YConfFileSettingsPrivate final : public YSettingsPrivate {
public:
    YConfFileSettingsPrivate(YSettings::Format format, YSettings::Scope scope,
                             const YString &organization, const YString &application);
    YConfFileSettingsPrivate(const YString &fileName, YSettings::Format format);

    void removeKey(const YString &key) override;
    void setKey(const YString &key, const YVariant &value) override;
    bool getKey(const YString &key, YVariant *value) override;
    YStringList listChildren(const YString &prefix, ChildKind kind) override;
    void clearAll() override;
    void syncStore() override;
    void flushStore() override { syncStore(); }
    bool storeWritable() override;
    YString storeFileName() const override { return writeFile().name(); }

private:
    /// Puts the keys that are set behind those that were read.
    static constexpr int FirstNewPosition = 0x40000000;

    void addFiles(YSettings::Scope fileScope, const YString &organization);
    void checkAccessAndRead();

    YSettingsKey toKey(const YString &key, int position = YSettingsKey::NoPosition) const;
    YConfFile &writeFile() const { return *m_files.front(); }
    std::span<const YConfFile::Reference> filesToRead() const;

    const YSettingsFormat m_format;
    /// Never empty.
    std::vector<YConfFile::Reference> m_files;
    uint m_nextPosition = FirstNewPosition;
};

} // namespace Tovrane
