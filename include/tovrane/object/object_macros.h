#pragma once

// The markers that describe a class to the table generator (tools/meta_tables.py), and the macros
// that name signals and slots in connections. docs/declaring-classes.md shows them in use.

#include <tovrane/core/global.h>

/// Gives a class that does not derive from YObject a meta-object, to describe its enumerations.
/// The declarations that follow are private.
#define Y_META_DESCRIPTION                                                                         \
public:                                                                                            \
    static const ::Tovrane::YMetaObject staticMetaObject;                                          \
    static ::Tovrane::YString tr(const char *text, const char *comment = nullptr)                  \
    {                                                                                              \
        return staticMetaObject.tr(text, comment);                                                 \
    }                                                                                              \
    static ::Tovrane::YString tr(const char *text, const char *comment, int count)                 \
    {                                                                                              \
        return staticMetaObject.tr(text, comment, count);                                          \
    }                                                                                              \
    static ::Tovrane::YString trUtf8(const char *text, const char *comment = nullptr)              \
    {                                                                                              \
        return staticMetaObject.trUtf8(text, comment);                                             \
    }                                                                                              \
    static ::Tovrane::YString trUtf8(const char *text, const char *comment, int count)             \
    {                                                                                              \
        return staticMetaObject.trUtf8(text, comment, count);                                      \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    struct yx_Tables;

/// Gives a class derived from YObject its meta-object. It comes first in the class, and the
/// declarations that follow are private.
#define Y_META_OBJECT                                                                              \
public:                                                                                            \
    const ::Tovrane::YMetaObject *metaObject() const override;                                     \
    void *yx_metacast(const char *name) override;                                                  \
    int yx_metacall(::Tovrane::YMetaObject::Call call, int id, void **arguments) override;         \
    Y_META_DESCRIPTION

/// Marks a member function as a signal. The generator writes its body; calling it emits it.
#define Y_SIGNAL
/// Marks a member function as a slot.
#define Y_SLOT
/// Marks a member function as a slot that is kept for the earlier interface.
#define Y_COMPATIBILITY_SLOT
/// Marks a member function or a constructor as callable by name.
#define Y_INVOKABLE

/// Declares a property: `Y_META_PROPERTY(int, interval, read = interval, write = setInterval)`.
#define Y_META_PROPERTY(...)
/// Describes an enumeration of the class.
#define Y_META_ENUM(enumeration)
/// Describes a flag set of the class and the enumeration it is built on.
#define Y_META_FLAGS(flagSet, enumeration)
/// Attaches a named text to the class.
#define Y_META_INFO(name, value)
/// Names other classes whose enumerations are the types of this class's properties.
#define Y_META_RELATED(...)
/// Names an interface among the base classes, followed by the interfaces it extends. Each has a
/// `static constexpr char interfaceId[]`.
#define Y_META_INTERFACE(...)
/// Describes enumerations of the enclosing namespace in the given YMetaObject variable.
#define Y_META_NAMESPACE(variable)

/// In a class whose private part is a `Private`: declares d_func(), which returns that part.
#define Y_PRIVATE_PART(Private)                                                                    \
    template <typename Part = Private>                                                             \
    Part *d_func()                                                                                 \
    {                                                                                              \
        return static_cast<Part *>(::Tovrane::YObject::d_func());                                  \
    }                                                                                              \
    template <typename Part = Private>                                                             \
    const Part *d_func() const                                                                     \
    {                                                                                              \
        return static_cast<const Part *>(::Tovrane::YObject::d_func());                            \
    }                                                                                              \
    friend Private;

/// In the private part of a `Public`: declares y_func(), which returns the public object.
#define Y_PUBLIC_PART(Public)                                                                      \
    Public *y_func() const                                                                         \
    {                                                                                              \
        return static_cast<Public *>(owner);                                                       \
    }

namespace Tovrane {

/// Returns `text`, noting that a second text, its source location, follows its terminator. The
/// last two texts noted have their location named when connecting them fails.
Y_CORE_EXPORT const char *yFlagLocation(const char *text);

} // namespace Tovrane

#define Y_LINE_TEXT_OF(line) #line
#define Y_LINE_TEXT(line) Y_LINE_TEXT_OF(line)

#ifdef NDEBUG
#define Y_MEMBER_TEXT(text) text
#else
#define Y_MEMBER_TEXT(text) ::Tovrane::yFlagLocation(text "\0" __FILE__ ":" Y_LINE_TEXT(__LINE__))
#endif

/// Name a slot and a signal for YObject::connect(): `SIGNAL(valueChanged(int))`.
#define SLOT(signature) Y_MEMBER_TEXT("1" #signature)
#define SIGNAL(signature) Y_MEMBER_TEXT("2" #signature)
