// Parents and children.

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

} // namespace Tovrane
