#include <tovrane/io/settings.h>

#include <tovrane/core/messages.h>
#include <tovrane/io/private/settings_private.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/event.h>
#include <tovrane/text/text_codec.h>

#include <algorithm>
#include <atomic>
#include <climits>

namespace Tovrane {
namespace {

constinit std::atomic<YSettings::Format> chosenDefaultFormat = YSettings::Registry;

/// The key, inside an array, of its number of elements.
YString sizeKey()
{
    return YLatin1String("size");
}

YString defaultOrganization()
{
    const YString name = YCoreApplication::organizationName();
    return name.isEmpty() ? YCoreApplication::organizationDomain() : name;
}

} // namespace

YSettings::YSettings(std::unique_ptr<YSettingsPrivate> store, YObject *parent)
    : YObject(parent), d(std::move(store))
{}

YSettings::YSettings(const YString &organization, const YString &application, YObject *parent)
    : YSettings(Registry, PerUser, organization, application, parent)
{}

YSettings::YSettings(Scope scope, const YString &organization, const YString &application,
                     YObject *parent)
    : YSettings(Registry, scope, organization, application, parent)
{}

YSettings::YSettings(Format format, Scope scope, const YString &organization,
                     const YString &application, YObject *parent)
    : YSettings(YSettingsPrivate::createStore(format, scope, organization, application), parent)
{}

YSettings::YSettings(const YString &fileName, Format format, YObject *parent)
    : YSettings(YSettingsPrivate::createStore(fileName, format), parent)
{}

YSettings::YSettings(YObject *parent)
    : YSettings(defaultFormat(), PerUser, defaultOrganization(),
                YCoreApplication::applicationName(), parent)
{}

YSettings::~YSettings()
{
    if (d->pendingChanges)
        d->flushStore();
}

// Keys

void YSettings::setValue(const YString &key, const YVariant &value)
{
    d->setKey(d->completeKey(key), value);
    requestUpdate();
}

YVariant YSettings::value(const YString &key, const YVariant &defaultValue) const
{
    YVariant result = defaultValue;
    d->getKey(d->completeKey(key), &result);
    return result;
}

bool YSettings::contains(const YString &key) const
{
    return d->getKey(d->completeKey(key), nullptr);
}

void YSettings::remove(const YString &key)
{
    const YString normalized = YSettingsPrivate::normalizeKey(key);
    const YString complete = normalized.isEmpty() ? group() : d->groupPrefix + normalized;
    if (complete.isEmpty())
        d->clearAll();
    else
        d->removeKey(complete);
    requestUpdate();
}

void YSettings::clear()
{
    d->clearAll();
    requestUpdate();
}

YStringList YSettings::allKeys() const
{
    return d->listChildren(d->groupPrefix, YSettingsPrivate::KeysAtAnyDepth);
}

YStringList YSettings::childKeys() const
{
    return d->listChildren(d->groupPrefix, YSettingsPrivate::DirectKeys);
}

YStringList YSettings::childGroups() const
{
    return d->listChildren(d->groupPrefix, YSettingsPrivate::DirectGroups);
}

// Groups and arrays

void YSettings::beginGroup(const YString &prefix)
{
    d->pushGroup({.name = YSettingsPrivate::normalizeKey(prefix)});
}

void YSettings::endGroup()
{
    if (d->groupStack.empty())
        yWarning("YSettings::endGroup: No matching beginGroup()");
    else if (d->popGroup().isArray())
        yWarning("YSettings::endGroup: Expected endArray() instead");
}

YString YSettings::group() const
{
    YString path = d->groupPrefix;
    path.chop(1);
    return path;
}

int YSettings::beginReadArray(const YString &prefix)
{
    d->pushGroup({.name = YSettingsPrivate::normalizeKey(prefix), .elementNumber = 0});
    return value(sizeKey()).toInt();
}

void YSettings::beginWriteArray(const YString &prefix, int size)
{
    d->pushGroup({.name = YSettingsPrivate::normalizeKey(prefix),
                  .elementNumber = 0,
                  .sizeGuess = size < 0 ? 0 : YSettingsGroupEntry::None});
    if (size < 0)
        remove(sizeKey());
    else
        setValue(sizeKey(), size);
}

void YSettings::setArrayIndex(int index)
{
    if (d->groupStack.empty() || !d->groupStack.back().isArray()) {
        yWarning("YSettings::setArrayIndex: Missing beginArray()");
        return;
    }
    YSettingsGroupEntry array = d->popGroup();
    array.elementNumber = std::clamp(index, 0, INT_MAX - 1) + 1;
    if (array.sizeGuess != YSettingsGroupEntry::None)
        array.sizeGuess = std::max(array.sizeGuess, array.elementNumber);
    d->pushGroup(array);
}

void YSettings::endArray()
{
    if (d->groupStack.empty()) {
        yWarning("YSettings::endArray: No matching beginArray()");
        return;
    }
    const YSettingsGroupEntry entry = d->popGroup();
    if (entry.sizeGuess != YSettingsGroupEntry::None)
        setValue(entry.name + u'/' + sizeKey(), entry.sizeGuess);
    if (!entry.isArray())
        yWarning("YSettings::endArray: Expected endGroup() instead");
}

// The storage

void YSettings::requestUpdate()
{
    if (!std::exchange(d->pendingChanges, true))
        YCoreApplication::postEvent(this, new YEvent(YEvent::UpdateRequest));
}

bool YSettings::event(YEvent *event)
{
    if (event->type() != YEvent::UpdateRequest)
        return YObject::event(event);
    d->flushStore();
    d->pendingChanges = false;
    return true;
}

void YSettings::sync()
{
    d->syncStore();
}

YSettings::Status YSettings::status() const
{
    return d->status;
}

YString YSettings::fileName() const
{
    return d->storeFileName();
}

bool YSettings::isWritable() const
{
    return d->storeWritable();
}

YSettings::Format YSettings::format() const
{
    return d->format;
}

YSettings::Scope YSettings::scope() const
{
    return d->scope;
}

YString YSettings::organizationName() const
{
    return d->organizationName;
}

YString YSettings::applicationName() const
{
    return d->applicationName;
}

bool YSettings::fallbacksEnabled() const
{
    return d->fallbacks;
}

void YSettings::setFallbacksEnabled(bool enabled)
{
    d->fallbacks = enabled;
}

YTextCodec *YSettings::iniCodec() const
{
    return d->iniCodec;
}

void YSettings::setIniCodec(YTextCodec *codec)
{
    d->iniCodec = codec;
}

void YSettings::setIniCodec(const char *codecName)
{
    if (YTextCodec *const codec = YTextCodec::codecForName(codecName))
        d->iniCodec = codec;
}

YSettings::Format YSettings::defaultFormat()
{
    return chosenDefaultFormat;
}

void YSettings::setDefaultFormat(Format format)
{
    chosenDefaultFormat = format;
}

} // namespace Tovrane
