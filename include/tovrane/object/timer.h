#pragma once

#include <tovrane/object/object.h>

namespace Tovrane {

/// Emits timeout() at an interval, or once, from its thread's event loop. An interval of 0 fires on
/// every pass of the loop. The timer is started and stopped in its own thread.
class Y_CORE_EXPORT YTimer : public YObject {
    Y_META_OBJECT
    Y_META_PROPERTY(bool, singleShot, read = isSingleShot, write = setSingleShot)
    Y_META_PROPERTY(int, interval, read = interval, write = setInterval)
    Y_META_PROPERTY(bool, active, read = isActive)

public:
    explicit YTimer(YObject *parent = nullptr);
    YTimer(YObject *parent, const char *name);
    ~YTimer() override;

    /// Calls the SLOT() `member` of `receiver` once after `msec` ms, in the calling thread.
    static void singleShot(int msec, YObject *receiver, const char *member);

    /// Start the timer afresh, with a new or the present interval. When the thread cannot run it,
    /// they warn and leave it inactive.
    Y_SLOT void start(int msec);
    Y_SLOT void start();
    Y_SLOT void stop();

    bool isActive() const { return m_id != NoTimer; }
    /// The id of the running timer; -1 while inactive.
    int timerId() const { return m_id; }

    /// The interval in ms. Setting it starts an active timer afresh.
    int interval() const { return m_interval; }
    void setInterval(int msec);

    /// Whether the timer stops itself before it emits timeout().
    bool isSingleShot() const { return m_isSingleShot; }
    void setSingleShot(bool singleShot) { m_isSingleShot = singleShot; }

    /// The earlier name of start(msec).
    Y_COMPATIBILITY_SLOT void changeInterval(int msec);
    /// Sets both properties, starts the timer and returns its id. A single shot of interval 0 that
    /// is already waiting keeps its place.
    Y_COMPATIBILITY_SLOT int start(int msec, bool sshot);

protected:
    Y_SIGNAL void timeout();

    void timerEvent(YTimerEvent *event) override;

private:
    static constexpr int NoTimer = -1;

    // Hide YObject's members, which callers would mistake for start() and stop().
    int startTimer(int) { return NoTimer; }
    void killTimer(int) {}

    void restart();

    int m_id = NoTimer;
    int m_interval = 0;
    uint m_isSingleShot : 1 = false;
    uint m_isZeroSingleShot : 1 = false;
};

} // namespace Tovrane
