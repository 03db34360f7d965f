/*
 * Carries a method call to a later moment or another thread, as an event that owns copies of the
 * arguments. `makeQueuedCall` fills the event, `placeMetaCall` runs the method with the copies,
 * and the destructor destroys them and wakes a waiting caller. Place 0 of both arrays belongs to
 * the result and is Void and null, so argument i sits at i + 1.
 */
#include <tovrane/object/private/meta_call_event.h>

#include "object/objects/connections.h"

#include <tovrane/core/memory.h>
#include <tovrane/core/messages.h>
#include <tovrane/core/semaphore.h>
#include <tovrane/object/meta_members.h>
#include <tovrane/object/meta_type.h>

#include <algorithm>

namespace Tovrane {

// Takes over `types` and `arguments`, which must come from `yMalloc` because the destructor gives
// them to `yFree`.
YMetaCallEvent::YMetaCallEvent(int id, const YObject *sender, int signalId, int count, int *types,
                               void **arguments, YSemaphore *semaphore)
    : YEvent(MetaCall), m_id(id), m_sender(sender), m_signalId(signalId), m_count(count),
      m_types(types), m_arguments(arguments), m_semaphore(semaphore)
{}

YMetaCallEvent::~YMetaCallEvent()
{
    for (int i = 0; i < m_count; ++i)
        YMetaType::destroy(m_types[i], m_arguments[i]);
    yFree(m_types);
    yFree(m_arguments);
    // Comes last, so a blocked caller goes on only after the copies of its arguments are gone.
    if (m_semaphore)
        m_semaphore->release();
}

int YMetaCallEvent::placeMetaCall(YObject *object)
{
    void *noArguments[] = {nullptr};
    return object->yx_metacall(YMetaObject::CallInvoke, m_id,
                               m_arguments ? m_arguments : noArguments);
}

std::unique_ptr<int[]> queuedArgumentTypes(const YMetaMethod &signal)
{
    const YList<YByteArray> names = signal.parameterTypes();
    // The extra entry stays 0 and ends the list: two parameters give three entries.
    auto types = std::make_unique<int[]>(names.size() + 1);
    for (int i = 0; i < names.size(); ++i) {
        const char *name = names[i].constData();
        // A pointer of any type is queued as a plain address, so its type needs no registration
        // and what it points to is not copied.
        types[i] = names[i].endsWith('*') ? YMetaType::VoidPointer : YMetaType::type(name);
        if (types[i] == YMetaType::Void) {
            yWarning("YObject::connect: Cannot queue arguments of type '%s'\n"
                     "(Make sure '%s' is registered using yRegisterMetaType().)",
                     name, name);
            return nullptr;
        }
    }
    return types;
}

std::unique_ptr<YMetaCallEvent> makeQueuedCall(int method, const YObject *sender, int signal,
                                               std::span<const int> types, void *const *values,
                                               YSemaphore *done)
{
    const std::size_t count = types.size() + 1;
    auto *callTypes = static_cast<int *>(yMalloc(count * sizeof(int)));
    auto *copies = static_cast<void **>(yMalloc(count * sizeof(void *)));
    const bool hasMemory = callTypes && copies;
    // With a count of 0 the destructor touches no element and just frees whichever array was
    // obtained.
    auto call = std::make_unique<YMetaCallEvent>(
        method, sender, signal, hasMemory ? static_cast<int>(count) : 0, callTypes, copies, done);
    if (!hasMemory)
        return nullptr;

    callTypes[0] = YMetaType::Void;
    std::ranges::copy(types, callTypes + 1);
    // All places are null before the first copy, so a failure halfway leaves no stray pointer for
    // the destructor.
    std::fill_n(copies, count, nullptr);
    for (std::size_t i = 0; i < types.size(); ++i) {
        copies[i + 1] = YMetaType::construct(types[i], values[i]);
        if (!copies[i + 1] && types[i] != YMetaType::Void)
            return nullptr;
    }
    return call;
}

} // namespace Tovrane
