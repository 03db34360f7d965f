// Saving and loading a value whose type is known only by its id.

#include "io/streams/wire.h"
#include "object/meta/value_types.h"

namespace Tovrane {
namespace {

template <typename T, typename... Types>
constexpr bool isOneOf = (std::is_same_v<T, Types> || ...);

template <typename T>
constexpr bool hasStreamForm = !std::is_pointer_v<T>;

/// The type that stands in for one whose width depends on the compiler; void for any other.
template <typename T>
using StandIn = std::conditional_t<std::is_same_v<T, char>, yint8,
                                   std::conditional_t<isOneOf<T, long, ulong>, yint64, void>>;

template <typename T>
void saveValue(YDataStream &stream, const T &value)
{
    if constexpr (std::is_floating_point_v<T>)
        wire::writeReal(stream, value);
    else if constexpr (std::is_void_v<StandIn<T>>)
        stream << value;
    else
        stream << StandIn<T>(value);
}

template <typename T>
void loadValue(YDataStream &stream, T &value)
{
    if constexpr (std::is_void_v<StandIn<T>>) {
        stream >> value;
    } else {
        StandIn<T> stored = 0;
        stream >> stored;
        value = T(stored);
    }
}

/// Calls `visit.operator()<T>()` when the id is that of a built-in type with a stream form, and
/// returns whether it is.
template <typename Visit>
bool visitStreamableType(int id, Visit visit)
{
    bool isStreamable = false;
    meta::visitValueType(id, [&]<typename T>() {
        isStreamable = hasStreamForm<T>;
        if constexpr (hasStreamForm<T>)
            visit.template operator()<T>();
    });
    return isStreamable;
}

} // namespace

bool YMetaType::save(YDataStream &stream, int id, const void *value)
{
    if (!value)
        return false;
    if (const SaveOperator foreignSave = meta::foreignTypeFunctions(id).save) {
        foreignSave(stream, value);
        return true;
    }
    return visitStreamableType(
        id, [&]<typename T>() { saveValue(stream, *static_cast<const T *>(value)); });
}

bool YMetaType::load(YDataStream &stream, int id, void *value)
{
    if (!value)
        return false;
    if (const LoadOperator foreignLoad = meta::foreignTypeFunctions(id).load) {
        foreignLoad(stream, value);
        return true;
    }
    return visitStreamableType(id,
                               [&]<typename T>() { loadValue(stream, *static_cast<T *>(value)); });
}

} // namespace Tovrane
