#pragma once

#include <tovrane/core/global.h>

namespace Tovrane {

class YObject;

/// The id of an object's timer, which it stops when it is destroyed. It is used in that object's
/// thread. A copy holds the same id, and whichever stops first stops the timer.
class Y_CORE_EXPORT YBasicTimer {
public:
    YBasicTimer() = default;
    YBasicTimer(const YBasicTimer &) = default;
    YBasicTimer &operator=(const YBasicTimer &) = default;
    ~YBasicTimer() { stop(); }

    /// Stops the present timer and starts one that calls the timerEvent() of `object`, if any.
    void start(int milliseconds, YObject *object);
    void stop();

    bool isActive() const { return m_id != 0; }
    /// The id that the timer's events carry; 0 while inactive.
    int timerId() const { return m_id; }

private:
    int m_id = 0;
};

} // namespace Tovrane
