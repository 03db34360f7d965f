/*
 * Presents an ordered list of configuration files as one settings store. The constructors fill the
 * list, the most specific file first, and then read it from the disk. Lookups go through the list
 * in that order, while changes go to the first file alone. syncStore() exchanges each file in the
 * list with the disk, so it must run before a lookup can see what the files hold.
 */
#include "io/settings/conf_file_store.h"

#include <tovrane/io/file.h>

#include <algorithm>

namespace Tovrane {
namespace {

/// Returns `key` without its first `levels` groups. Counting characters would not do: two spellings
/// of one name may differ in length.
YString withoutLevels(const YString &key, int levels)
{
    int start = 0;
    // Each round moves the start just past the next slash: for "a/b/c" and two levels it goes 0,
    // 2, 4, which leaves "c". The key must have that many slashes, for a failed search gives -1
    // and sends the start back to 0.
    for (; levels > 0; --levels)
        start = key.indexOf(YChar(u'/'), start) + 1;
    return key.mid(start);
}

// Expects a key relative to the listed group. "a/b" adds "a" for DirectGroups, "a/b" for
// KeysAtAnyDepth, and nothing when only direct keys are wanted. Names may be added twice.
void addChild(YStringList &names, const YString &key, YSettingsPrivate::ChildKind kind)
{
    const int slash = key.indexOf(YChar(u'/'));
    if (kind == YSettingsPrivate::DirectGroups) {
        if (slash >= 0)
            names.append(key.left(slash));
    } else if (kind == YSettingsPrivate::KeysAtAnyDepth || slash < 0) {
        names.append(key);
    }
}

} // namespace

YConfFileSettingsPrivate::YConfFileSettingsPrivate(YSettings::Format format, YSettings::Scope scope,
                                                   const YString &organization,
                                                   const YString &application)
    : YSettingsPrivate(format, scope, organization, application),
      m_format(settings::formatDetails(format))
{
    YString nameInFiles = organization;
    if (organization.isEmpty()) {
        setStatus(YSettings::AccessFailure);
        nameInFiles = YLatin1String("Unknown Organization");
    }
    if (scope == YSettings::PerUser)
        addFiles(YSettings::PerUser, nameInFiles);
    // The machine's files are added for either scope. They come last, so that the user's values
    // win, and become the ones written to only when the scope is PerMachine.
    addFiles(YSettings::PerMachine, nameInFiles);
    checkAccessAndRead();
}

YConfFileSettingsPrivate::YConfFileSettingsPrivate(const YString &fileName,
                                                   YSettings::Format format)
    : YSettingsPrivate(format), m_format(settings::formatDetails(format))
{
    m_files.push_back(YConfFile::fromName(fileName, /*userPermissions=*/true));
    checkAccessAndRead();
}

void YConfFileSettingsPrivate::addFiles(YSettings::Scope fileScope, const YString &organization)
{
    const auto add = [&](const YString &stem) {
        m_files.push_back(
            YConfFile::fromName(stem + m_format.extension, fileScope == YSettings::PerUser));
    };
    const YString organizationPath = settings::settingsBasePath(format, fileScope) + organization;
    // The application's own file goes in front of the one for the whole organization, so its
    // values are found first.
    if (!applicationName.isEmpty())
        add(organizationPath + u'\\' + applicationName);
    add(organizationPath);
}

void YConfFileSettingsPrivate::checkAccessAndRead()
{
    // Opened only to test the access to the first file; a missing file is no error. It is closed
    // before syncStore() opens the file again.
    YFile file(writeFile().name());
    if ((!m_format.isIni && !m_format.read) || (file.exists() && !file.open(YFile::ReadOnly)))
        setStatus(YSettings::AccessFailure);
    file.close();
    syncStore();
}

YSettingsKey YConfFileSettingsPrivate::toKey(const YString &key, int position) const
{
    return {key, m_format.caseSensitivity, position};
}

std::span<const YConfFile::Reference> YConfFileSettingsPrivate::filesToRead() const
{
    // Without fallbacks, only the file that is written to is read.
    return std::span(m_files).first(fallbacks ? m_files.size() : 1);
}

void YConfFileSettingsPrivate::removeKey(const YString &key)
{
    const YSettingsKey itself = toKey(key);
    // The slash keeps the removal of "a" from reaching "ab". Since "a/" does not cover "a" either,
    // the key itself is passed separately.
    writeFile().remove(*this, &itself, toKey(key + u'/'));
}

void YConfFileSettingsPrivate::setKey(const YString &key, const YVariant &value)
{
    writeFile().set(*this, toKey(key, int(m_nextPosition++)), value);
}

bool YConfFileSettingsPrivate::getKey(const YString &key, YVariant *value)
{
    const YSettingsKey wanted = toKey(key);
    // The search ends at the first file that has the key, so a specific file hides the more
    // general ones.
    return std::ranges::any_of(filesToRead(),
                               [&](const auto &file) { return file->find(*this, wanted, value); });
}

YStringList YConfFileSettingsPrivate::listChildren(const YString &prefix, ChildKind kind)
{
    // The prefix "a/b/" has two levels, so "a/b/c/d" is listed from "c/d" on.
    const int levels = prefix.count(YChar(u'/'));
    YStringList names;
    for (const YConfFile::Reference &file : filesToRead()) {
        for (const YString &key : file->keysBelow(*this, toKey(prefix)))
            addChild(names, withoutLevels(key, levels), kind);
    }
    // A group is added once for each key in it, and several files may have the same name.
    return sortedOnce(std::move(names));
}

void YConfFileSettingsPrivate::clearAll()
{
    // Null and an empty prefix select all keys, but only of the first file.
    writeFile().remove(*this, nullptr, toKey(YString()));
}

void YConfFileSettingsPrivate::syncStore()
{
    for (const YConfFile::Reference &file : m_files)
        file->syncOneFile(*this, m_format);
}

bool YConfFileSettingsPrivate::storeWritable()
{
    // The check can create the directory of a file that does not exist yet.
    return (m_format.isIni || m_format.write) && writeFile().isWritable();
}

} // namespace Tovrane
