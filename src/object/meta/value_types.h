#pragma once

// The built-in types whose values this library makes. The meta-type registry and the variant reach
// them all through visitValueType(), so a type needs only its header and its entry here.

#include <tovrane/core/line.h>
#include <tovrane/core/rect.h>
#include <tovrane/io/url.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/date_time.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/regexp.h>

namespace Tovrane::meta {

template <typename... Types>
struct TypeList {};

// clang-format off
using ValueTypes = TypeList<
    bool, int, uint, ylonglong, yulonglong, double,
    YChar, YString, YStringList, YByteArray, YBitArray,
    YVariantMap, YVariantList, YVariantHash,
    YRect, YRectF, YSize, YSizeF, YLine, YLineF, YPoint, YPointF,
    YDate, YTime, YDateTime, YLocale, YRegExp, YUrl,
    long, short, char, ulong, ushort, uchar, float,
    void *, YObject *, YWidget *>;
// clang-format on

/// Calls `visit.operator()<T>()` for the type with this id, and returns whether there is one.
template <typename Visit>
bool visitValueType(int id, Visit visit)
{
    return [&]<typename... Types>(TypeList<Types...>) {
        return (
            (id == YxPrivate::builtinTypeId<Types> && (visit.template operator()<Types>(), true))
            || ...);
    }(ValueTypes());
}

/// Calls `visit` with the value of a variant that is of one of those types, and returns whether it
/// is.
template <typename Visit>
bool visitValue(const YVariant::Private &record, Visit visit)
{
    return visitValueType(record.type,
                          [&]<typename T>() { visit(*static_cast<const T *>(record.value())); });
}

/// Returns the functions of a GUI or user type; null ones when it has none.
YMetaTypeGuiHelper foreignTypeFunctions(int id);

} // namespace Tovrane::meta
