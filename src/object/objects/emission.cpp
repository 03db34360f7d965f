// Emitting signals, and telling a slot who sent it.

#include "object/meta/table_layout.h"
#include "object/objects/connections.h"
#include "object/threads/current_record.h"

#include <tovrane/core/messages.h>
#include <tovrane/core/semaphore.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/meta_members.h>
#include <tovrane/object/private/meta_call_event.h>
#include <tovrane/object/private/thread_data.h>

#include <algorithm>
#include <utility>

namespace Tovrane {

constinit YSignalSpyCallbackSet yx_signal_spy_callback_set = {};

namespace {

using Connection = YObjectPrivate::Connection;
using ConnectionLists = YObjectPrivate::ConnectionLists;

constexpr const YSignalSpyCallbackSet &spy = yx_signal_spy_callback_set;

/// Reads the callback once, because the library's own threads may emit while it is replaced.
template <typename Callback, typename... Args>
void callSpy(const Callback &installed, Args... arguments)
{
    if (const Callback callback = __atomic_load_n(&installed, __ATOMIC_RELAXED))
        callback(arguments...);
}

/// The signal index of a queued call that comes from a connection to all signals.
constexpr int queuedFromAllSignals = -2;

/// One emission. It holds the sender's connection lock, except while other code runs; whenever it
/// has let go of the lock, the sender may be gone.
class Emission {
public:
    Emission(YObject *sender, void **arguments)
        : m_sender(sender), m_arguments(arguments), m_thread(currentRecord()),
          m_lock(connectionLock(sender)), m_lists(YObjectPrivate::get(sender)->connectionLists)
    {}

    void run(int first, int last)
    {
        if (!m_lists)
            return;
        const ConnectionLists::Walk walk(m_lists);
        for (int signal = first; signal <= last && signal < m_lists->signalCount(); ++signal)
            deliverList(signal, signal, signal);
        if (!m_lists->of(allSignals).empty())
            deliverList(allSignals, first, queuedFromAllSignals);
    }

private:
    bool livesHere(const YObject *object) const
    {
        return YObjectPrivate::get(object)->loadThreadData() == m_thread;
    }

    [[gnu::always_inline]] void deliverList(int list, int directSignal, int queuedSignal);
    [[gnu::always_inline]] void callDirectly(const Connection &connection, int signal);
    void callAndWait(Connection &connection, int signal);
    bool post(Connection &connection, int signal, YSemaphore *done);
    const int *argumentTypes(Connection &connection, int signal) const;

