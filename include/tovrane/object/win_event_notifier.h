#pragma once

#include <tovrane/object/object.h>
#include <tovrane/object/private/windows_types.h>

namespace Tovrane {

/// Emits activated() from its thread's event loop while a Windows handle is signalled. It does not
/// own the handle, which must stay open while the notifier is enabled. It is used in its own
/// thread.
class Y_CORE_EXPORT YWinEventNotifier : public YObject {
    Y_META_OBJECT

public:
    /// Makes a disabled notifier without a handle.
    explicit YWinEventNotifier(YObject *parent = nullptr);
    /// Makes a notifier and enables it.
    explicit YWinEventNotifier(HANDLE handle, YObject *parent = nullptr);
    ~YWinEventNotifier() override;

    HANDLE handle() const { return m_handle; }
    /// Disables the notifier and gives it another handle.
    void setHandle(HANDLE handle);

    bool isEnabled() const { return m_isEnabled; }
    /// Starts or stops watching. The notifier stays disabled in a thread that has no dispatcher or
    /// has 61 others enabled.
    Y_SLOT void setEnabled(bool);

protected:
    /// Emitted with the handle.
    Y_SIGNAL void activated(HANDLE);

    bool event(YEvent *event) override;

private:
    HANDLE m_handle = nullptr;
    bool m_isEnabled = false;
};

} // namespace Tovrane
