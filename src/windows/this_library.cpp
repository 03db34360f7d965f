/*
 * Records the phase of this DLL's life and runs threads that keep its code loaded. DllMain notes
 * the module handle first, which the references taken later depend on. A detached thread owns one
 * such reference, taken before it starts and dropped as it ends.
 */
#include "windows/this_library.h"

#include "windows/family.h"
#include "windows/handle.h"
#include "windows/module_name.h"

#include <atomic>

#include <process.h>

namespace Tovrane::windows {
namespace {

enum class Phase { Loaded, Freed, ProcessExiting };

constinit std::atomic<Phase> phase = Phase::Loaded;
constinit HMODULE thisModule = nullptr;

unsigned WINAPI runDetached(void *work)
{
    reinterpret_cast<void (*)()>(work)();
    endThread(true);
}

} // namespace

bool isUnloading()
{
    return phase != Phase::Loaded;
}

bool isProcessExiting()
{
    return phase == Phase::ProcessExiting;
}

bool addModuleReference()
{
    if (isDosBased())
        return LoadLibraryA(moduleFileName<char>(thisModule).c_str());
    return LoadLibraryW(moduleFileName<wchar_t>(thisModule).c_str());
}

void endThread(bool holdsModuleReference)
{
    // One system call does both, because after a plain FreeLibrary the code to return to might be
    // gone.
    if (holdsModuleReference)
        FreeLibraryAndExitThread(thisModule, 0);
    _endthreadex(0);
}

bool startDetachedThread(void (*work)())
{
    if (isUnloading() || !addModuleReference())
        return false;
    const Handle thread(reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 0, runDetached, reinterpret_cast<void *>(work), 0, nullptr)));
    // No thread exists to drop the reference, so it is dropped here.
    if (!thread)
        FreeLibrary(thisModule);
    return bool(thread);
}

} // namespace Tovrane::windows

// The C runtime calls this after the static initialisers and before the unload actions.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void *reserved)
{
    using namespace Tovrane::windows;
    if (reason == DLL_PROCESS_ATTACH) {
        thisModule = module;
        DisableThreadLibraryCalls(module);
    } else if (reason == DLL_PROCESS_DETACH) {
        // At detach, `reserved` is null after FreeLibrary and non-null when the process ends.
        phase = reserved ? Phase::ProcessExiting : Phase::Freed;
    }
    return TRUE;
}
