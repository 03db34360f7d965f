#include <tovrane/object/basic_timer.h>

#include <tovrane/object/abstract_event_dispatcher.h>

namespace Tovrane {

void YBasicTimer::start(int milliseconds, YObject *object)
{
    stop();
    if (object)
        m_id = object->startTimer(milliseconds);
}

void YBasicTimer::stop()
{
    if (!isActive())
        return;
    if (YAbstractEventDispatcher *dispatcher = YAbstractEventDispatcher::instance())
        dispatcher->unregisterTimer(m_id);
    m_id = 0;
}

} // namespace Tovrane
