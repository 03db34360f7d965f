/*
 * Checks three helpers that react to the destruction of other objects: guarded pointers that
 * become null, a cleanup handler that deletes what it was given, and a signal mapper that
 * translates a sender into stored values. The tests destroy objects early or by leaving a scope
 * and then look at what the helper still knows.
 */
#include "probe.h"

#include <tovrane/object/cleanup_handler.h>
#include <tovrane/object/guarded_pointer.h>
#include <tovrane/object/signal_mapper.h>

#include <gtest/gtest.h>

using namespace Tovrane;
using namespace Tovrane::test;

TEST(GuardedPointer, FollowsItsLatestObject)
{
    auto *first = new Probe;
    Probe second;
    const YGuardedPointer<Probe> kept = first;
    YGuardedPointer<Probe> moved = kept;
    YGuardedPointer<Probe> assigned;
    // The temporary is gone after this line, so assigned has to follow the object on its own
    // account.
    assigned = YGuardedPointer<Probe>(kept);
    moved = &second;
    delete first;
    EXPECT_TRUE(kept.isNull());
    EXPECT_TRUE(assigned.isNull());
    EXPECT_EQ(moved.data(), &second);
}

TEST(CleanupHandler, DeletesWhatItStillHoldsOnceNewestFirst)
{
    std::string deleted;
    const auto make = [&](char name) {
        auto *probe = new Probe;
        // The name is captured by value because the probe outlives this call; the string is
        // captured by reference and is declared before the handler.
        probe->onDestruction = [&deleted, name] { deleted += name; };
        return probe;
    };
    Probe takenBack;
    {
        YObjectCleanupHandler handler;
        YObject *twice = handler.add(make('a'));
        handler.add(make('b'));
        // Adding "a" again makes it newer than "b", yet it is deleted just once. "c" dies at once,
        // then "e" takes its child "d" along, then "a" and "b" follow, which gives "cedab".
        handler.add(twice);
        delete handler.add(make('c'));
        YObject *child = handler.add(make('d'));
        child->setParent(handler.add(make('e')));
        // Added twice and removed once. The handler must forget it completely, as it would
        // otherwise delete an object on the stack.
        handler.remove(handler.add(handler.add(&takenBack)));
        EXPECT_EQ(handler.add(nullptr), nullptr);
    }
    EXPECT_EQ(deleted, "cedab");
    EXPECT_EQ(takenBack.receivers(SIGNAL(destroyed(YObject*))), 0);
}

TEST(SignalMapper, EmitsEachValueOfTheSender)
{
    YSignalMapper mapper;
    Probe receiver, unmapped;
    receiver.connect(&mapper, SIGNAL(mapped(YObject*)), SLOT(see(YObject*)));
    receiver.connect(&mapper, SIGNAL(mapped(YString)), SLOT(label(YString)));
    receiver.connect(&mapper, SIGNAL(mapped(int)), SLOT(count(int)));
    {
        Probe sender;
        mapper.connect(&sender, SIGNAL(pinged()), SLOT(map()));
        mapper.setMapping(&sender, &unmapped);
        mapper.setMapping(&sender, "text");
        mapper.setMapping(&sender, 1);
        // Replaces the 1 set before, while the text and the object stay, as each kind of value has
        // its own mapping.
        mapper.setMapping(&sender, 2);
        sender.pinged();
        // Emits nothing, for a direct call has no sender to look up. The next line emits nothing
        // either, because that object has no mapping.
        mapper.map();
        mapper.map(&unmapped);
        EXPECT_EQ(receiver.take(), (Log{"2", "text", "object"}));
        EXPECT_EQ(mapper.mapping("text"), &sender);
    }
    EXPECT_EQ(mapper.mapping(2), nullptr);
}
