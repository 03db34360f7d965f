#pragma once

#include <tovrane/object/variant.h>

namespace Tovrane::meta {

/// The `debugStream` function of the core handler; it is defined with the debug stream.
void printCoreValue(YDebug debug, const YVariant &variant);

} // namespace Tovrane::meta
