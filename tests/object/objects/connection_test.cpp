/*
 * Checks connections made from signal and slot texts: how the texts are normalised and matched,
 * what a disconnect with omitted parts removes, and what is reported when a request is refused.
 * Slots of Probe append to its log and its notify overrides append to notifications, so tests
 * compare exact sequences, which also fixes the order of delivery. MessageCatcher holds the
 * warnings until take() is called. The include at the end of the file belongs to the classes
 * declared here with Y_META_OBJECT.
 */
#include "probe.h"
#include "support/messages.h"

#include <tovrane/core/internal.h>
#include <tovrane/object/private/object_private.h>

using namespace Tovrane;
using namespace Tovrane::test;

namespace {

// Redeclares a signal and a slot of Probe with equal signatures, so one object carries two
// declarations of each text under different method indexes.
class Shadow : public Probe {
    Y_META_OBJECT

public:
    Y_SIGNAL void pinged();
    Y_SLOT void ping() { log.push_back("shadow"); }
};

// Has slots named after the pattern on_, object name, signal name. Two of them fit a Probe called
// "ok"; on_ok_listed takes a string where listed() sends a string list, and there is no object
// called "cancel".
class Form : public YObject {
    Y_META_OBJECT

public:
    Y_SLOT void on_ok_counted(int number = 0) { log.push_back(std::to_string(number)); }
    Y_SLOT void on_ok_named(const YString &) { log.push_back("named"); }
    Y_SLOT void on_ok_listed(const YString &) {}
    Y_SLOT void on_cancel_pinged(int = 0) {}

    Log log;
};

} // namespace

TEST(Connection, NormalizesTextsAndAllowsDuplicates)
{
    Probe sender, relay, receiver;
    EXPECT_TRUE(YObject::connect(&sender, SIGNAL(counted( int )), &relay, SIGNAL(counted(int))));
    EXPECT_TRUE(receiver.connect(&relay, SIGNAL(counted(int)), SLOT(count(const int &))));
    EXPECT_TRUE(receiver.connect(&relay, SIGNAL(counted(int)), SLOT(count(int))));
    // The default argument of counted() also gives a signal text without parameters. Emitting
    // counted(7) reaches this connection too, and ping() simply ignores the number.
    EXPECT_TRUE(receiver.connect(&relay, SIGNAL(counted()), SLOT(ping())));
    sender.counted(7);
    EXPECT_EQ(receiver.take(), (Log{"7", "7", "ping"}));
    // The SIGNAL macro puts the digit 2 in front of the text, and the notification carries the
    // normalised form without the inner spaces.
    EXPECT_EQ(sender.notifications, Log{"2counted(int)"});
    EXPECT_EQ(relay.receivers(SIGNAL(counted( int ))), 2);
    EXPECT_EQ(relay.receivers(""), 0);
    EXPECT_TRUE(YObjectPrivate::get(&sender)->isSender(&relay, "counted(int)"));
    EXPECT_EQ(YObjectPrivate::get(&receiver)->senderList(), (YObjectList{&relay, &relay}));

    // One call removes both duplicates, so the next disconnect finds nothing for counted(int). The
    // connection made through counted() is separate and still delivers "ping" for counted(8).
    EXPECT_TRUE(relay.disconnect(SIGNAL(counted(int)), &receiver, SLOT(count(int))));
    EXPECT_FALSE(relay.disconnect(SIGNAL(counted(int))));
    sender.counted(8);
    EXPECT_EQ(receiver.take(), Log{"ping"});
}

TEST(Connection, DisconnectsByWildcard)
{
    Probe sender, first, second;
    for (Probe *receiver : {&first, &second}) {
        receiver->connect(&sender, SIGNAL(pinged()), SLOT(ping()));
        receiver->connect(&sender, SIGNAL(counted(int)), SLOT(count(int)));
    }
    // Drops the entries that the four connects left, so that only disconnects are compared below.
    sender.notifications.clear();
    // An omitted signal matches any signal and is notified as null, which Probe logs as "-all".
    // After this line and the next, first keeps only pinged() and second keeps only counted(int).
    EXPECT_TRUE(sender.disconnect(&first, SLOT(count(int))));
    EXPECT_TRUE(sender.disconnect(SIGNAL(pinged( )), &second));
    sender.pinged();
    sender.counted(1);
    EXPECT_TRUE(sender.disconnect());
    sender.pinged();
    EXPECT_EQ(first.take(), Log{"ping"});
    EXPECT_EQ(second.take(), Log{"1"});
    EXPECT_EQ(sender.notifications, (Log{"-all", "-2pinged()", "-all"}));
    EXPECT_TRUE(YObjectPrivate::get(&first)->senderList().isEmpty());
}

