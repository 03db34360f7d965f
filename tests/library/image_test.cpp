// What the DLL looks like to the loader.

#include <tovrane/core/global.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <windows.h>

namespace Tovrane::test {
namespace {

HMODULE library()
{
    // Finds the module only if it is already loaded, and takes no reference, so there is nothing
    // to free.
    return GetModuleHandleA("YxCoreTovrane4.dll");
}

template <typename T>
const T *at(DWORD offset)
{
    // Offsets count from where the image is loaded, not from the start of the file on disk.
    return reinterpret_cast<const T *>(reinterpret_cast<const char *>(library()) + offset);
}

template <typename T>
const T *directory(int entry)
{
    const auto *headers = at<IMAGE_NT_HEADERS>(at<IMAGE_DOS_HEADER>(0)->e_lfanew);
    return at<T>(headers->OptionalHeader.DataDirectory[entry].VirtualAddress);
}

TEST(Image, ImportsOnlySystemLibraries)
{
    const std::set<std::string> system = {"advapi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
                                          "user32.dll",   "version.dll",  "ws2_32.dll"};
    // The table carries no count; a descriptor whose Name is zero ends it.
    for (auto *import = directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT);
         import->Name; ++import) {
        std::string name = at<char>(import->Name);
        std::ranges::transform(name, name.begin(), tolower);
        EXPECT_TRUE(system.contains(name)) << name;
    }
}

TEST(Image, ExportsTheCompressionFunctionsAndTheHooks)
{
    const auto *exports = directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    int foreignNames = 0;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        // Takes two steps: the table holds offsets, and each of those leads to the text of a name.
        const std::string_view name = at<char>(at<DWORD>(exports->AddressOfNames)[i]);
        // Adds 1 for a name such as crc32, and 0 for a mangled C++ name or one such as
        // yx_addObject.
        foreignNames += !name.starts_with("_Z") && !name.starts_with('y');
    }
    EXPECT_EQ(foreignNames, 41);

    for (const char *hook : {"yx_startup_hook", "yx_addObject", "yx_removeObject"})
        EXPECT_TRUE(GetProcAddress(library(), hook)) << hook;

    // The check values of CRC-32 and of RFC 1950's Adler-32.
    using Checksum = ulong(ulong, const char *, uint);
    const auto checksum = [&](const char *name) {
        return reinterpret_cast<Checksum *>(
            reinterpret_cast<void *>(GetProcAddress(library(), name)));
    };
    EXPECT_EQ(checksum("crc32")(0, "123456789", 9), 0xCBF43926);
    // Adler-32 starts at 1, not 0: the nine letters add up to 919, and 920 is 0x398, the low half
    // of the result.
    EXPECT_EQ(checksum("adler32")(1, "Wikipedia", 9), 0x11E60398);
}

} // namespace
} // namespace Tovrane::test
