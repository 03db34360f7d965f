// What shows only in a process of its own: its command line, its name, the unloading of the DLL.

#include <gtest/gtest.h>

#include <filesystem>

#include <windows.h>

namespace {

namespace fs = std::filesystem;

fs::path binaryFolder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

/// Runs `program`, which must succeed, and returns its output.
std::string outputOf(const fs::path &program, std::wstring commandLine)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    HANDLE pipe;
    CreatePipe(&pipe, &startup.hStdOutput, &inheritable, 0);

    PROCESS_INFORMATION child{};
    EXPECT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                               nullptr, binaryFolder().c_str(), &startup, &child));
    CloseHandle(startup.hStdOutput);

    std::string output;
    char buffer[256];
    for (DWORD size; ReadFile(pipe, buffer, sizeof buffer, &size, nullptr);)
        output.append(buffer, size);
    DWORD exitCode = EXIT_FAILURE;
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &exitCode);
    EXPECT_EQ(exitCode, DWORD(EXIT_SUCCESS));
    for (HANDLE handle : {pipe, child.hProcess, child.hThread})
        CloseHandle(handle);
    return output;
}

TEST(Process, SplitsItsCommandLine)
{
    const fs::path printer = binaryFolder() / "argument_printer.exe";
    const std::string prefix = "argument_printer|" + printer.string() + "|";
    const std::pair<const wchar_t *, const char *> cases[] = {
        {LR"(app "a b"  'e f'g x"y z"'' "" 'say "it"')", R"(app|a b|e fg|xy z||say "it"|)"},
        {LR"(app \"a c:\dir\ "b\'\"" "open end)", R"(app|"a|c:\dir\|b'"|open end|)"},
        {L"app \u00e4\u2003b\t-style x ", "app|\u00e4|b|-style|x|"},
        {L"app -gui -style x -reverse a -style=y -Style -stylesheet b -session",
         "app|-gui|a|-Style|b|"},
    };
    for (const auto &[commandLine, pieces] : cases)
        EXPECT_EQ(outputOf(printer, commandLine), prefix + pieces);
}

TEST(Process, KnowsItsNameHoweverLongItsPath)
{
    const std::string longName(300, 'n');
    const std::pair<std::string, std::string> cases[] = {
        {R"(C:\a.exe\APP.EXE)", "APP"},
        {R"(C:\.exe)", ".exe"},
        {R"(C:\)" + longName + R"(\tool.exe)", "tool"},
        {R"(C:\)" + longName + ".exe", longName.substr(0, 255)},
    };
    for (const auto &[path, name] : cases) {
        EXPECT_EQ(outputOf(binaryFolder() / "argument_printer.exe",
                           L"app -as " + std::wstring(path.begin(), path.end())),
                  name + "|" + path + "|app|-as|" + path + "|");
    }
}

TEST(Process, UnloadsTheLibraryWithoutAHangOrACrash)
{
    for (const std::wstring way : {L"free", L"adopted", L"pool", L"exit"}) {
        SCOPED_TRACE(fs::path(way).string());
        outputOf(binaryFolder() / "unload_host.exe", L"unload_host " + way);
    }
}

} // namespace
