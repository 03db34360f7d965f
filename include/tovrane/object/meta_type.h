#pragma once

#include <tovrane/object/builtin_types.h>

namespace Tovrane {

class YDataStream;

/// The process-wide registry of value types. It maps names to ids, and makes, copies and destroys
/// values whose type is known only by its id. Variants and queued calls reach every type through
/// it. All members are thread-safe, and a type's own functions may use the registry.
class Y_CORE_EXPORT YMetaType {
public:
    enum Type : int {
        Void = 0,
        Y_FOR_EACH_BUILTIN_TYPE(Y_TYPE_ENUMERATOR)
        /// The first id that registerType() hands out.
        User = 256,
    };

    /// Returns a new value: a copy of `*copy`, or for null a default value.
    using Constructor = void *(*)(const void *copy);
    using Destructor = void (*)(void *value);
    using SaveOperator = void (*)(YDataStream &stream, const void *value);
    using LoadOperator = void (*)(YDataStream &stream, void *value);

    /// Registers a type under the normalized `name` and returns its id, or -1 for a null argument.
    /// A name that is known keeps its id and its functions.
    static int registerType(const char *name, Destructor destructor, Constructor constructor);
    /// Forgets a user type. Its id is never handed out again.
    static void unregisterType(const char *name);
    /// Attaches stream functions to a registered user type.
    static void registerStreamOperators(const char *name, SaveOperator save, LoadOperator load);

    /// Returns the id of the type called `name` in any spelling, or 0.
    static int type(const char *name);
    /// Returns the name of a type, or null. That of a user type is valid until it is unregistered.
    static const char *typeName(int id);
    /// Returns whether `id` is a registered user type, or any id below theirs.
    static bool isRegistered(int id);

    /// Returns a new value of the type: a copy of `*copy`, or for null a default value (zero for
    /// numbers and pointers). Returns null when the type is unknown.
    static void *construct(int id, const void *copy = nullptr);
    /// Destroys a value that construct() made. Null is ignored.
    static void destroy(int id, void *value);

    /// Write a value of the type to a stream, and read one into an existing value. Return false for
    /// null and for a type without a stream form; errors in the data show in the stream's status.
    static bool save(YDataStream &stream, int id, const void *value);
    static bool load(YDataStream &stream, int id, void *value);
};

/// The functions of one type.
struct YMetaTypeGuiHelper {
    YMetaType::Constructor constructor;
    YMetaType::Destructor destructor;
    YMetaType::SaveOperator save;
    YMetaType::LoadOperator load;
};

/// Null until the GUI library points it at the records of its types, in the order of their ids.
extern Y_CORE_EXPORT const YMetaTypeGuiHelper *yMetaTypeGuiHelper;

namespace YxPrivate {

template <typename T>
void *constructValue(const void *copy)
{
    return copy ? new T(*static_cast<const T *>(copy)) : new T();
}

template <typename T>
void destroyValue(void *value)
{
    delete static_cast<T *>(value);
}

} // namespace YxPrivate

/// Registers `T`, which can be default-constructed and copied, under `name` and returns its id.
/// Signatures must spell the type with that name.
template <typename T>
int yRegisterMetaType(const char *name)
{
    return YMetaType::registerType(name, YxPrivate::destroyValue<T>, YxPrivate::constructValue<T>);
}

} // namespace Tovrane
