#pragma once

namespace Tovrane {

/// Fills `appFileName` and `theAppName`, once per process.
void recordExecutableName();

} // namespace Tovrane
