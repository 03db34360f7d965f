// Parents and children, and the searches among them.

#include <tovrane/core/c_text.h>
#include <tovrane/core/messages.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/event.h>
#include <tovrane/object/private/object_private.h>

#include <utility>

namespace Tovrane {
namespace {

void sendChildEvent(YObject *parent, YEvent::Type type, YObject *child)
{
    YChildEvent event(type, child);
    YCoreApplication::sendEvent(parent, &event);
}

void leaveParent(YObjectPrivate *child)
{
    YObjectPrivate *parent = YObjectPrivate::get(child->parent);
    parent->removePendingChildInsertedEvents(child->owner);
    if (child->isBeingDeleted && parent->childBeingDeleted == child->owner)
        return;

    const int index = parent->children.indexOf(child->owner);
    if (index < 0)
        return;
    if (parent->isBeingDeleted) {
        // The parent may be walking the list.
        parent->children[index] = nullptr;
        return;
    }
    parent->children.removeAt(index);
    if (child->sendsChildEvents && parent->receivesChildEvents)
        sendChildEvent(parent->owner, YEvent::ChildRemoved, child->owner);
}

void joinParent(YObjectPrivate *child, YObjectPrivate *parent)
{
    child->parent = parent->owner;
    parent->children.append(child->owner);
    if (!child->sendsChildEvents || !parent->receivesChildEvents || child->isWidget)
        return;

    sendChildEvent(parent->owner, YEvent::ChildAdded, child->owner);
    if (child->parent != parent->owner)
        return;
    if (parent->pendingChildInsertedEvents.isEmpty()) {
        YCoreApplication::postEvent(parent->owner, new YEvent(YEvent::ChildInsertedRequest),
                                    YCoreApplication::HighPriority);
    }
    parent->pendingChildInsertedEvents.append(child->owner);
}

/// Calls `isWanted` for the descendants, each before its children, until it returns true.
template <typename Test>
YObject *findDepthFirst(const YObject *parent, bool recursive, Test isWanted)
{
    for (YObject *child : parent->children()) {
        if (!child)
            continue;
        if (isWanted(child))
            return child;
        if (YObject *found = recursive ? findDepthFirst(child, recursive, isWanted) : nullptr)
            return found;
    }
    return nullptr;
}

template <typename Test>
void collectDescendants(const YObject *parent, bool recursive, YObjectList &found, Test isWanted)
{
    findDepthFirst(parent, recursive, [&](YObject *descendant) {
        if (isWanted(descendant))
            found.append(descendant);
        return false;
    });
}

bool hasName(const YObject *object, const YString &name)
{
    return name.isNull() || object->objectName() == name;
}

bool isOfType(const YObject *object, const char *type)
{
    return ystrcmp(type, "YWidget") == 0 ? object->isWidgetType() : !type || object->inherits(type);
}

} // namespace

YObject *YObject::parent() const
{
    return m_private->parent;
}

const YObjectList &YObject::children() const
{
    return m_private->children;
}

void YObject::setParent(YObject *parent)
{
    m_private->setParent_helper(parent);
}

void YObject::insertChild(YObject *child)
{
    if (child)
        child->setParent(this);
}

void YObject::removeChild(YObject *child)
{
    if (child)
        child->setParent(nullptr);
}

void YObjectPrivate::setParent_helper(YObject *newParent)
{
    if (newParent == parent)
        return;
    if (parent)
        leaveParent(this);
    parent = nullptr;
    if (!newParent)
        return;
    if (get(newParent)->loadThreadData() != threadData) {
        yWarning("YObject::setParent: Cannot set parent, new parent is in a different thread");
        return;
    }
    joinParent(this, get(newParent));
}

void YObjectPrivate::deleteChildren()
{
    const bool wasBeingDeleted = isBeingDeleted;
    isBeingDeleted = true;
    // A child's destructor may add children, and delete or take away later ones.
    for (int i = 0; i < children.size(); ++i) {
        childBeingDeleted = std::exchange(children[i], nullptr);
        delete childBeingDeleted;
    }
    children.clear();
    childBeingDeleted = nullptr;
    isBeingDeleted = wasBeingDeleted;
}

void YObjectPrivate::sendPendingChildInsertedEvents()
{
    const YGuardedPointer<YObject> self = owner;
    for (int i = 0; i < pendingChildInsertedEvents.size(); ++i) {
        if (YObject *child = std::exchange(pendingChildInsertedEvents[i], nullptr))
            sendChildEvent(owner, YEvent::ChildInserted, child);
        if (!self)
            return;
    }
    pendingChildInsertedEvents.clear();
}

void YObjectPrivate::removePendingChildInsertedEvents(YObject *child)
{
    if (!child)
        pendingChildInsertedEvents.clear();
    else if (const int index = pendingChildInsertedEvents.indexOf(child); index >= 0)
        pendingChildInsertedEvents[index] = nullptr;
}

YObject *yx_yFindChild_helper(const YObject *parent, const YString &name, const YMetaObject &type)
{
    if (!parent)
        return nullptr;
    const auto isWanted = [&](YObject *child) { return type.cast(child) && hasName(child, name); };
    if (YObject *child = findDepthFirst(parent, false, isWanted))
        return child;
    for (const YObject *child : parent->children()) {
        if (YObject *found = yx_yFindChild_helper(child, name, type))
            return found;
    }
    return nullptr;
}

void yx_yFindChildren_helper(const YObject *parent, const YString &name, const YMetaObject &type,
                             YObjectList *found)
{
    if (!parent || !found)
        return;
    collectDescendants(parent, true, *found, [&](const YObject *child) {
        return type.cast(child) && hasName(child, name);
    });
}

YObject *YObject::child(const char *name, const char *type, bool recursive) const
{
    const YString wanted = YString::fromLatin1(name);
    return findDepthFirst(this, recursive, [&](const YObject *child) {
        return isOfType(child, type) && hasName(child, wanted);
    });
}

} // namespace Tovrane
