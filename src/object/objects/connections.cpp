// Making, cutting and listing connections by index.

#include "object/objects/connections.h"

#include <algorithm>

namespace Tovrane {
namespace {

using Connection = YObjectPrivate::Connection;
using ConnectionLists = YObjectPrivate::ConnectionLists;
using Sender = YObjectPrivate::Sender;

/// Holds the connection lock of `other` besides the lock `held`. To keep to the order of their
/// addresses it may release `held` for a moment, so what was read under it must be read again.
class SecondLock {
public:
    SecondLock(YMutex *held, const YObject *other) : m_mutex(connectionLock(other))
    {
        if (m_mutex == held) {
            m_mutex = nullptr;
        } else if (m_mutex > held) {
            m_mutex->lock();
        } else if (!m_mutex->tryLock()) {
            held->unlock();
            m_mutex->lock();
            held->lock();
        }
    }
    SecondLock(const SecondLock &) = delete;
    SecondLock &operator=(const SecondLock &) = delete;
    ~SecondLock()
    {
        if (m_mutex)
            m_mutex->unlock();
    }

private:
    YMutex *m_mutex;
};

bool matches(const Connection &connection, const YObject *receiver, int method)
{
    if (!receiver)
        return connection.receiver;
    return connection.receiver == receiver && (method < 0 || connection.method == method);
}

/// Cuts the matching connections of one signal, during a walk under the sender's lock.
bool cutConnections(const YObject *sender, ConnectionLists &lists, int signal,
                    const YObject *receiver, int method)
{
    bool anyCut = false;
    for (std::size_t i = 0; i < lists.of(signal).size(); ++i) {
        Connection &connection = *lists.of(signal)[i];
        if (!matches(connection, receiver, method))
            continue;
        const SecondLock receiverLock(connectionLock(sender), connection.receiver);
        if (!connection.receiver)
            continue;
        YObjectPrivate::get(connection.receiver)->derefSender(sender, signal);
        lists.cut(connection);
        anyCut = true;
    }
    return anyCut;
}

bool cutConnectionsOfAllSignals(const YObject *sender, ConnectionLists &lists,
                                const YObject *receiver, int method)
{
    bool anyCut = false;
    for (int signal = allSignals; signal < lists.signalCount(); ++signal)
        anyCut |= cutConnections(sender, lists, signal, receiver, method);
    return anyCut;
}

auto findSender(std::vector<Sender> &senders, const YObject *sender, int signal)
{
    return std::ranges::find_if(senders, [&](const Sender &record) {
        return record.sender == sender && record.signal == signal;
    });
}

} // namespace

void cutAllConnections(YObject *object)
{
    YObjectPrivate *d = YObjectPrivate::get(object);
    const YMutexLocker lock(connectionLock(object));

    if (ConnectionLists *lists = d->connectionLists) {
        const ConnectionLists::Walk walk(lists);
        cutConnectionsOfAllSignals(object, *lists, nullptr, -1);
        lists->isOrphaned = true;
        d->connectionLists = nullptr;
    }

    while (!d->senders.empty()) {
        const YObject *sender = d->senders.back().sender;
        const SecondLock senderLock(lock.mutex(), sender);
        if (d->senders.empty() || d->senders.back().sender != sender)
            continue;
        YObjectPrivate::get(sender)->removeReceiver(d->senders.back().signal, object);
        d->senders.pop_back();
    }
}

bool YMetaObject::connect(const YObject *sender, int signal, const YObject *receiver, int method,
                          int type, int *types)
{
    constexpr uint storedTypeBits = 0x7;
    std::unique_ptr<Connection> connection(
        new Connection{const_cast<YObject *>(receiver), method, type & storedTypeBits, types});
    if (!sender || !receiver)
        return false;

    signal = std::max(signal, allSignals);
    const YMutexLocker lock(connectionLock(sender));
    const SecondLock receiverLock(lock.mutex(), receiver);
    YObjectPrivate::get(sender)->addConnection(signal, std::move(connection));
    YObjectPrivate::get(receiver)->refSender(const_cast<YObject *>(sender), signal);
    return true;
}

bool YMetaObject::disconnect(const YObject *sender, int signal, const YObject *receiver, int method)
{
    if (!sender)
        return false;
    const YMutexLocker lock(connectionLock(sender));
    ConnectionLists *lists = YObjectPrivate::get(sender)->connectionLists;
    if (!lists)
        return false;

    const ConnectionLists::Walk walk(lists);
    return signal < 0 ? cutConnectionsOfAllSignals(sender, *lists, receiver, method)
                      : cutConnections(sender, *lists, signal, receiver, method);
}

void ConnectionLists::removeCutConnections()
{
    for (List &list : lists)
        std::erase_if(list, [](const auto &connection) { return !connection->receiver; });
    hasCutConnections = false;
}

void YObjectPrivate::addConnection(int signal, std::unique_ptr<Connection> connection)
{
    if (!connectionLists)
        connectionLists = new ConnectionLists;
    const std::size_t index = signal - allSignals;
    if (index >= connectionLists->lists.size())
        connectionLists->lists.resize(index + 1);
    connectionLists->lists[index].push_back(std::move(connection));
    cleanConnectionLists();

    if (signal == allSignals)
        connectedSignals = ~0u;
    else if (signal < maskedSignalCount)
        connectedSignals |= 1u << signal;
}

void YObjectPrivate::removeReceiver(int signal, const YObject *receiver)
{
    if (!connectionLists)
        return;
    for (const auto &connection : connectionLists->of(signal)) {
        if (connection->receiver == receiver)
            connectionLists->cut(*connection);
    }
}

void YObjectPrivate::cleanConnectionLists()
{
    if (connectionLists && connectionLists->hasCutConnections && connectionLists->walkers == 0)
        connectionLists->removeCutConnections();
}

void YObjectPrivate::refSender(YObject *sender, int signal)
{
    const auto record = findSender(senders, sender, signal);
    if (record != senders.end())
        ++record->references;
    else
        senders.push_back({sender, signal, 1});
}

void YObjectPrivate::derefSender(const YObject *sender, int signal)
{
    const auto record = findSender(senders, sender, signal);
    if (record != senders.end() && --record->references == 0)
        senders.erase(record);
}

bool YObjectPrivate::isSender(const YObject *receiver, const char *signal) const
{
    return receiverList(signal).contains(const_cast<YObject *>(receiver));
}

YObjectList YObjectPrivate::receiverList(const char *signal) const
{
    const int index = owner->metaObject()->indexOfSignal(signal);
    const YMutexLocker lock(connectionLock(owner));
    if (index < 0 || !connectionLists)
        return {};

    YObjectList receivers;
    for (const auto &connection : connectionLists->of(index)) {
        if (connection->receiver)
            receivers.append(connection->receiver);
    }
    return receivers;
}

YObjectList YObjectPrivate::senderList() const
{
    const YMutexLocker lock(connectionLock(owner));
    YObjectList list;
    for (const Sender &record : senders)
        list.append(record.sender);
    return list;
}

} // namespace Tovrane
