#pragma once

#include <tovrane/object/object.h>

namespace Tovrane {

/// Emits activated() from its thread's event loop when a socket becomes ready. It does not own the
/// socket, which Windows makes non-blocking. It is used in its own thread, and of two notifiers for
/// one socket and type only the later is served.
class Y_CORE_EXPORT YSocketNotifier : public YObject {
    Y_META_OBJECT

public:
    enum Type {
        Read,      ///< Data, a connection to accept, or the peer's close has arrived.
        Write,     ///< The socket has connected or takes data again.
        Exception, ///< Out-of-band data has arrived.
    };

    /// Make an enabled notifier.
    YSocketNotifier(int socket, Type type, YObject *parent = nullptr);
    YSocketNotifier(int socket, Type type, YObject *parent, const char *name);
    ~YSocketNotifier() override;

    int socket() const { return m_socket; }
    Type type() const { return m_type; }

    bool isEnabled() const { return m_isEnabled; }
    /// Starts or stops watching. Does nothing for a negative socket.
    Y_SLOT void setEnabled(bool);

protected:
    /// Emitted with the socket.
    Y_SIGNAL void activated(int);

    bool event(YEvent *event) override;

private:
    void changeState(bool enable);

    const int m_socket;
    const Type m_type;
    bool m_isEnabled = false;
};

} // namespace Tovrane
