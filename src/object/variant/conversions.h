#pragma once

#include <tovrane/object/variant.h>

namespace Tovrane::meta {

/// The `convert` function of the core handler.
bool convertCoreValue(const YVariant::Private *source, YVariant::Type type, void *result, bool *ok);

/// Whether `type` is bool, an integer type or a floating-point type.
bool isNumericType(int type);

} // namespace Tovrane::meta
