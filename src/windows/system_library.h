#pragma once

namespace Tovrane::windows {

/// Returns the address of `symbol` in the DLL `library` ("winmm.dll"), or null. The DLL is taken
/// from the system directory alone, so that no planted copy is run, and it stays loaded.
void *systemSymbol(const char *library, const char *symbol);

/// `systemSymbol` with the function's type: `systemFunction<decltype(timeSetEvent)>(...)`.
template <typename Function>
Function *systemFunction(const char *library, const char *symbol)
{
    return reinterpret_cast<Function *>(systemSymbol(library, symbol));
}

/// Stores `systemFunction` in `function`, which gives the type.
template <typename Function>
void resolve(Function *&function, const char *library, const char *symbol)
{
    function = systemFunction<Function>(library, symbol);
}

} // namespace Tovrane::windows
