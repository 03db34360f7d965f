// The earlier interface of YSettings.

#include <tovrane/io/settings.h>

#include <tovrane/io/private/settings_private.h>

#include "core/global/plain_arithmetic.h"

namespace Tovrane {
namespace {

bool write(YSettings &settings, const YString &key, const YVariant &value)
{
    settings.setValue(key, value);
    return settings.isWritable();
}

YVariant read(YSettingsPrivate &store, const YString &key, YVariant value, bool *ok)
{
    const bool found = store.getKey(store.completeKey(key), &value);
    if (ok)
        *ok = found;
    return value;
}

YStringList list(YSettingsPrivate &store, const YString &group, YSettingsPrivate::ChildKind kind)
{
    store.pushGroup({.name = YSettingsPrivate::normalizeKey(group)});
    const YStringList names = store.listChildren(store.groupPrefix, kind);
    store.popGroup();
    return names;
}

} // namespace

bool YSettings::writeEntry(const YString &key, bool value)
{
    return write(*this, key, value);
}

bool YSettings::writeEntry(const YString &key, double value)
{
    return write(*this, key, value);
}

bool YSettings::writeEntry(const YString &key, int value)
{
    return write(*this, key, value);
}

bool YSettings::writeEntry(const YString &key, const char *value)
{
    return write(*this, key, YString::fromAscii(value));
}

bool YSettings::writeEntry(const YString &key, const YString &value)
{
    return write(*this, key, value);
}

bool YSettings::writeEntry(const YString &key, const YStringList &value)
{
    return write(*this, key, value);
}

bool YSettings::writeEntry(const YString &key, const YStringList &value, YChar separator)
{
    return write(*this, key, value.join(YString(separator)));
}

YString YSettings::readEntry(const YString &key, const YString &defaultValue, bool *ok) const
{
    return read(*d, key, defaultValue, ok).toString();
}

int YSettings::readNumEntry(const YString &key, int defaultValue, bool *ok) const
{
    return read(*d, key, defaultValue, ok).toInt();
}

double YSettings::readDoubleEntry(const YString &key, double defaultValue, bool *ok) const
{
    return PlainArithmetic::plainly([&] { return read(*d, key, defaultValue, ok).toDouble(); });
}

bool YSettings::readBoolEntry(const YString &key, bool defaultValue, bool *ok) const
{
    return read(*d, key, defaultValue, ok).toBool();
}

YStringList YSettings::readListEntry(const YString &key, bool *ok) const
{
    return read(*d, key, YVariant(), ok).toStringList();
}

YStringList YSettings::readListEntry(const YString &key, YChar separator, bool *ok) const
{
    const YString joined = readEntry(key, YString(), ok);
    return joined.isEmpty() ? YStringList() : joined.split(separator);
}

bool YSettings::removeEntry(const YString &key)
{
    remove(key);
    return true;
}

YStringList YSettings::entryList(const YString &key) const
{
    return list(*d, key, YSettingsPrivate::DirectKeys);
}

YStringList YSettings::subkeyList(const YString &key) const
{
    return list(*d, key, YSettingsPrivate::DirectGroups);
}

void YSettings::resetGroup()
{
    while (!d->groupPrefix.isEmpty())
        endGroup();
}

void YSettings::setPath(const YString &organization, const YString &application, Scope scope)
{
    setPath_helper(scope == PerMachine ? PerMachine : PerUser, organization, application);
}

void YSettings::setPath_helper(Scope scope, const YString &organization, const YString &application)
{
    if (d->pendingChanges)
        d->flushStore();
    d = YSettingsPrivate::createStore(d->format, scope, organization, application);
}

} // namespace Tovrane
