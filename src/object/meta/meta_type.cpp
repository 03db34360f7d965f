/*
 * Maps type names to ids and creates and destroys values by id. Ids come in three groups: value
 * types that visitValueType() handles directly, types served by the table behind
 * yMetaTypeGuiHelper, and user types kept in a locked registry. Names are normalized before the
 * registry is searched, so different spellings of a type share one id. construct() and destroy()
 * try the first group and then ask foreignTypeFunctions() for the functions of the other two.
 */
#include <tovrane/object/meta_type.h>

#include "object/meta/value_types.h"
#include "windows/this_library.h"

#include <tovrane/core/read_write_lock.h>
#include <tovrane/object/meta_object.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace Tovrane {

// Points at one entry per id from ColorGroup to LastGuiType, or is null. Constant initialization
// means that no start-up code of this unit can overwrite a pointer set early.
constinit const YMetaTypeGuiHelper *yMetaTypeGuiHelper = nullptr;

namespace {

struct BuiltinName {
    std::string_view name;
    int id;
};

// Takes the spelling from the type and leaves the first macro argument unused.
#define Y_NAME_ROW(Name, id, Type) {#Type, id},

/// The first row of an id has its name; the later ones are further spellings.
constexpr BuiltinName builtinNames[] = {
    {"void", YMetaType::Void},
    Y_FOR_EACH_BUILTIN_TYPE(Y_NAME_ROW) //
    {"unsigned long", YMetaType::ULong},
    {"unsigned int", YMetaType::UInt},
    {"unsigned short", YMetaType::UShort},
    {"unsigned char", YMetaType::UChar},
    {"long long", YMetaType::LongLong},
    {"unsigned long long", YMetaType::ULongLong},
    {"yint8", YMetaType::PlainChar},
    {"yuint8", YMetaType::UChar},
    {"yint16", YMetaType::Short},
    {"yuint16", YMetaType::UShort},
    {"yint32", YMetaType::Int},
    {"yuint32", YMetaType::UInt},
    {"yint64", YMetaType::LongLong},
    {"yuint64", YMetaType::ULongLong},
    {"YList<YVariant>", YMetaType::List},
    {"YMap<YString,YVariant>", YMetaType::Map},
    {"YHash<YString,YVariant>", YMetaType::Hash},
    {"yreal", YMetaType::Double},
};

int builtinType(const char *name)
{
    // A null name is looked up as an empty text. The result Void stands for "not built in", which
    // callers test as 0.
    const auto row = std::ranges::find(builtinNames, name ? name : "", &BuiltinName::name);
    return row != std::end(builtinNames) ? row->id : YMetaType::Void;
}

struct UserType {
    YByteArray name; ///< empty once the type is unregistered
    YMetaTypeGuiHelper functions;
};

// An id is User plus the position in the vector. Records are cleared but not erased, so the ids of
// later types stay the same.
struct Registry {
    /// Return null for a type that is not registered.
    UserType *find(const YByteArray &name)
    {
        const auto type = std::ranges::find(types, name, &UserType::name);
        // Unregistered records have empty names, so an empty search text must not match one.
        return !name.isEmpty() && type != types.end() ? &*type : nullptr;
    }
    const UserType *find(int id) const
    {
        // An id below User wraps round to a huge index and fails the size test.
        const std::size_t index = id - YMetaType::User;
        return index < types.size() && !types[index].name.isEmpty() ? &types[index] : nullptr;
    }

    int idOf(const UserType *type) const
    {
        return type ? YMetaType::User + static_cast<int>(type - types.data()) : YMetaType::Void;
    }

    // Guards the vector. A pointer from find() holds only while the lock does, since adding a type
    // may move the records.
    YReadWriteLock lock;
    std::vector<UserType> types; ///< in the order of their ids
};

/// Returns null once the library is unloading.
Registry *registry()
{
    return windows::sharedStatic<Registry>();
}

/// Returns what `read` takes from the record of a user type, or a default value for any other id.
template <typename Read>
auto readUserType(int id, Read read) -> decltype(read(std::declval<const UserType &>()))
{
    // Ids below User never touch the registry or its lock.
    Registry *users = id >= YMetaType::User ? registry() : nullptr;
    if (!users)
        return {};
    // The callback runs under this lock, so it must not register or change a type.
    const YReadLocker locker(&users->lock);
    if (const UserType *type = users->find(id))
        return read(*type);
    return {};
}

template <typename Change>
void changeUserType(const char *name, Change change)
{
    Registry *users = registry();
    if (!users)
        return;
    // Normalizing needs no shared state and is done before the lock is taken. A name that is not
    // registered is ignored below.
    const YByteArray normalized = YMetaObject::normalizedType(name);
    const YWriteLocker locker(&users->lock);
    if (UserType *type = users->find(normalized))
        change(*type);
}

} // namespace

