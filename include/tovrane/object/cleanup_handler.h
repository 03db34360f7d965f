#pragma once

#include <tovrane/object/object.h>

namespace Tovrane {

/// Owns a set of objects of its own thread: it deletes them when it is cleared or destroyed, and
/// forgets those that are deleted before.
class Y_CORE_EXPORT YObjectCleanupHandler : public YObject {
    Y_META_OBJECT

public:
    YObjectCleanupHandler();
    ~YObjectCleanupHandler() override;

    /// Takes `object` over and returns it. Null is ignored.
    YObject *add(YObject *object);
    /// Gives `object` back to the caller, however often it was added.
    void remove(YObject *object);
    bool isEmpty() const { return m_objects.isEmpty(); }
    /// Deletes the objects, newest first.
    void clear();

private:
    Y_SLOT void objectDestroyed(YObject *);

    YObjectList m_objects;
};

} // namespace Tovrane
