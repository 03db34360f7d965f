#include <tovrane/io/private/settings_private.h>

#include "core/strings/text.h"
#include "io/settings/conf_file_store.h"
#include "io/settings/registry_store.h"

namespace Tovrane {
namespace {

/// Returns what the level adds to the group prefix.
YString prefixOf(const YSettingsGroupEntry &entry)
{
    YString prefix = entry.name;
    if (!prefix.isEmpty())
        prefix += u'/';
    if (entry.elementNumber > 0)
        prefix += YString::number(entry.elementNumber) + u'/';
    return prefix;
}

} // namespace

YSettingsPrivate::YSettingsPrivate(YSettings::Format format, YSettings::Scope scope,
                                   const YString &organization, const YString &application)
    : format(format), scope(scope), organizationName(organization), applicationName(application)
{}

YSettingsPrivate::~YSettingsPrivate() = default;

std::unique_ptr<YSettingsPrivate> YSettingsPrivate::createStore(YSettings::Format format,
                                                                YSettings::Scope scope,
                                                                const YString &organization,
                                                                const YString &application)
{
    if (format == YSettings::Registry)
        return std::make_unique<YWinSettingsPrivate>(scope, organization, application);
    return std::make_unique<YConfFileSettingsPrivate>(format, scope, organization, application);
}

std::unique_ptr<YSettingsPrivate> YSettingsPrivate::createStore(const YString &fileName,
                                                                YSettings::Format format)
{
    if (format == YSettings::Registry)
        return std::make_unique<YWinSettingsPrivate>(fileName);
    return std::make_unique<YConfFileSettingsPrivate>(fileName, format);
}

YString YSettingsPrivate::normalizeKey(const YString &key)
{
    const strings::View units = strings::view(key);
    if (!units.starts_with(u'/') && !units.ends_with(u'/') && units.find(u"//") == units.npos)
        return key;
    return key.split(YChar(u'/'), YString::SkipEmptyParts).join(YLatin1String("/"));
}

void YSettingsPrivate::pushGroup(const YSettingsGroupEntry &entry)
{
    groupStack.push_back(entry);
    groupPrefix += prefixOf(entry);
}

YSettingsGroupEntry YSettingsPrivate::popGroup()
{
    YSettingsGroupEntry entry = std::move(groupStack.back());
    groupStack.pop_back();
    groupPrefix.chop(prefixOf(entry).size());
    return entry;
}

void YSettingsPrivate::setStatus(YSettings::Status newStatus)
{
    if (newStatus == YSettings::Ok || status == YSettings::Ok)
        status = newStatus;
}

YStringList YSettingsPrivate::sortedOnce(YStringList names)
{
    names.removeDuplicates();
    names.sort();
    return names;
}

} // namespace Tovrane