YMetaTypeGuiHelper meta::foreignTypeFunctions(int id)
{
    constexpr int firstGuiType = YMetaType::ColorGroup;
    // The entry is the distance from the first id: ColorGroup + 2 takes entry 2. With no table
    // set, the id goes on to readUserType(), which gives null functions unless it is a registered
    // user type.
    if (id >= firstGuiType && id <= YVariant::LastGuiType && yMetaTypeGuiHelper)
        return yMetaTypeGuiHelper[id - firstGuiType];
    // The functions are copied out, so callers run them after the lock is released.
    return readUserType(id, [](const UserType &type) { return type.functions; });
}

int YMetaType::registerType(const char *name, Destructor destructor, Constructor constructor)
{
    Registry *users = registry();
    // Failure is -1, since 0 is the id of Void.
    if (!users || !name || !destructor || !constructor)
        return -1;
    const YByteArray normalized = YMetaObject::normalizedType(name);
    if (const int id = builtinType(normalized.constData()))
        return id;

    // One write lock covers both the search and the insertion, so two threads cannot add the same
    // name twice.
    const YWriteLocker locker(&users->lock);
    // A known name keeps its id and its first functions; the new ones are ignored.
    if (const UserType *known = users->find(normalized))
        return users->idOf(known);
    // The stream operators stay null until registerStreamOperators() sets them.
    users->types.push_back({normalized, {constructor, destructor, nullptr, nullptr}});
    return users->idOf(&users->types.back());
}

void YMetaType::unregisterType(const char *name)
{
    // Empties the record and leaves its place taken. Registering the same name again adds a new
    // record with a new id.
    changeUserType(name, [](UserType &type) { type = {}; });
}

void YMetaType::registerStreamOperators(const char *name, SaveOperator save, LoadOperator load)
{
    changeUserType(name, [&](UserType &type) {
        type.functions.save = save;
        type.functions.load = load;
    });
}

int YMetaType::type(const char *name)
{
    // Most callers pass a built-in name as it stands.
    if (const int id = builtinType(name))
        return id;
    // Brings other spellings to the known one: "const yreal &" becomes "yreal" and is then found
    // as Double.
    const YByteArray normalized = YMetaObject::normalizedType(name);
    if (const int id = builtinType(normalized.constData()))
        return id;

    Registry *users = registry();
    if (!users)
        return Void;
    const YReadLocker locker(&users->lock);
    return users->idOf(users->find(normalized));
}

const char *YMetaType::typeName(int id)
{
    if (id >= User)
        return readUserType(id, [](const UserType &type) { return type.name.constData(); });
    // The first row of the id wins, so Double gets its main name and not "yreal". The rows hold
    // string literals, which makes data() a terminated text.
    const auto row = std::ranges::find(builtinNames, id, &BuiltinName::id);
    return row != std::end(builtinNames) ? row->name.data() : nullptr;
}

bool YMetaType::isRegistered(int id)
{
    // Ids from 0 to just below User count as registered without a lookup.
    return id >= User ? typeName(id) != nullptr : id >= 0;
}

void *YMetaType::construct(int id, const void *copy)
{
    void *value = nullptr;
    if (meta::visitValueType(id, [&]<typename T>() { value = YxPrivate::constructValue<T>(copy); }))
        return value;
    const Constructor constructor = meta::foreignTypeFunctions(id).constructor;
    // Null tells the caller that nobody can create the type.
    return constructor ? constructor(copy) : nullptr;
}

void YMetaType::destroy(int id, void *value)
{
    // Asks in the same order as construct(), so a value is released by the counterpart of what
    // made it. The id must be the one it was constructed with, and a user type must still be
    // registered.
    if (!value
        || meta::visitValueType(id, [&]<typename T>() { YxPrivate::destroyValue<T>(value); }))
        return;
    if (const Destructor destructor = meta::foreignTypeFunctions(id).destructor)
        destructor(value);
}

} // namespace Tovrane
