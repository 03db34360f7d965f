// Properties by name, and user data.

#include "object/objects/extra_data.h"

#include <tovrane/object/core_application.h>
#include <tovrane/object/event.h>
#include <tovrane/object/meta_members.h>

#include <tuple>

namespace Tovrane {
namespace {

// Allocates on first use, so functions that only read test `extraData` for null instead of calling
// this.
YObjectPrivate::ExtraData &extraDataOf(YObjectPrivate *d)
{
    if (!d->extraData)
        d->extraData = std::make_unique<YObjectPrivate::ExtraData>();
    return *d->extraData;
}

/// Returns whether there was anything to do.
bool setDynamicProperty(YObjectPrivate::ExtraData &extra, const YByteArray &name,
                        const YVariant &value)
{
    // An invalid value removes the property. With names {a, b} and values {1, 2}, setting a to an
    // invalid value leaves {b} and {2}; both lists must change together, or b would read 1.
    const int index = extra.propertyNames.indexOf(name);
    if (index < 0 && !value.isValid())
        return false;

    if (index < 0) {
        extra.propertyNames.append(name);
        extra.propertyValues.append(value);
    } else if (value.isValid()) {
        extra.propertyValues[index] = value;
    } else {
        extra.propertyNames.removeAt(index);
        extra.propertyValues.removeAt(index);
    }
    return true;
}

} // namespace

YVariant YObject::property(const char *name) const
{
    // A declared property hides a dynamic one of the same name.
    if (const int index = metaObject()->indexOfProperty(name); index >= 0)
        return metaObject()->property(index).read(this);
    const YObjectPrivate::ExtraData *extra = m_private->extraData.get();
    if (!name || !extra)
        return {};
    // An unknown name gives index -1, for which `value` is relied on to return an invalid variant.
    return extra->propertyValues.value(extra->propertyNames.indexOf(name));
}

bool YObject::setProperty(const char *name, const YVariant &value)
{
    if (!name)
        return false;
    if (const int index = metaObject()->indexOfProperty(name); index >= 0)
        return metaObject()->property(index).write(this, value);

    const YByteArray dynamicName(name);
    if (setDynamicProperty(extraDataOf(m_private), dynamicName, value)) {
        YDynamicPropertyChangeEvent change(dynamicName);
        // Sent at once and after the change, so a handler already reads the new value.
        YCoreApplication::sendEvent(this, &change);
    }
    // A dynamic property gives false even when it was set; true comes only from writing a declared
    // one.
    return false;
}

YList<YByteArray> YObject::dynamicPropertyNames() const
{
    return m_private->extraData ? m_private->extraData->propertyNames : YList<YByteArray>();
}

YObjectUserData::~YObjectUserData() = default;

uint YObject::registerUserData()
{
    static constinit std::atomic<uint> nextId = 0;
    // The atomic increment gives each caller its own id, from 0 up, in any thread.
    return nextId++;
}

void YObject::setUserData(uint id, YObjectUserData *data)
{
    std::unique_ptr<YObjectUserData> &slot = extraDataOf(m_private).userData[id];
    // Data that is replaced is let go, not deleted, and belongs to the caller again. Setting the
    // same pointer twice therefore does not destroy it. What is still attached at the end is
    // deleted with `ExtraData`.
    std::ignore = slot.release();
    slot.reset(data);
}

YObjectUserData *YObject::userData(uint id) const
{
    if (!m_private->extraData)
        return nullptr;
    const auto &attached = m_private->extraData->userData;
    // A lookup with `[]` would add an empty slot for each unknown id.
    const auto entry = attached.find(id);
    return entry != attached.end() ? entry->second.get() : nullptr;
}

} // namespace Tovrane
