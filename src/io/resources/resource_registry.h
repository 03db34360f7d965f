#pragma once

#include "io/resources/resource_root.h"

#include <memory>
#include <vector>

namespace Tovrane::resources {

using Roots = std::vector<std::shared_ptr<const YResourceRoot>>;

/// Returns the present roots, the oldest first.
Roots registeredRoots();

} // namespace Tovrane::resources
