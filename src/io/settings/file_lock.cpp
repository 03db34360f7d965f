/*
 * Locks a file between processes with two named semaphores: a reader takes one of 50 slots, while
 * a writer takes the single write turn and then all 50 slots, which makes it wait for the readers
 * to finish.
 */
#include "io/settings/file_lock.h"

#include "windows/text.h"

namespace Tovrane::settings {

FileLock::FileLock(const YString &fileName, Purpose purpose)
{
    constexpr int ReadSlots = 50;
    const bool writing = purpose == Writing;
    if (writing && !m_writeTurn.take(YLatin1String("YSettingsWriteSem ") + fileName, 1, 1))
        return;
    m_readSlots.take(YLatin1String("YSettingsReadSem ") + fileName, ReadSlots,
                     writing ? ReadSlots : 1);
}

FileLock::Units::~Units()
{
    if (isHeld())
        ReleaseSemaphore(m_semaphore.get(), m_count, nullptr);
}

bool FileLock::Units::take(const YString &name, int capacity, int count)
{
    m_semaphore = windows::Handle(windows::callWideOrAnsi(CreateSemaphoreW, CreateSemaphoreA,
                                                          nullptr, capacity, capacity, name));
    if (!m_semaphore)
        return false;
    // Counts each unit as it is obtained, so that the destructor gives back exactly those.
    for (; m_count < count; ++m_count)
        windows::waitFor(m_semaphore.get());
    return true;
}

} // namespace Tovrane::settings
