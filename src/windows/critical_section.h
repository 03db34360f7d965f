#pragma once

#include <tovrane/core/private/locker.h>

#include <windows.h>

namespace Tovrane::windows {

/// A lock for short sections that many threads pass often. YMutex would send each of them through
/// its kernel event as soon as one has had to sleep.
class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSectionAndSpinCount(&m_section, spinCount); }
    ~CriticalSection() { DeleteCriticalSection(&m_section); }
    CriticalSection(const CriticalSection &) = delete;
    CriticalSection &operator=(const CriticalSection &) = delete;

    static void enter(CriticalSection &section) { EnterCriticalSection(&section.m_section); }
    void unlock() { LeaveCriticalSection(&m_section); }

private:
    static constexpr DWORD spinCount = 1000;
    CRITICAL_SECTION m_section;
};

using SectionLocker = YxPrivate::Locker<CriticalSection, CriticalSection::enter>;

} // namespace Tovrane::windows