    YObject *const m_sender;
    void **const m_arguments;
    YThreadData *const m_thread;
    YMutexLocker m_lock;
    ConnectionLists *const m_lists;
};

inline void Emission::deliverList(int list, int directSignal, int queuedSignal)
{
    // Connections that a slot adds wait for the next emission. They may move the list, so each step
    // finds it again; during a walk no list gets shorter.
    const std::size_t count = m_lists->of(list).size();
    for (std::size_t i = 0; i < count && !m_lists->isOrphaned; ++i) {
        Connection &connection = *m_lists->lists[list - allSignals][i];
        if (!connection.receiver)
            continue;
        const bool isQueued = connection.type == Yx::AutoConnection
                                  ? !livesHere(m_sender) || !livesHere(connection.receiver)
                                  : connection.type == Yx::QueuedConnection;
        if (isQueued)
            post(connection, queuedSignal, nullptr);
        else if (connection.type == Yx::BlockingQueuedConnection)
            callAndWait(connection, queuedSignal);
        else
            callDirectly(connection, directSignal);
    }
}

inline void Emission::callDirectly(const Connection &connection, int signal)
{
    YObject *const receiver = connection.receiver;
    const bool tellsSender = livesHere(receiver);
    YObjectPrivate::Sender call = {m_sender, signal, 1};
    YObjectPrivate::Sender *const outerCall =
        tellsSender ? YObjectPrivate::setCurrentSender(receiver, &call) : nullptr;

    m_lock.unlock();
    callSpy(spy.slotBegin, receiver, connection.method, m_arguments);
    receiver->yx_metacall(YMetaObject::CallInvoke, connection.method, m_arguments);
    callSpy(spy.slotEnd, receiver, connection.method);
    if (tellsSender)
        YObjectPrivate::resetCurrentSender(receiver, &call, outerCall);
    m_lock.relock();
}

void Emission::callAndWait(Connection &connection, int signal)
{
    if (const YObject *receiver = connection.receiver; livesHere(receiver)) {
        m_lock.unlock();
        yWarning("Yx: Dead lock detected while activating a BlockingQueuedConnection: "
                 "Sender is %s(%p), receiver is %s(%p)",
                 m_sender->className(), m_sender, receiver->className(), receiver);
        m_lock.relock();
        return;
    }

    YSemaphore done;
    if (!post(connection, signal, &done))
        return;
    m_lock.unlock();
    done.acquire();
    m_lock.relock();
}

/// Queues the call, and returns whether it did.
bool Emission::post(Connection &connection, int signal, YSemaphore *done)
{
    m_lock.unlock();
    std::unique_ptr<YMetaCallEvent> call;
    if (const int *types = argumentTypes(connection, signal)) {
        const int *end = types;
        while (*end != 0)
            ++end;
        call = makeQueuedCall(connection.method, m_sender, signal, {types, end}, m_arguments + 1,
                              done);
    }
    m_lock.relock();

    // Posting happens under the lock, which keeps the receiver alive.
    if (call && connection.receiver) {
        YCoreApplication::postEvent(connection.receiver, call.release());
        return true;
    }
    m_lock.unlock();
    call.reset();
    m_lock.relock();
    return false;
}

/// Returns null when the arguments cannot be queued. The lookup is made once for a connection.
const int *Emission::argumentTypes(Connection &connection, int signal) const
{
    int *types = connection.argumentTypes;
    if (!types) {
        std::unique_ptr<int[]> found = queuedArgumentTypes(m_sender->metaObject()->method(signal));
        if (connection.argumentTypes.compare_exchange_strong(
                types, found ? found.get() : &Connection::unqueueable))
            return found.release();
    }
    return types == &Connection::unqueueable ? nullptr : types;
}

/// Whether a tool watches emissions: then every emission takes the range form, which calls it.
[[gnu::always_inline]] inline bool isWatched()
{
    return __atomic_load_n(&spy.signalBegin, __ATOMIC_RELAXED)
           || __atomic_load_n(&spy.signalEnd, __ATOMIC_RELAXED);
}

/// Whether the signals `first` to `last` may have connections.
[[gnu::always_inline]] inline bool mayBeHeard(const YObject *sender, int first, int last)
{
    if (first < 0 || last >= maskedSignalCount)
        return true;
    if (first > last)
        return false;
    const yuint32 range = (~0u << first) & (~0u >> (maskedSignalCount - 1 - last));
    return YObjectPrivate::get(sender)->connectedSignals.load(std::memory_order_relaxed) & range;
}

/// Whether `signal` may have connections, as above for the single signal.
[[gnu::always_inline]] inline bool mayBeHeard(const YObject *sender, int signal)
{
    if (signal < 0 || signal >= maskedSignalCount)
        return true;
    const yuint32 connected =
        YObjectPrivate::get(sender)->connectedSignals.load(std::memory_order_relaxed);
    return connected >> signal & 1;
}

/// The alignment of the short forms of `activate`. They run for every signal emitted and mostly
/// return at once; each starts a cache line of its own, so that their cost does not depend on where
/// the code before them ends. Moved within a line, the same instructions took up to half as long
/// again.
constexpr int cacheLine = 64;

} // namespace

void YMetaObject::activate(YObject *sender, int first, int last, void **arguments)
{
    if (YObjectPrivate::get(sender)->signalsBlocked)
        return;
    void *noArguments[] = {nullptr};
    if (!arguments)
        arguments = noArguments;

    callSpy(spy.signalBegin, sender, first, arguments);
    Emission(sender, arguments).run(first, last);
    callSpy(spy.signalEnd, sender, first);
}

[[gnu::aligned(cacheLine)]] void YMetaObject::activate(YObject *sender, int signal,
                                                       void **arguments)
{
    if (mayBeHeard(sender, signal) || isWatched())
        activate(sender, signal, signal, arguments);
}

[[gnu::aligned(cacheLine)]] void
YMetaObject::activate(YObject *sender, const YMetaObject *metaObject, int signal, void **arguments)
{
    const int index = signal + meta::methods.inheritedCount(metaObject);
    if (mayBeHeard(sender, index) || isWatched())
        activate(sender, index, index, arguments);
}

[[gnu::aligned(cacheLine)]] void YMetaObject::activate(YObject *sender,
                                                       const YMetaObject *metaObject, int first,
                                                       int last, void **arguments)
{
    const int offset = meta::methods.inheritedCount(metaObject);
    if (mayBeHeard(sender, first + offset, last + offset) || isWatched())
        activate(sender, first + offset, last + offset, arguments);
}

void yx_register_signal_spy_callbacks(const YSignalSpyCallbackSet &callbacks)
{
    yx_signal_spy_callback_set = callbacks;
}

YObjectPrivate::Sender *YObjectPrivate::setCurrentSender(YObject *receiver, Sender *sender)
{
    return std::exchange(get(receiver)->currentSender, sender);
}

void YObjectPrivate::resetCurrentSender(YObject *receiver, Sender *sender, Sender *previous)
{
    if (sender->references == 1)
        get(receiver)->currentSender = previous;
    if (previous)
        previous->references = sender->references;
}

YObject *YObject::sender() const
{
    // The record of the call lies on the stack of the object's thread.
    if (m_private->loadThreadData() != YThreadData::current() || !m_private->currentSender)
        return nullptr;

    YObject *const candidate = m_private->currentSender->sender;
    const YMutexLocker lock(connectionLock(this));
    const auto &senders = m_private->senders;
    const bool isConnected =
        std::ranges::find(senders, candidate, &YObjectPrivate::Sender::sender) != senders.end();
    return isConnected ? candidate : nullptr;
}

} // namespace Tovrane
