// Loads the library through unload_guest.dll and gets rid of it in the way that its argument names.

#include <cstdlib>
#include <string_view>
#include <thread>

#include <windows.h>

namespace {

HMODULE guest;

void loadGuest()
{
    guest = LoadLibraryA("unload_guest.dll");
}

void call(const char *function)
{
    reinterpret_cast<void (*)()>(reinterpret_cast<void *>(GetProcAddress(guest, function)))();
}

bool isLibraryLoaded()
{
    return GetModuleHandleA("YxCoreTovrane4.dll");
}

/// The lowest free index, which an index that the library fails to give back would raise.
DWORD freeStorageSlot()
{
    const DWORD slot = TlsAlloc();
    TlsFree(slot);
    return slot;
}

bool freeRepeatedly()
{
    DWORD slots[100];
    for (DWORD &slot : slots) {
        loadGuest();
        call("runApplication");
        FreeLibrary(guest);
        if (isLibraryLoaded())
            return false;
        slot = freeStorageSlot();
    }
    // In 32 bits the linked-in runtime of each DLL keeps an index for good.
    const DWORD keptByRuntimes = sizeof(void *) == 4 ? 2 : 0;
    return slots[2] - slots[1] <= keptByRuntimes;
}

bool freeBeforeAnAdoptedThreadEnds()
{
    loadGuest();
    call("adoptThread");
    bool wasKept = false;
    std::thread([&] {
        call("adoptThread");
        FreeLibrary(guest);
        wasKept = isLibraryLoaded();
    }).join();
    while (isLibraryLoaded())
        Sleep(1);
    return wasKept;
}

bool freeBeforeThePoolExpires()
{
    loadGuest();
    call("usePool");
    FreeLibrary(guest);
    while (isLibraryLoaded())
        Sleep(1);
    return true;
}

bool exitWithLocksHeld()
{
    loadGuest();
    call("usePool");
    call("leaveEverythingLocked");
    std::thread([] {
        call("adoptThread");
        Sleep(INFINITE);
    }).detach();
    return true;
}

} // namespace

int main(int, char **argv)
{
    const std::string_view way = argv[1];
    const bool succeeded = way == "free"      ? freeRepeatedly()
                           : way == "adopted" ? freeBeforeAnAdoptedThreadEnds()
                           : way == "pool"    ? freeBeforeThePoolExpires()
                                              : exitWithLocksHeld();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
