// Reading a configuration file from the disk and writing its changes back.

#include <tovrane/io/private/conf_file.h>

#include "core/bytes/byte_view.h"
#include "io/settings/file_lock.h"
#include "io/settings/ini_format.h"
#include "io/settings/locations.h"

#include <tovrane/io/buffer.h>
#include <tovrane/io/dir.h>
#include <tovrane/io/file_info.h>
#include <tovrane/io/private/settings_private.h>
#include <tovrane/io/temporary_file.h>

#include <optional>

namespace Tovrane {
namespace {

using settings::FileLock;

void grantPermissions(YFile &file, bool forUserOnly)
{
    YFile::Permissions granted = YFile::OwnerCanRead | YFile::OwnerCanWrite;
    if (!forUserOnly)
        granted |= YFile::GroupCanRead | YFile::OthersCanRead;
    file.setPermissions(file.permissions() | granted);
}

std::optional<YByteArray> readWhole(YFile &file)
{
    YByteArray contents = file.readAll();
    if (contents.size() != file.size())
        return std::nullopt;
    return contents;
}

bool writeAt(YFile &file, std::size_t position, std::string_view bytes)
{
    return bytes.empty()
           || (file.seek(position) && file.write(bytes.data(), bytes.size()) == std::ssize(bytes)
               && file.flush());
}

/// Replaces the `old` bytes of an unbuffered file, or leaves them. The file is rewritten in place,
/// so that it keeps its access rights and links, and may be open elsewhere.
bool replaceContents(YFile &file, std::string_view old, std::string_view contents)
{
    // The file grows first: on a full disk, that fails before any old byte is touched.
    const std::size_t common = std::min(old.size(), contents.size());
    if (writeAt(file, common, contents.substr(common))) {
        if (writeAt(file, 0, contents.substr(0, common)) && file.resize(contents.size()))
            return true;
        writeAt(file, 0, old.substr(0, common));
    }
    file.resize(old.size());
    return false;
}

bool readRegisteredFormat(const YSettingsFormat &format, YByteArray contents, YSettingsKeyMap &keys)
{
    YBuffer device(&contents);
    YVariantMap values;
    if (!format.read || !device.open(YBuffer::ReadOnly) || !format.read(device, values))
        return false;
    for (auto entry = values.constBegin(); entry != values.constEnd(); ++entry)
        keys.insert_or_assign({entry.key(), format.caseSensitivity}, entry.value());
    return true;
}

bool writeRegisteredFormat(const YSettingsFormat &format, YIODevice &device,
                           const YSettingsKeyMap &keys)
{
    YVariantMap values;
    for (const auto &[key, value] : keys)
        values.insert(key.compareForm, value);
    return format.write && format.write(device, values);
}

/// Returns the bytes of a file with these keys.
std::optional<YByteArray> render(const YSettingsFormat &format, const YSettingsKeyMap &keys,
                                 const YTextCodec *codec)
{
    YBuffer device;
    device.open(YBuffer::ReadWrite);
    if (format.isIni ? settings::writeIniData(device, keys, codec)
                     : writeRegisteredFormat(format, device, keys))
        return device.data();
    return std::nullopt;
}

} // namespace

bool YConfFile::isWritable() const
{
    const YFileInfo info(m_name);
    if (info.exists())
        return YFile(m_name).open(YFile::ReadWrite);

    const YDir directory = info.absoluteDir();
    if (directory.exists() && directory.isReadable())
        return true;
    return directory.mkpath(directory.absolutePath()) && YTemporaryFile(m_name).open();
}

YConfFile::Stamp YConfFile::stampOnDisk() const
{
    const YFileInfo info(m_name);
    return {info.size(), info.lastModified()};
}

void YConfFile::syncOneFile(YSettingsPrivate &store, const YSettingsFormat &format)
{
    const YMutexLocker locker(&m_mutex);
    if (!hasPendingChanges() && stampOnDisk() == m_stamp)
        return;
    if (!exchangeWithDisk(store, format))
        store.setStatus(YSettings::AccessFailure);
}

/// Returns false when the file could not be locked, read or written.
bool YConfFile::exchangeWithDisk(YSettingsPrivate &store, const YSettingsFormat &format)
{
    const bool writing = hasPendingChanges();
    YFile file(m_name);
    const bool existed = file.exists();
    if (writing && isWritable())
        file.open(YFile::ReadWrite | YFile::Unbuffered);
    if (!file.isOpen() && !file.open(YFile::ReadOnly)) {
        // Only a missing file is empty. Of an unreadable one, what was last read stays valid.
        if (existed)
            return false;
        load(store, format, YByteArray());
        m_stamp = {};
        return !writing;
    }

    const FileLock lock(file.fileName(), writing ? FileLock::Writing : FileLock::Reading);
    if (!lock.isLocked())
        return false;
    if (!existed)
        grantPermissions(file, m_userPermissions);

    // A writer compares the bytes, for the stamp misses a change made within one tick of the clock.
    const Stamp stamp = stampOnDisk();
    const std::optional<YByteArray> contents = readWhole(file);
    if (!contents)
        return false;
    if (!writing || *contents != m_contents)
        load(store, format, *contents);
    m_stamp = stamp;
    return !writing || writeChanges(store, format, file);
}

void YConfFile::load(YSettingsPrivate &store, const YSettingsFormat &format,
                     const YByteArray &contents)
{
    m_contents = contents;
    m_rawSections.clear();
    m_loadedKeys.clear();
    if (contents.isEmpty())
        return;
    if (!(format.isIni ? settings::splitIniSections(bytes::view(contents), m_rawSections)
                       : readRegisteredFormat(format, contents, m_loadedKeys)))
        store.setStatus(YSettings::FormatFailure);
}

bool YConfFile::writeChanges(YSettingsPrivate &store, const YSettingsFormat &format, YFile &file)
{
    // A store that is being constructed writes the changes of others before it can have a codec.
    const YTextCodec *const codec = store.iniCodec ? store.iniCodec : m_codecOfChanges;
    parseAllSections(store, codec);
    if (!file.isWritable())
        return false;

    YSettingsKeyMap merged = mergedKeyMap();
    const std::optional<YByteArray> contents = render(format, merged, codec);
    if (!contents || !replaceContents(file, bytes::view(m_contents), bytes::view(*contents)))
        return false;

    // Windows settles the time of a file when it is closed.
    file.close();
    m_stamp = stampOnDisk();
    m_contents = *contents;
    m_loadedKeys = std::move(merged);
    m_addedKeys.clear();
    m_removedKeys.clear();
    return true;
}

} // namespace Tovrane
