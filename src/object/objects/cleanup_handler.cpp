#include <tovrane/object/cleanup_handler.h>

namespace Tovrane {

YObjectCleanupHandler::YObjectCleanupHandler() = default;

YObjectCleanupHandler::~YObjectCleanupHandler()
{
    clear();
}

YObject *YObjectCleanupHandler::add(YObject *object)
{
    if (object) {
        connect(object, SIGNAL(destroyed(YObject*)), this, SLOT(objectDestroyed(YObject*)));
        m_objects.prepend(object);
    }
    return object;
}

void YObjectCleanupHandler::remove(YObject *object)
{
    if (m_objects.removeAll(object) > 0)
        disconnect(object, SIGNAL(destroyed(YObject*)), this, SLOT(objectDestroyed(YObject*)));
}

void YObjectCleanupHandler::clear()
{
    while (!m_objects.isEmpty()) {
        YObject *object = m_objects.first();
        m_objects.removeAll(object);
        delete object;
    }
}

void YObjectCleanupHandler::objectDestroyed(YObject *object)
{
    m_objects.removeAll(object);
}

} // namespace Tovrane