TEST(Connection, DisconnectsEveryDeclarationOfAName)
{
    Shadow shadow;
    const YMetaObject &base = Probe::staticMetaObject;
    // The indexes come from Probe, so this ties the base signal to the base slot. The connect by
    // text below finds the declarations of Shadow instead.
    YMetaObject::connect(&shadow, base.indexOfSignal("pinged()"), &shadow,
                         base.indexOfSlot("ping()"));
    shadow.connect(&shadow, SIGNAL(pinged()), SLOT(ping()));
    shadow.Probe::pinged();
    shadow.pinged();
    EXPECT_EQ(shadow.take(), (Log{"ping", "shadow"}));

    // The text matches the declarations in Shadow and in Probe, and both connections go. The last
    // disconnect therefore returns false.
    EXPECT_TRUE(shadow.disconnect(SIGNAL(pinged()), &shadow, SLOT(ping())));
    EXPECT_FALSE(shadow.disconnect());
}

TEST(Connection, ExplainsEveryRefusal)
{
    // A leading 1 marks a slot and a leading 2 a signal. In the row with yFlagLocation, the text
    // after the inner null character is a source location, which the message repeats as "in
    // here:1".
    const struct {
        const char *signal;
        const char *method;
        const char *message;
    } cases[] = {
        {nullptr, "1ping()",
         "YObject::connect: Cannot connect test::Probe::(null) to test::Probe::ping()"},
        {"1ping()", "1ping()", "Object::connect: Attempt to bind non-signal test::Probe::ping()"},
        {"pinged()", "1ping()",
         "Object::connect: Use the SIGNAL macro to bind test::Probe::pinged()"},
        {"2pinged()", "ping()",
         "Object::connect: Use the SLOT or SIGNAL macro to connect test::Probe::ping()"},
        {"2ping()", "1ping()", "Object::connect: No such signal test::Probe::ping()"},
        {"2pinged()", "1ping", "Object::connect: Parentheses expected, slot test::Probe::ping"},
        {"2pinged()", yFlagLocation("1pong()\0here:1"),
         "Object::connect: No such slot test::Probe::pong() in here:1"},
        {"2pinged()", "1count( int )",
         "YObject::connect: Incompatible sender/receiver arguments\n"
         "        test::Probe::pinged() --> test::Probe::count(int)"},
        {"2shipped(Parcel)", "1ping()",
         "YObject::connect: Cannot queue arguments of type 'Parcel'\n"
         "(Make sure 'Parcel' is registered using yRegisterMetaType().)"},
    };
    MessageCatcher catcher;
    Probe probe;
    for (const auto &[signal, method, message] : cases) {
        // The queued type matters for the row with Parcel: an argument type that is not registered
        // is refused at connect time only if the connection is queued explicitly.
        EXPECT_FALSE(YObject::connect(&probe, signal, &probe, method, Yx::QueuedConnection));
        EXPECT_EQ(catcher.take(), Messages{message});
    }
    EXPECT_EQ(probe.notifications, Log());

    // The name shows up in the extra sender and receiver lines, which follow only the third
    // refusal, where both objects are known.
    probe.setObjectName("p");
    EXPECT_FALSE(probe.disconnect(nullptr, nullptr, "1ping()"));
    EXPECT_FALSE(probe.disconnect("1ping()"));
    EXPECT_FALSE(probe.disconnect(&probe, "1pong()"));
    EXPECT_EQ(catcher.take(),
              (Messages{"Object::disconnect: Unexpected null parameter",
                        "Object::disconnect: Attempt to unbind non-signal test::Probe::ping()",
                        "Object::disconnect: No such slot test::Probe::pong()",
                        "Object::disconnect:  (sender name:   'p')",
                        "Object::disconnect:  (receiver name: 'p')"}));
}

TEST(Connection, ACallbackCanTakeItOver)
{
    // The result of the callback becomes the result of connect(), so even null objects are
    // accepted here. The lambda has a name because the same function must be passed to unregister
    // it.
    const auto takeOver = [](void **arguments) { return !arguments[0]; };
    YInternal::registerCallback(YInternal::ConnectCallback, takeOver);
    EXPECT_TRUE(YObject::connect(nullptr, "2a()", nullptr, "1b()"));
    YInternal::unregisterCallback(YInternal::ConnectCallback, takeOver);
}

TEST(Connection, ConnectsSlotsByName)
{
    Form form;
    // The probe is a grandchild of the form, so the search for "ok" has to go below the direct
    // children. Being declared after the form, it is destroyed first and leaves its parent before
    // the form deletes its children.
    Probe ok(new YObject(&form), "ok");
    MessageCatcher catcher;
    YMetaObject::connectSlotsByName(&form);
    EXPECT_EQ(
        catcher.take(),
        (Messages{
            "YMetaObject::connectSlotsByName: No matching signal for on_ok_listed(YString)",
            "YMetaObject::connectSlotsByName: No matching signal for on_cancel_pinged(int)"}));
    ok.counted(4);
    ok.named("", nullptr);
    EXPECT_EQ(form.log, (Log{"4", "named"}));
}

#include "connection_test.meta.inc"
