/*
 * Provides the object that the tests connect, emit from and observe. Its slots log an entry and
 * then run onSlot, its notify overrides record connects and disconnects, and further hooks run on
 * events and on destruction. Tests set a hook, trigger something and compare the log.
 */
#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/object/event.h>
#include <tovrane/object/object.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Tovrane::test {

using Log = std::vector<std::string>;

/// A type that is never registered.
struct Parcel {};

/// An object with public signals that logs what happens to it.
class Probe : public YObject {
    Y_META_OBJECT

public:
    explicit Probe(YObject *parent = nullptr, const char *name = nullptr) : YObject(parent, name) {}
    ~Probe() override
    {
        // Runs before the destructor of the base class, so children and connections are still in
        // place.
        if (onDestruction)
            onDestruction();
    }

    using YObject::receivers;
    using YObject::sender;

    // Leaves the log empty, so the next check sees only newer entries.
    Log take() { return std::exchange(log, {}); }

    Y_SIGNAL void pinged();
    Y_SIGNAL void counted(int number = -1);
    Y_SIGNAL void listed(const YStringList &list);
    Y_SIGNAL void named(const YString &name, Probe *by);
    Y_SIGNAL void shipped(Parcel parcel);

    Y_SLOT void ping() { note("ping"); }
    Y_SLOT void count(int number) { note(std::to_string(number)); }
    Y_SLOT void label(const YString &text) { note(text.toLatin1().constData()); }
    Y_SLOT void see(YObject *) { note("object"); }

    Log log;
    Log notifications;
    std::function<void()> onSlot;
    std::function<void()> onDestruction;
    std::function<void(YEvent *)> onEvent;

protected:
    bool event(YEvent *event) override
    {
        // The hook sees the event first but cannot stop it, as the base class handles it in any
        // case.
        if (onEvent)
            onEvent(event);
        return YObject::event(event);
    }
    void connectNotify(const char *signal) override { notifications.push_back(signal); }
    void disconnectNotify(const char *signal) override
    {
        // The signal is null when the disconnect named none.
        notifications.push_back(std::string("-") + (signal ? signal : "all"));
    }

private:
    // The entry is added before the action runs. Nothing may use a member after the action,
    // because it may have deleted this object.
    void note(const std::string &entry)
    {
        log.push_back(entry);
        // The copy outlives a slot that deletes this object.
        if (const auto action = onSlot)
            action();
    }
};

} // namespace Tovrane::test
