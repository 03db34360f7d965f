#pragma once

#include "windows/handle.h"

#include <tovrane/core/string.h>

namespace Tovrane::settings {

/// Locks a settings file against other processes for a scope: one writer, or up to 50 readers.
/// Waits without limit. The names and counts of its semaphores are shared with every program that
/// uses the file, so they must not change.
class FileLock {
public:
    enum Purpose { Reading, Writing };

    FileLock(const YString &fileName, Purpose purpose);

    /// False when a semaphore could not be made.
    bool isLocked() const { return m_readSlots.isHeld(); }

private:
    /// Holds units of a named semaphore.
    class Units {
    public:
        ~Units();

        bool take(const YString &name, int capacity, int count);
        bool isHeld() const { return m_count > 0; }

    private:
        windows::Handle m_semaphore;
        int m_count = 0;
    };

    /// Keeps two writers from each collecting a part of the read slots.
    Units m_writeTurn;
    Units m_readSlots;
};

} // namespace Tovrane::settings
