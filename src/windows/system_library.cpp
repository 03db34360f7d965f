/*
 * Finds a function in a library of the Windows system directory, loading it by its full path
 * rather than by a search for its name.
 */
#include "windows/system_library.h"

#include "windows/family.h"

#include <cstring>
#include <string>

#include <windows.h>

namespace Tovrane::windows {
namespace {

template <typename Char>
HMODULE loadFromSystemDirectory(const char *library, UINT(WINAPI *getDirectory)(Char *, UINT),
                                HMODULE(WINAPI *load)(const Char *, HANDLE, DWORD))
{
    Char directory[MAX_PATH];
    const UINT length = getDirectory(directory, MAX_PATH);
    // A buffer that is too small gives the size needed, which is at least MAX_PATH.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;

    std::basic_string<Char> path(directory, length);
    path.push_back('\\');
    path.append(library, library + std::strlen(library));
    return load(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

} // namespace

void *systemSymbol(const char *library, const char *symbol)
{
    const HMODULE module =
        isDosBased() ? loadFromSystemDirectory(library, GetSystemDirectoryA, LoadLibraryExA)
                     : loadFromSystemDirectory(library, GetSystemDirectoryW, LoadLibraryExW);
    // The module stays loaded, because the returned address is valid only as long as it is.
    return module ? reinterpret_cast<void *>(GetProcAddress(module, symbol)) : nullptr;
}

} // namespace Tovrane::windows
