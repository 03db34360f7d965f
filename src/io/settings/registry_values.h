// Variants as values of the registry.

#pragma once

#include "io/settings/registry_key.h"

#include <tovrane/object/variant.h>

namespace Tovrane::settings {

/// Returns a REG_DWORD for an int, a REG_MULTI_SZ for a list and a REG_SZ for anything else; or a
/// REG_BINARY with the value's text, when a terminator would cut that short.
RegistryValue toRegistryValue(const YVariant &value);

/// Returns the invalid variant, with a warning, for a type that it does not know.
YVariant fromRegistryValue(const RegistryValue &value);

} // namespace Tovrane::settings
