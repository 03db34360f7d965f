#pragma once

#include <windows.h>

namespace Tovrane::plugins {

/// Keeps the system from showing a dialog about a file that it cannot load, for a scope.
class QuietErrors {
public:
    QuietErrors() = default;
    ~QuietErrors() { SetErrorMode(m_previous); }
    QuietErrors(const QuietErrors &) = delete;
    QuietErrors &operator=(const QuietErrors &) = delete;

private:
    const UINT m_previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
};

} // namespace Tovrane::plugins
