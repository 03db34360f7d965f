// The child of the process tests. Its first argument says what it does. It does not use the
// library, so that its arguments are those that any C program gets.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <windows.h>

namespace {

// Writes straight to the handle, without the buffer and the line end translation of the C library.
// So "ready" gets out before the child goes to sleep, and "\n" stays one byte.
void put(DWORD channel, std::string_view bytes)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(channel), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

/// Writes `text` in UTF-8, and a 0 behind it.
void putItem(const wchar_t *text)
{
    // A length of -1 makes the result count the closing 0, so "ab" needs 3 bytes, and the 0 is
    // written with the rest.
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr), 0);
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), int(bytes.size()), nullptr, nullptr);
    put(STD_OUTPUT_HANDLE, bytes);
}

void echo()
{
    static char block[65536];
    DWORD count = 0;
    // Ends when the read fails, as it does once the last writer has closed the pipe, or when it
    // yields nothing, as at the end of a file.
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), block, sizeof block, &count, nullptr) && count)
        put(STD_OUTPUT_HANDLE, {block, count});
}

// Prints the working directory first and then one item per name, so that the items keep their
// places even where a variable does not exist.
void printSurroundings(wchar_t **names)
{
    wchar_t directory[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, directory);
    putItem(directory);
    for (; *names; ++names)
        putItem(_wgetenv(*names) ? _wgetenv(*names) : L"unset");
}

void awaitCloseRequest()
{
    MSG message;
    // This call makes the thread's message queue. A close request sent before the queue exists
    // would be lost, so "ready" may be printed only after it.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    put(STD_OUTPUT_HANDLE, "ready");
    while (GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_CLOSE) {
    }
}

/// Leaves a process behind that holds the input open without reading, and prints its id.
void leaveHeir(const wchar_t *self)
{
    // CreateProcessW may write into the command line, so it has to be a string of our own and not
    // a literal.
    std::wstring line = L'"' + std::wstring(self) + L"\" hang";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION heir{};
    // TRUE lets the heir inherit the handles. It keeps the input pipe open even after this process
    // has been killed.
    CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                   &heir);
    putItem(std::to_wstring(heir.dwProcessId).c_str());
}

} // namespace

int wmain(int, wchar_t **argv)
{
    // Two minutes, after which a child that a failed test left behind ends by itself.
    constexpr DWORD LongerThanAnyTest = 120'000;

    const std::wstring_view task = argv[1];
    // The argument array ends with a null pointer, which stops the loops over the rest.
    wchar_t **const rest = argv + 2;
    // The code may be negative, which lets a test imitate a crash.
    if (task == L"exit")
        return _wtoi(*rest);

    if (task == L"arguments") {
        for (wchar_t **argument = rest; *argument; ++argument)
            putItem(*argument);
    } else if (task == L"line") {
        // The whole line as it was passed, before any splitting into arguments.
        putItem(GetCommandLineW());
    } else if (task == L"surroundings") {
        printSurroundings(rest);
    } else if (task == L"echo") {
        echo();
    } else if (task == L"both") {
        // The order counts where both outputs lead into one pipe.
        put(STD_OUTPUT_HANDLE, "out\n");
        put(STD_ERROR_HANDLE, "err\n");
    } else if (task == L"touch") {
        std::fclose(_wfopen(*rest, L"w"));
    } else if (task == L"polite") {
        awaitCloseRequest();
    } else if (task == L"deaf") {
        // Closed before "ready" is printed, so that a parent that has seen the word will find its
        // writes failing.
        CloseHandle(GetStdHandle(STD_INPUT_HANDLE));
        put(STD_OUTPUT_HANDLE, "ready");
        Sleep(LongerThanAnyTest);
    } else if (task == L"heir") {
        leaveHeir(argv[0]);
        Sleep(LongerThanAnyTest);
    } else if (task == L"hang") {
        Sleep(LongerThanAnyTest);
    }
    return 0;
}
