#include "io/process/channel.h"

#include "io/files/native/system_path.h"
#include "windows/text.h"

#include <algorithm>
#include <climits>

namespace Tovrane::io {
namespace {

constexpr DWORD PipeBufferSize = 1024 * 1024;

} // namespace

void Channel::redirect(const YString &fileName, bool append)
{
    resetChannel();
    m_fileName = fileName;
    m_appends = append;
}

void Channel::link(Channel &partner)
{
    resetChannel();
    partner.resetChannel();
    m_partner = &partner;
    partner.m_partner = this;
}

void Channel::resetChannel()
{
    m_fileName = YString();
    if (!m_partner)
        return;
    // The one that has not started yet may hold its end of the common pipe.
    childEnd.reset();
    m_partner->childEnd.reset();
    m_partner->m_partner = nullptr;
    m_partner = nullptr;
}

bool Channel::prepareChannel()
{
    if (leadsToFile())
        return openFile();
    if (m_partner)
        return childEnd || makeChildPipe(m_partner->childEnd);
    return makeChildPipe(ownEnd);
}

bool Channel::openFile()
{
    const bool isInput = m_direction == ToChild;
    const DWORD access = isInput ? GENERIC_READ : GENERIC_WRITE;
    const DWORD disposition = isInput ? OPEN_EXISTING : m_appends ? OPEN_ALWAYS : CREATE_ALWAYS;
    childEnd = windows::Handle(windows::callWideOrAnsi(
        CreateFileW, CreateFileA, toSystemPath(m_fileName), access,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!childEnd)
        return false;
    if (m_appends) {
        // Without the upper half, the call fails on a file beyond 4 GiB.
        LONG upperHalf = 0;
        SetFilePointer(childEnd.get(), 0, &upperHalf, FILE_END);
    }
    return true;
}

bool Channel::makeChildPipe(windows::Handle &otherEnd)
{
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, PipeBufferSize))
        return false;
    childEnd = windows::Handle(m_direction == ToChild ? readEnd : writeEnd);
    otherEnd = windows::Handle(m_direction == ToChild ? writeEnd : readEnd);
    return true;
}

void Channel::closePipePair()
{
    childEnd.reset();
    ownEnd.reset();
}

int Channel::pendingBytes() const
{
    DWORD count = 0;
    if (!ownEnd || !PeekNamedPipe(ownEnd.get(), nullptr, 0, nullptr, &count, nullptr))
        return 0;
    return int(std::min<DWORD>(count, INT_MAX));
}

int Channel::read(char *data, int size)
{
    DWORD count = 0;
    return ReadFile(ownEnd.get(), data, size, &count, nullptr) ? int(count) : -1;
}

} // namespace Tovrane::io
