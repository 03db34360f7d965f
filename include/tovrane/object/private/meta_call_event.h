#pragma once

#include <tovrane/object/event.h>

namespace Tovrane {

class YObject;
class YSemaphore;

/// A queued call of a method of the receiver.
class Y_CORE_EXPORT YMetaCallEvent : public YEvent {
public:
    /// `types` and `arguments` are arrays of `count` entries from yMalloc(), the result first,
    /// and each value was made by YMetaType::construct(); the event takes them all over.
    /// `semaphore` is released when the event is destroyed, whether it was delivered or not.
    YMetaCallEvent(int id, const YObject *sender, int signalId, int count = 0, int *types = nullptr,
                   void **arguments = nullptr, YSemaphore *semaphore = nullptr);
    YMetaCallEvent(const YMetaCallEvent &) = delete;
    YMetaCallEvent &operator=(const YMetaCallEvent &) = delete;
    ~YMetaCallEvent() override;

    /// The index of the method to call.
    int id() const { return m_id; }
    /// The sender, which may no longer exist, and its signal; null and -1 for a call by name.
    const YObject *sender() const { return m_sender; }
    int signalId() const { return m_signalId; }
    void **args() const { return m_arguments; }

    /// Calls the method on `object` and returns the result of its yx_metacall().
    virtual int placeMetaCall(YObject *object);

private:
    int m_id;
    const YObject *m_sender;
    int m_signalId;
    int m_count;
    int *m_types;
    void **m_arguments;
    YSemaphore *m_semaphore;
};

} // namespace Tovrane
