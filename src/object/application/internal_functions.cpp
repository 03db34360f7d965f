// YInternal::callFunction(): the operations on objects and threads that sibling libraries may ask.

#include "object/threads/adoption.h"

#include <tovrane/core/internal.h>
#include <tovrane/object/private/object_private.h>
#include <tovrane/object/private/thread_data.h>

namespace Tovrane {

bool YInternal::callFunction(InternalFunction function, void **arguments)
{
    using Sender = YObjectPrivate::Sender;
    const auto object = [&](int i) { return static_cast<YObject *>(arguments[i]); };
    const auto sender = [&](int i) { return static_cast<Sender *>(arguments[i]); };
    const auto record = [&] { return YThreadData::get2(static_cast<YThread *>(arguments[0])); };

    switch (function) {
    case MakeAdoptedThread:
        arguments[0] = makeAdoptedThread();
        return true;
    case RefThreadData:
        record()->ref();
        return true;
    case DerefThreadData:
        record()->deref();
        return true;
    case SetMainThreadToCurrent:
        setMainThreadToCurrent();
        return true;
    case SetCurrentSender:
        arguments[4] = new Sender{object(1), *static_cast<int *>(arguments[2]), 1};
        arguments[3] = YObjectPrivate::setCurrentSender(object(0), sender(4));
        return true;
    case GetCurrentSender: {
        const Sender *current = YObjectPrivate::get(object(0))->currentSender;
        arguments[1] = current ? current->sender : nullptr;
        return true;
    }
    case ResetCurrentSender:
        YObjectPrivate::resetCurrentSender(object(0), sender(2), sender(1));
        delete sender(2);
        return true;
    }
    return false;
}

} // namespace Tovrane
