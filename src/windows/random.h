#pragma once

#include <span>

namespace Tovrane::windows {

/// Fills `bytes` with the system's unpredictable randomness. Returns whether it could.
bool fillRandomly(std::span<unsigned char> bytes);

} // namespace Tovrane::windows
