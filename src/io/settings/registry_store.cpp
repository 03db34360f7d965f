#include "io/settings/registry_store.h"

#include "core/strings/text.h"
#include "io/settings/registry_values.h"
#include "windows/family.h"

#include <tovrane/core/messages.h>

#include <algorithm>
#include <array>

namespace Tovrane {
namespace {

using settings::RegistryKey;

struct Root {
    HKEY key;
    const char *name;
};

std::array<Root, 4> roots()
{
    return {{{HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
             {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
             {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
             {HKEY_USERS, "HKEY_USERS"}}};
}

/// Turns a settings key into a registry name, and back.
YString swapSeparators(const YString &name)
{
    return strings::build(name.size(), [&](char16_t *out) {
        for (const char16_t unit : strings::view(name))
            *out++ = unit == u'/' ? u'\\' : unit == u'\\' ? u'/' : unit;
        return out;
    });
}

/// Where the value of a settings key lies.
struct ValuePlace {
    explicit ValuePlace(const YString &key)
    {
        const int slash = key.lastIndexOf(YChar(u'/'));
        path = swapSeparators(key.left(std::max(slash, 0)));
        name = swapSeparators(key.mid(slash + 1));
        if (name == YLatin1String("Default") || name == YLatin1String("."))
            name.clear();
    }

    YString path;
    YString name;
};

/// Returns why the registry cannot hold `key` under a name of its own, or null when it can. Its
/// calls end a name at a NUL, and their ANSI forms know only the characters of the code page: in
/// either case the key would be taken for another.
const char *unfitForRegistry(const YString &key)
{
    if (key.contains(YChar(u'\0')))
        return "it ends names at a NUL character";
    if (!windows::isDosBased())
        return nullptr;
    const YByteArray local = key.toLocal8Bit();
    if (YString::fromLocal8Bit(local.constData(), local.size()) != key)
        return "the code page of this Windows lacks some of its characters";
    return nullptr;
}

void warnOnError(LONG error, const char *action, const YString &name)
{
    if (error != ERROR_SUCCESS) {
        yWarning("YSettings: %s \"%s\": %s", action, name.toLocal8Bit().constData(),
                 settings::systemErrorText(error).constData());
    }
}

/// Appends the settings names for the registry's `names`, with `prefix` in front.
void appendNames(YStringList &result, const YString &prefix, const YStringList &names)
{
    for (const YString &name : names)
        result.append(prefix + (name.isEmpty() ? YLatin1String(".") : swapSeparators(name)));
}

void collectRegistryKeys(const RegistryKey &key, const YString &prefix, YStringList &result)
{
    appendNames(result, prefix, key.valueNames());
    for (const YString &name : key.subkeyNames()) {
        if (const RegistryKey child = RegistryKey::open(key.get(), name, RegistryKey::ReadAccess))
            collectRegistryKeys(child, prefix + swapSeparators(name) + u'/', result);
    }
}

void deleteRegistrySubkeys(const RegistryKey &key)
{
    for (const YString &name : key.subkeyNames()) {
        if (const RegistryKey child = RegistryKey::open(key.get(), name, RegistryKey::FullAccess))
            deleteRegistrySubkeys(child);
        else
            continue;
        if (const LONG error = key.deleteKey(name))
            return warnOnError(error, "RegDeleteKey failed on subkey", name);
    }
}

} // namespace

const RegistryKey &YRegistryKeyEntry::open()
{
    if (key)
        return key;
    if (readOnly)
        return key = RegistryKey::open(root, path, RegistryKey::ReadAccess);

    key = RegistryKey::create(root, path, RegistryKey::FullAccess);
    if (!key) {
        key = RegistryKey::create(root, path, RegistryKey::ReadAccess);
        readOnly = bool(key);
    }
    return key;
}

RegistryKey YRegistryKeyEntry::openForReading(const YString &subpath)
{
    return open() ? RegistryKey::open(key.get(), subpath, RegistryKey::ReadAccess) : RegistryKey();
}

YWinSettingsPrivate::YWinSettingsPrivate(YSettings::Scope scope, const YString &organization,
                                         const YString &application)
    : YSettingsPrivate(YSettings::Registry, scope, organization, application)
{
    if (organization.isEmpty()) {
        setStatus(YSettings::AccessFailure);
        return;
    }
    if (scope == YSettings::PerUser)
        addEntries(HKEY_CURRENT_USER);
    addEntries(HKEY_LOCAL_MACHINE);
}

YWinSettingsPrivate::YWinSettingsPrivate(YString path) : YSettingsPrivate(YSettings::Registry)
{
    if (path.startsWith(YChar(u'\\')))
        path.remove(0, 1);
    const YString firstLevel = path.left(path.indexOf(YChar(u'\\')));
    for (const Root &root : roots()) {
        if (firstLevel == YLatin1String(root.name)) {
            m_entries.push_back({root.key, path.mid(firstLevel.size() + 1), /*readOnly=*/false});
            return;
        }
    }
    m_entries.push_back({HKEY_LOCAL_MACHINE, path, /*readOnly=*/false});
}

YWinSettingsPrivate::~YWinSettingsPrivate()
{
    if (const RegistryKey *const key = m_deleteOnExit ? writeKey() : nullptr)
        warnOnError(key->deleteKey(YString()), "Failed to delete key", m_entries.front().path);
}

void YWinSettingsPrivate::addEntries(HKEY root)
{
    const auto add = [&](const YString &name) {
        const YString path = YLatin1String("Software\\") + organizationName + u'\\' + name;
        m_entries.push_back({root, path, /*readOnly=*/!m_entries.empty()});
    };
    if (!applicationName.isEmpty())
        add(applicationName);
    add(YLatin1String("OrganizationDefaults"));
}

const RegistryKey *YWinSettingsPrivate::writeKey()
{
    if (m_entries.empty())
        return nullptr;
    YRegistryKeyEntry &first = m_entries.front();
    return first.open() && !first.readOnly ? &first.key : nullptr;
}

std::span<YRegistryKeyEntry> YWinSettingsPrivate::entriesToRead()
{
    return std::span(m_entries).first(fallbacks || m_entries.empty() ? m_entries.size() : 1);
}

void YWinSettingsPrivate::removeKey(const YString &key)
{
    const RegistryKey *const top = writeKey();
    if (!top)
        return setStatus(YSettings::AccessFailure);
    // It cannot have been stored, and its name may be that of another.
    if (unfitForRegistry(key))
        return;

    const ValuePlace place(key);
    if (const auto holder = RegistryKey::open(top->get(), place.path, RegistryKey::FullAccess))
        holder.deleteValue(place.name);

    const YString path = swapSeparators(key);
    const RegistryKey group = RegistryKey::open(top->get(), path, RegistryKey::FullAccess);
    if (!group)
        return;
    deleteRegistrySubkeys(group);
    if (!path.isEmpty())
        return warnOnError(top->deleteKey(path), "RegDeleteKey failed on key", path);
    for (const YString &name : group.valueNames())
        warnOnError(group.deleteValue(name), "RegDeleteValue failed on subkey", name);
}

void YWinSettingsPrivate::setKey(const YString &key, const YVariant &value)
{
    const RegistryKey *const top = writeKey();
    if (!top)
        return setStatus(YSettings::AccessFailure);
    if (const char *const reason = unfitForRegistry(key)) {
        const YString shown = YString(key).replace(YChar(u'\0'), YLatin1String("\\0"));
        yWarning("YSettings: the registry cannot hold the key \"%s\": %s",
                 shown.toLocal8Bit().constData(), reason);
        return setStatus(YSettings::AccessFailure);
    }
    const ValuePlace place(key);
    const RegistryKey holder = RegistryKey::create(top->get(), place.path, RegistryKey::FullAccess);
    if (!holder)
        return setStatus(YSettings::AccessFailure);

    if (const LONG error = holder.setValue(place.name, settings::toRegistryValue(value))) {
        warnOnError(error, "failed to set subkey", swapSeparators(key));
        return setStatus(YSettings::AccessFailure);
    }
    m_deleteOnExit = false;
}

bool YWinSettingsPrivate::getKey(const YString &key, YVariant *value)
{
    if (unfitForRegistry(key))
        return false;
    const ValuePlace place(key);
    for (YRegistryKeyEntry &entry : entriesToRead()) {
        const RegistryKey holder = entry.openForReading(place.path);
        const auto stored = holder ? holder.value(place.name) : std::nullopt;
        if (!stored)
            continue;
        YVariant found = settings::fromRegistryValue(*stored);
        if (value)
            *value = std::move(found);
        return true;
    }
    return false;
}

YStringList YWinSettingsPrivate::listChildren(const YString &prefix, ChildKind kind)
{
    if (unfitForRegistry(prefix))
        return {};
    const YString path = ValuePlace(prefix).path;
    YStringList names;
    for (YRegistryKeyEntry &entry : entriesToRead()) {
        const RegistryKey group = entry.openForReading(path);
        if (!group)
            continue;
        if (kind == KeysAtAnyDepth)
            collectRegistryKeys(group, YString(), names);
        else
            appendNames(names, {}, kind == DirectKeys ? group.valueNames() : group.subkeyNames());
    }
    return sortedOnce(std::move(names));
}

void YWinSettingsPrivate::clearAll()
{
    removeKey(YString());
    m_deleteOnExit = true;
}

void YWinSettingsPrivate::syncStore()
{
    if (const RegistryKey *const key = writeKey())
        RegFlushKey(key->get());
}

YString YWinSettingsPrivate::storeFileName() const
{
    if (m_entries.empty())
        return {};
    const YRegistryKeyEntry &first = m_entries.front();
    const auto allRoots = roots();
    const Root &root = *std::ranges::find(allRoots, first.root, &Root::key);
    return YLatin1String("\\") + YString::fromLatin1(root.name) + u'\\' + first.path;
}

} // namespace Tovrane
