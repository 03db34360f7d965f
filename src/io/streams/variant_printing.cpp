// How a variant appears on a debug stream.

#include "object/meta/value_types.h"
#include "object/variant/printing.h"

#include <tovrane/io/debug.h>

namespace Tovrane {
namespace {

constexpr bool showsValue(int type)
{
    return type <= YVariant::LastCoreType && type != YVariant::BitArray && type != YVariant::Locale
           && type != YVariant::RegExp;
}

} // namespace

// Prints nothing for a type that showsValue() turns down.
void meta::printCoreValue(YDebug debug, const YVariant &variant)
{
    visitValueType(variant.userType(), [&]<typename T>() {
        // The test is made at compile time for each type, so a type that fails it needs no debug
        // operator; under an ordinary condition the statement below would have to compile for it
        // too.
        if constexpr (showsValue(YxPrivate::builtinTypeId<T>))
            debug.nospace() << *static_cast<const T *>(variant.constData());
    });
}

YDebug operator<<(YDebug debug, const YVariant &variant)
{
    debug.nospace() << "YVariant(" << variant.typeName() << ", ";
    YVariant::handler->debugStream(debug, variant);
    debug << ")";
    return debug.space();
}

YDebug operator<<(YDebug debug, YVariant::Type type)
{
    debug.nospace() << "YVariant::" << YVariant::typeToName(type);
    return debug.space();
}

} // namespace Tovrane
