#include "io/process/child.h"

#include "io/process/command_line.h"
#include "windows/duplicate_handle.h"
#include "windows/text.h"

#include <tovrane/core/global_static.h>
#include <tovrane/core/mutex.h>

#include <bit>

namespace Tovrane::io {
namespace {

/// Held while inheritable handles exist. A child that another thread started meanwhile would get
/// them too, and keep the pipes from ever ending.
YMutex *inheritanceMutex()
{
    return yGlobalStatic([] { return new YMutex; });
}

STARTUPINFOW defaultStartup()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwX = startup.dwY = startup.dwXSize = startup.dwYSize = DWORD(CW_USEDEFAULT);
    return startup;
}

BOOL CALLBACK closeWindowOfProcess(HWND window, LPARAM processId)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == DWORD(processId))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

} // namespace

bool Child::launch(const Launch &launch, HANDLE input, HANDLE output, HANDLE errorOutput)
{
    const YMutexLocker locker(inheritanceMutex());
    const auto inheritable = [](HANDLE handle) {
        return windows::duplicateHandle(handle, windows::Inheritance::Inheritable);
    };
    const windows::Handle childInput = inheritable(input);
    const windows::Handle childOutput = inheritable(output);
    const windows::Handle childErrorOutput = inheritable(errorOutput);
    if (!childInput || !childOutput || !childErrorOutput)
        return false;

    STARTUPINFOW startup = defaultStartup();
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput.get();
    startup.hStdOutput = childOutput.get();
    startup.hStdError = childErrorOutput.get();
    return create(launch, windows::isDosBased() ? 0 : CREATE_NO_WINDOW, startup);
}

bool Child::launchDetached(const Launch &launch)
{
    return create(launch, CREATE_NEW_CONSOLE, defaultStartup());
}

bool Child::create(const Launch &launch, DWORD flags, STARTUPINFOW startup)
{
    // The first argument would be taken for the program.
    if (launch.program.isEmpty())
        return false;

    CommandLine command = commandLineFor(launch.program, launch.arguments);
    m_refusal = command.refusal;
    if (command.line.isEmpty())
        return false;
    YByteArray environment = buildEnvironmentBlock(launch.environment);
    void *const block = environment.isEmpty() ? nullptr : environment.data();
    const YString &directory = launch.workingDirectory;
    const YString &application = command.application;
    const bool inherits = startup.dwFlags & STARTF_USESTDHANDLES;

    // The calls write to the command line, and the start-up record holds no text.
    BOOL created = FALSE;
    if (windows::isDosBased()) {
        auto ansiStartup = std::bit_cast<STARTUPINFOA>(startup);
        created = CreateProcessA(
            application.isEmpty() ? nullptr : application.toLocal8Bit().constData(),
            command.line.toLocal8Bit().data(), nullptr, nullptr, inherits, flags, block,
            directory.isEmpty() ? nullptr : directory.toLocal8Bit().constData(), &ansiStartup,
            &m_information);
    } else {
        created = CreateProcessW(application.isEmpty() ? nullptr : windows::wideText(application),
                                 reinterpret_cast<wchar_t *>(command.line.data()), nullptr, nullptr,
                                 inherits, flags | CREATE_UNICODE_ENVIRONMENT, block,
                                 directory.isEmpty() ? nullptr : windows::wideText(directory),
                                 &startup, &m_information);
    }
    if (!created)
        return false;
    m_process = windows::Handle(m_information.hProcess);
    m_thread = windows::Handle(m_information.hThread);
    return true;
}

void Child::askToClose() const
{
    if (!m_process)
        return;
    EnumWindows(closeWindowOfProcess, LPARAM(m_information.dwProcessId));
    PostThreadMessageW(m_information.dwThreadId, WM_CLOSE, 0, 0);
}

void Child::forceEnd() const
{
    if (m_process)
        TerminateProcess(m_process.get(), KilledExitCode);
}

std::optional<int> Child::exitCode() const
{
    DWORD code = 0;
    if (!GetExitCodeProcess(m_process.get(), &code))
        return std::nullopt;
    return int(code);
}

} // namespace Tovrane::io
