#include <tovrane/object/timer.h>

#include <tovrane/object/abstract_event_dispatcher.h>
#include <tovrane/object/event.h>
#include <tovrane/object/guarded_pointer.h>

#include <utility>

namespace Tovrane {
namespace {

/// The timer behind YTimer::singleShot(). It deletes itself when it has fired; otherwise it goes
/// with its parent, the thread's dispatcher.
class YSingleShotTimer : public YObject {
    Y_META_OBJECT

public:
    YSingleShotTimer() : YObject(YAbstractEventDispatcher::instance()) {}

protected:
    Y_SIGNAL void timeout();

    void timerEvent(YTimerEvent *event) override
    {
        killTimer(event->timerId());
        // The slot may destroy the dispatcher.
        const YGuardedPointer<YObject> survivor = this;
        timeout();
        yDeleteInEventHandler(survivor);
    }
};

} // namespace

YTimer::YTimer(YObject *parent) : YObject(parent) {}

YTimer::YTimer(YObject *parent, const char *name) : YObject(parent, name) {}

YTimer::~YTimer()
{
    stop();
}

void YTimer::start(int msec)
{
    m_interval = msec;
    start();
}

void YTimer::start()
{
    m_isZeroSingleShot = m_interval == 0 && m_isSingleShot;
    restart();
}

void YTimer::stop()
{
    if (isActive())
        YObject::killTimer(std::exchange(m_id, NoTimer));
}

void YTimer::setInterval(int msec)
{
    m_interval = msec;
    if (isActive())
        restart();
}

void YTimer::changeInterval(int msec)
{
    start(msec);
}

int YTimer::start(int msec, bool sshot)
{
    const bool isAlreadyDue = isActive() && m_isZeroSingleShot && msec == 0 && sshot;
    if (!isAlreadyDue) {
        setSingleShot(sshot);
        start(msec);
    }
    return m_id;
}

void YTimer::restart()
{
    stop();
    if (const int id = YObject::startTimer(m_interval))
        m_id = id;
}

void YTimer::timerEvent(YTimerEvent *event)
{
    if (event->timerId() != m_id)
        return;
    if (m_isSingleShot)
        stop();
    timeout();
}

void YTimer::singleShot(int msec, YObject *receiver, const char *member)
{
    if (!receiver || !member)
        return;
    auto *timer = new YSingleShotTimer;
    connect(timer, SIGNAL(timeout()), receiver, member, Yx::AutoCompatConnection);
    if (timer->startTimer(msec) == 0)
        delete timer;
}

} // namespace Tovrane

#include "timer.meta.inc"
