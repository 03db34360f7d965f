// The entry of every test program: a time limit for each test, a check of the heaps at the end,
// the switches --as-windows98 and --as-windows95, and an exit only once every thread has begun.

#include <tovrane/core/sys_info.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include <tlhelp32.h>

namespace {

using Tovrane::YSysInfo;

/// The threads of this process that have begun to run, as the TLS callbacks hear of them. Wine
/// now and then kills the whole process with a segmentation fault when it exits while one of its
/// threads is still starting. GoogleTest starts a thread for each thread that first leaves a trace
/// or a failure, and the timer queue below starts one with the first test: so a test program
/// waits, before it exits, until every thread has begun.
class BegunThreads {
public:
    static void NTAPI note(void *, DWORD reason, void *)
    {
        if (reason != DLL_THREAD_ATTACH)
            return;
        AcquireSRWLockExclusive(&lock);
        ids().push_back(GetCurrentThreadId());
        ReleaseSRWLockExclusive(&lock);
        SetEvent(arrival());
    }

    /// Returns when every other thread of the process has begun, or after a time limit for one
    /// that never will.
    static void awaitAll()
    {
        constexpr DWORD limit = 30'000;
        for (const DWORD start = GetTickCount(); !haveAllBegun();) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed > limit)
                return;
            WaitForSingleObject(arrival(), limit - elapsed);
        }
    }

private:
    /// Kept for good, as threads may still begin while the process exits. An identifier that
    /// Windows gives out again counts as begun.
    static std::vector<DWORD> &ids()
    {
        static std::vector<DWORD> &begun = *new std::vector<DWORD>;
        return begun;
    }

    static HANDLE arrival()
    {
        static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        return event;
    }

    static bool haveAllBegun()
    {
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        if (snapshot == INVALID_HANDLE_VALUE)
            return true;
        bool allBegun = true;
        THREADENTRY32 thread{};
        thread.dwSize = sizeof thread;
        for (BOOL more = Thread32First(snapshot, &thread); more && allBegun;
             more = Thread32Next(snapshot, &thread)) {
            if (thread.th32OwnerProcessID != GetCurrentProcessId()
                || thread.th32ThreadID == GetCurrentThreadId())
                continue;
            AcquireSRWLockShared(&lock);
            allBegun = std::ranges::find(ids(), thread.th32ThreadID) != ids().end();
            ReleaseSRWLockShared(&lock);
        }
        CloseHandle(snapshot);
        return allBegun;
    }

    static inline SRWLOCK lock = SRWLOCK_INIT;
};

// The linker gathers the sections .CRT$XLA to .CRT$XLZ into the program's TLS callbacks.
[[gnu::section(".CRT$XLT"), gnu::used]] const PIMAGE_TLS_CALLBACK noteBegunThread =
    BegunThreads::note;

/// Ends the process when one test runs too long, and says which.
class TimeLimit : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &test) override
    {
        m_name = std::string(test.test_suite_name()) + '.' + test.name();
        CreateTimerQueueTimer(&m_timer, nullptr, expire, this, limit, 0, WT_EXECUTEINTIMERTHREAD);
    }

    void OnTestEnd(const testing::TestInfo &) override
    {
        DeleteTimerQueueTimer(nullptr, m_timer, INVALID_HANDLE_VALUE);
    }

    static void CALLBACK expire(void *self, BOOLEAN)
    {
        std::fprintf(stderr, "Timeout: %s hangs\n", static_cast<TimeLimit *>(self)->m_name.c_str());
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    }

    static constexpr DWORD limit = 120'000;
    std::string m_name;
    HANDLE m_timer = nullptr;
};

class HeapCheck : public testing::Environment {
    void TearDown() override
    {
        HANDLE heaps[64];
        const DWORD count =
            std::min<DWORD>(GetProcessHeaps(std::size(heaps), heaps), std::size(heaps));
        for (DWORD i = 0; i < count; ++i)
            EXPECT_TRUE(HeapValidate(heaps[i], 0, nullptr)) << "A test has damaged the heap";
    }
};

/// A version of the DOS-based family that a test program can be run as.
struct OlderWindows {
    const char *option;
    const char *wineName;
    YSysInfo::WinVersion version;
};

constexpr OlderWindows olderWindows[] = {
    {"--as-windows98", "win98", YSysInfo::Windows98},
    {"--as-windows95", "win95", YSysInfo::Windows95},
};

/// Returns the version that the program's first argument asks for, if any.
const OlderWindows *wantedWindows(int argc, char **argv)
{
    for (const OlderWindows &windows : olderWindows) {
        if (argc > 1 && std::string_view(argv[1]) == windows.option)
            return &windows;
    }
    return nullptr;
}

/// Wine tells a program the version that is registered for its file name. So this runs a copy of
/// the program under a name of its own, with the same arguments, and returns its exit code.
int rerunAs(const OlderWindows &windows)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string suffix = std::string("_") + windows.wineName + ".exe";
    std::string copy = self;
    if (copy.ends_with(suffix)) {
        std::fprintf(stderr, "The copy of the test program does not see %s\n", windows.wineName);
        return EXIT_FAILURE;
    }
    copy.replace(copy.rfind('.'), std::string::npos, suffix);

    const std::string key = R"(Software\Wine\AppDefaults)" + copy.substr(copy.rfind('\\'));
    RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), "Version", REG_SZ, windows.wineName,
                    DWORD(std::strlen(windows.wineName) + 1));

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CopyFileA(self, copy.c_str(), FALSE)
        || !CreateProcessA(copy.c_str(), GetCommandLineA(), nullptr, nullptr, TRUE, 0, nullptr,
                           nullptr, &startup, &child)) {
        std::fprintf(stderr, "Cannot start %s: error %lu\n", copy.c_str(), GetLastError());
        return EXIT_FAILURE;
    }
    DWORD exitCode = EXIT_FAILURE;
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &exitCode);
    return exitCode == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    const OlderWindows *const windows = wantedWindows(argc, argv);
    if (windows && YSysInfo::WindowsVersion != windows->version)
        return rerunAs(*windows);

    testing::UnitTest::GetInstance()->listeners().Append(new TimeLimit);
    testing::AddGlobalTestEnvironment(new HeapCheck);
    const int result = RUN_ALL_TESTS();
    BegunThreads::awaitAll();
    return result;
}
