#pragma once

#include "windows/text.h"

#include <string>
#include <type_traits>

#include <windows.h>

namespace Tovrane::windows {

/// Returns the whole path of `module` (null: the executable), however long; empty on failure.
/// `Char` chooses between the ANSI form, `char`, and the wide form, `wchar_t`.
template <typename Char>
std::basic_string<Char> moduleFileName(HMODULE module = nullptr)
{
    for (DWORD capacity = MAX_PATH;; capacity *= 2) {
        std::basic_string<Char> path(capacity, Char());
        DWORD length;
        if constexpr (std::is_same_v<Char, char>)
            length = GetModuleFileNameA(module, path.data(), capacity);
        else
            length = GetModuleFileNameW(module, path.data(), capacity);
        if (length < capacity) {
            path.resize(length);
            return path;
        }
    }
}

/// Returns moduleFileName() in the form that this Windows has.
inline YString modulePath(HMODULE module = nullptr)
{
    return isDosBased() ? toString(moduleFileName<char>(module).c_str())
                        : toString(moduleFileName<wchar_t>(module).c_str());
}

} // namespace Tovrane::windows
