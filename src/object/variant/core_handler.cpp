// How a variant makes, destroys and compares the values of the core types and the registry's.

#include "core/global/plain_arithmetic.h"
#include "object/meta/value_types.h"
#include "object/variant/conversions.h"
#include "object/variant/printing.h"

#include <tovrane/core/messages.h>

#include <memory>
#include <new>
#include <optional>
#include <string_view>

namespace Tovrane {
namespace {

using Private = YVariant::Private;

template <typename T>
constexpr bool liesInVariant = YxPrivate::builtinTypeId<T> <= YVariant::LastCoreType
                               && sizeof(T) <= sizeof(Private::Data);

/// Returns whether the record's type is one that lies in the variant.
bool constructInPlace(Private *record, const void *copy)
{
    bool constructed = false;
    meta::visitValueType(record->type, [&]<typename T>() {
        if constexpr (liesInVariant<T>) {
            if (copy)
                new (&record->data) T(*static_cast<const T *>(copy));
            else
                new (&record->data) T();
            constructed = true;
        }
    });
    return constructed;
}

void construct(Private *record, const void *copy)
{
    record->isShared = false;
    record->isNull = !copy;
    if (record->type == YVariant::UserType || constructInPlace(record, copy))
        return;

    if (void *value = YMetaType::construct(record->type, copy)) {
        record->data.shared = new YVariant::SharedValue{value};
        record->isShared = true;
    } else {
        record->type = YVariant::Invalid;
    }
}

void clear(Private *record)
{
    if (record->isShared) {
        YMetaType::destroy(record->type, record->data.shared->value);
        delete record->data.shared;
    } else {
        meta::visitValue(*record, [](const auto &value) { std::destroy_at(&value); });
    }
    *record = {};
}

bool isNull(const Private *record)
{
    bool result = record->isNull;
    meta::visitValue(*record, [&](const auto &value) {
        if constexpr (requires { value.isNull(); })
            result = value.isNull();
    });
    return result;
}

bool compare(const Private *a, const Private *b)
{
    // Neither holds a value.
    if (a->type == YVariant::Invalid || a->type == YVariant::UserType)
        return true;

    // Reals, and the geometry made of them, compare under plain settings.
    const std::optional<bool> isEqual = PlainArithmetic::plainly([&] {
        std::optional<bool> equal;
        meta::visitValue(*a, [&]<typename T>(const T &value) {
            equal = value == *static_cast<const T *>(b->value());
        });
        return equal;
    });
    if (isEqual)
        return *isEqual;

    const int type = a->type;
    if (!YMetaType::isRegistered(type))
        yFatal("YVariant::compare: type %d unknown to YVariant.", type);
    const char *name = YMetaType::typeName(type);
    if (name && std::string_view(name).ends_with('*'))
        return *static_cast<void *const *>(a->value()) == *static_cast<void *const *>(b->value());
    return a->value() == b->value();
}

constexpr YVariant::Handler coreHandler = {
    .construct = construct,
    .clear = clear,
    .isNull = isNull,
    .load = nullptr,
    .save = nullptr,
    .compare = compare,
    .convert = meta::convertCoreValue,
    .canConvert = nullptr,
    .debugStream = meta::printCoreValue,
};

} // namespace

constinit const YVariant::Handler *YVariant::handler = &coreHandler;

const YVariant::Handler *ycoreVariantHandler()
{
    return &coreHandler;
}

} // namespace Tovrane
