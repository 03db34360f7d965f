#pragma once

#include <tovrane/object/meta_object.h>

namespace Tovrane {

/// A pointer to an object of class `T` that becomes null when the object is destroyed.
///
/// It does not own the object. Reading it while another thread destroys the object is not safe.
template <typename T>
class YGuardedPointer {
public:
    YGuardedPointer() = default;
    YGuardedPointer(T *object) : m_object(object) { YMetaObject::addGuard(&m_object); }
    YGuardedPointer(const YGuardedPointer &other) : m_object(other.m_object)
    {
        YMetaObject::addGuard(&m_object);
    }
    ~YGuardedPointer() { YMetaObject::removeGuard(&m_object); }

    YGuardedPointer &operator=(const YGuardedPointer &other)
    {
        YMetaObject::changeGuard(&m_object, other.m_object);
        return *this;
    }
    YGuardedPointer &operator=(T *object)
    {
        YMetaObject::changeGuard(&m_object, object);
        return *this;
    }

    /// The object; null when none was given or it has been destroyed.
    T *data() const { return static_cast<T *>(m_object); }
    bool isNull() const { return !m_object; }

    operator T *() const { return data(); }
    T *operator->() const { return data(); }
    T &operator*() const { return *data(); }

private:
    YObject *m_object = nullptr;
};

} // namespace Tovrane
