#pragma once

#include "windows/handle.h"

#include <tovrane/core/string_list.h>

#include <optional>

namespace Tovrane::io {

/// What a new process runs, and where.
struct Launch {
    YString program;
    YStringList arguments;
    /// When empty, those of this process.
    YString workingDirectory;
    YStringList environment;
};

/// Owns the handles of one process that this one starts. Destroying it leaves the process running.
class Child {
public:
    /// The exit code of a child that was killed.
    static constexpr int KilledExitCode = 0xF291;

    /// Start the process and return whether they could: without a window and with these standard
    /// handles, which need not be inheritable; or with a console of its own and no handles.
    bool launch(const Launch &launch, HANDLE input, HANDLE output, HANDLE errorOutput);
    bool launchDetached(const Launch &launch);

    /// Why the last launch was refused; null when it was not, or Windows failed it.
    const char *refusal() const { return m_refusal; }

    /// The handles and ids; all 0 before the start.
    PROCESS_INFORMATION &information() { return m_information; }

    void askToClose() const;
    void forceEnd() const;
    /// Returns whether the process has ended, waiting up to `msecs` for that.
    bool waitForEnd(int msecs) const { return windows::waitFor(m_process.get(), msecs); }
    std::optional<int> exitCode() const;

private:
    bool create(const Launch &launch, DWORD flags, STARTUPINFOW startup);

    const char *m_refusal = nullptr;
    PROCESS_INFORMATION m_information{};
    windows::Handle m_process;
    windows::Handle m_thread;
};

} // namespace Tovrane::io
