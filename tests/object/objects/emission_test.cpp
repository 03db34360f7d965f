/*
 * Checks what happens while a signal is being emitted: which connections are reached and in what
 * order, how slots may change or delete the objects involved, and how calls cross threads. Most
 * tests give a Probe an onSlot action that interferes in the middle of an emission, then compare
 * the logs. Queued calls need an Application and run when sendPostedEvents() is called, whereas
 * direct ones have finished when the signal returns. Other tests call YMetaObject::activate() with
 * indexes or watch emissions through spy callbacks.
 */
#include "probe.h"
#include "support/application.h"
#include "support/messages.h"
#include "support/threads.h"

#include <tovrane/object/private/object_private.h>
#include <tovrane/object/thread.h>

#include <atomic>
#include <functional>
#include <memory>

using namespace Tovrane;
using namespace Tovrane::test;

TEST(Emission, SeesCutsAtOnceAndNewConnectionsNextTime)
{
    Probe sender, first, cut, added;
    first.connect(&sender, SIGNAL(pinged()), SLOT(ping()));
    cut.connect(&sender, SIGNAL(pinged()), SLOT(ping()));
    // Runs inside the emission. The cut receiver comes later in the list but must no longer be
    // reached, and the 20 new connections must wait for the next emission.
    first.onSlot = [&] {
        sender.disconnect(&cut);
        for (int i = 0; i < 20; ++i)
            added.connect(&sender, SIGNAL(pinged()), SLOT(ping()));
    };
    sender.pinged();
    EXPECT_EQ(cut.log.size() + added.log.size(), 0u);
    sender.pinged();
    // The second emission makes another 20 connections, but reaches just the 20 from the first
    // one.
    EXPECT_EQ(added.log.size(), 20u);

    // The return value is the previous state, here not blocked. The emission after it reaches
    // nobody, so first stays at two entries.
    EXPECT_FALSE(sender.blockSignals(true));
    sender.pinged();
    EXPECT_EQ(first.log.size(), 2u);
}

TEST(Emission, ASlotMayDeleteEitherEnd)
{
    auto *sender = new Probe;
    auto *shortLived = new Probe;
    Probe killer, late;
    // shortLived is connected twice, so its first call deletes it while a second call to it is
    // still ahead in the same emission.
    for (Probe *receiver : {shortLived, shortLived, &killer, &late})
        receiver->connect(sender, SIGNAL(pinged()), SLOT(ping()));
    shortLived->onSlot = [&] { delete shortLived; };
    killer.onSlot = [&] {
        EXPECT_EQ(killer.sender(), sender);
        // Deleting the sender ends the emission, so late is not called, and sender() must turn
        // null at once instead of pointing to the deleted object.
        delete sender;
        EXPECT_EQ(killer.sender(), nullptr);
    };
    sender->pinged();
    EXPECT_EQ(killer.log, Log{"ping"});
    EXPECT_EQ(late.log, Log());
}

TEST(Emission, NestedCallsKeepTheirSenders)
{
    Probe outer, inner, receiver;
    receiver.connect(&outer, SIGNAL(pinged()), SLOT(ping()));
    // Direct, because the default type would queue the call when inner emits on the other thread,
    // and the slot would not run there.
    receiver.connect(&inner, SIGNAL(pinged()), SLOT(ping()), Yx::DirectConnection);
    YObjectList senders;
    // Traced for outer.pinged(): the nested inner.pinged() appends inner, the emission on another
    // thread appends null because sender() answers only on the thread of the receiver, and then
    // outer is current again. The plain call of ping() afterwards adds the final null.
    receiver.onSlot = [&] {
        if (receiver.sender() == &outer) {
            inner.pinged();
            runOnThreads(1, [&](int) { inner.pinged(); });
        }
        senders.append(receiver.sender());
    };
    outer.pinged();
    receiver.ping();
    EXPECT_EQ(senders, (YObjectList{&inner, nullptr, &outer, nullptr}));
}

TEST(Emission, AConnectionToAllSignalsComesLast)
{
    Probe sender, receiver;
    // Index -1 connects to all signals. This connection is made first, yet counted(3) gives "3"
    // before "ping"; shipped() has no other connection and gives the last "ping".
    YMetaObject::connect(&sender, -1, &receiver, receiver.metaObject()->indexOfSlot("ping()"));
    receiver.connect(&sender, SIGNAL(counted(int)), SLOT(count(int)));
    sender.counted(3);
    sender.shipped({});
    EXPECT_EQ(receiver.take(), (Log{"3", "ping", "ping"}));
}

TEST(Emission, ReachesSignalsAroundTheEndOfTheMask)
{
    // These indexes lie on both sides of 32. Take 32: the range 31 to 32 delivers once, 32 alone
    // delivers once, and 31 alone must not deliver, which makes two entries.
    for (const int signal : {30, 31, 32, 33}) {
        Probe sender, receiver;
        YMetaObject::connect(&sender, signal, &receiver,
                             receiver.metaObject()->indexOfSlot("ping()"));
        YMetaObject::activate(&sender, &YObject::staticMetaObject, signal - 1, signal, nullptr);
        YMetaObject::activate(&sender, signal, nullptr);
        YMetaObject::activate(&sender, signal - 1, nullptr);
        EXPECT_EQ(receiver.log.size(), 2u) << signal;
    }
}

TEST(Emission, TheSpiesSeeEveryFormOfEmission)
{
    // Static, like the lambda below, because the spies are plain function pointers and cannot
    // capture anything.
    static Log trace;
    // The spies also see the signals with which the threads of earlier tests are finished.
    static const std::thread::id self = std::this_thread::get_id();
    static constexpr auto note = [](std::string mark) {
        if (std::this_thread::get_id() == self)
            trace.push_back(std::move(mark));
    };
    // The order is signal begin, slot begin, signal end, slot end. The marks therefore nest as
    // "[", "(", ")", "]", with the signal index after the square ones.
    static constexpr YSignalSpyCallbackSet spies = {
        [](YObject *, int signal, void **) { note("[" + std::to_string(signal)); },
        [](YObject *, int, void **) { note("("); },
        [](YObject *, int signal) { note("]" + std::to_string(signal)); },
        [](YObject *, int) { note(")"); },
    };

    const YMetaObject *meta = &Probe::staticMetaObject;
    // The forms that take a meta-object count from the first method of that class, so the offset
    // is subtracted from the absolute index. The spies are still expected to report the absolute
    // one.
    const int offset = meta->methodOffset();
    const int pinged = meta->indexOfSignal("pinged()");
    const int counted = meta->indexOfSignal("counted(int)");
    const struct {
        const char *form;
        std::function<void(Probe &)> emit;
        int signal;
    } cases[] = {
        {"generated body", [](Probe &sender) { sender.pinged(); }, pinged},
        {"default-argument clone", [](Probe &sender) { sender.counted(); }, counted},
        {"index", [&](Probe &sender) { YMetaObject::activate(&sender, pinged, nullptr); }, pinged},
        {"range", [&](Probe &sender) { YMetaObject::activate(&sender, pinged, pinged, nullptr); },
         pinged},
        {"meta-object",
         [&](Probe &sender) { YMetaObject::activate(&sender, meta, pinged - offset, nullptr); },
         pinged},
        {"meta-object range",
         [&](Probe &sender) {
             // The range covers two indexes, but the spies see one emission under the first of
             // them.
             YMetaObject::activate(&sender, meta, counted - offset, counted + 1 - offset, nullptr);
         },
         counted},
    };
    for (const auto &[form, emit, signal] : cases) {
        for (const bool connected : {false, true}) {
            Probe sender, receiver;
            if (connected)
                YMetaObject::connect(&sender, signal, &receiver, meta->indexOfSlot("ping()"));
            trace.clear();
            // The spies are installed only around the emission. Otherwise the destroyed signals of
            // the probes would end up in the trace too.
            yx_register_signal_spy_callbacks(spies);
            emit(sender);
            yx_register_signal_spy_callbacks({});

            // With index 5, a connected signal leaves "[5", "(", ")", "]5" and an unconnected one
            // "[5", "]5". The signal is reported even if nobody listens.
            const std::string index = std::to_string(signal);
            const Log expected =
                connected ? Log{"[" + index, "(", ")", "]" + index} : Log{"[" + index, "]" + index};
            EXPECT_EQ(trace, expected) << form << (connected ? ", connected" : "");
        }
    }
}

TEST(Emission, QueuesCopiesOfTheArguments)
{
    Application application;
    Probe sender, receiver;
    // Held by pointer so that it can be destroyed while its calls are still queued; those calls
    // must be dropped.
    auto gone = std::make_unique<Probe>();
    receiver.connect(&sender, SIGNAL(named(YString,Probe*)),
                                     SLOT(label(YString)), Yx::QueuedConnection);
    gone->connect(&sender, SIGNAL(named(YString,Probe*)), SLOT(ping()), Yx::QueuedConnection);
    receiver.onSlot = [&] { EXPECT_EQ(receiver.sender(), &sender); };

    YString name = "first";
    sender.named(name, nullptr);
    // The first call is still waiting at this point. It must deliver "first", so the queue has to
    // hold its own copy and not a reference to this variable.
    name = "second";
    sender.named(name, nullptr);
    gone.reset();
    EXPECT_EQ(receiver.log, Log());
    YCoreApplication::sendPostedEvents();
    EXPECT_EQ(receiver.log, (Log{"first", "second"}));
    // The string shares its data with nobody any more, so the queued copies have been released,
    // including those meant for the deleted receiver.
    EXPECT_TRUE(name.isDetached());
}

TEST(Emission, AnUnqueueableConnectionWarnsOnceAndStillWorksDirectly)
{
    Application application;
    MessageCatcher catcher;
    Probe sender, receiver;
    // Accepted, as the default type decides between direct and queued only when the signal is
    // emitted. Parcel cannot be queued, which shows when another thread emits.
    receiver.connect(&sender, SIGNAL(shipped(Parcel)), SLOT(ping()));
    receiver.connect(&sender, SIGNAL(counted(int)), SLOT(count(int)));
    runOnThreads(1, [&](int) {
        sender.shipped({});
        sender.shipped({});
        sender.counted(1);
    });
    EXPECT_EQ(catcher.take().size(), 1u);
    // Emitted on the thread of the receiver, so the slot runs directly and "ping" is logged before
    // the queued "1" from the other thread.
    sender.shipped({});
    YCoreApplication::sendPostedEvents();
    EXPECT_EQ(receiver.log, (Log{"ping", "1"}));
}

TEST(Emission, BlocksUntilTheSlotHasRunButNeverOnItsOwnThread)
{
    Application application;
    MessageCatcher catcher;
    Probe sender, receiver;
    receiver.connect(&sender, SIGNAL(counted(int)), SLOT(count(int)), Yx::BlockingQueuedConnection);
    // Sender and receiver share a thread here, so waiting for the slot would last forever. The
    // call is reported and skipped, which is why the log later holds just "2".
    sender.counted(1);
    EXPECT_TRUE(
        catcher.take().at(0).starts_with("Yx: Dead lock detected while activating a "
                                         "BlockingQueuedConnection: Sender is test::Probe("));

    YThread thread;
    thread.start();
    receiver.moveToThread(&thread);
    // Returns only after the slot has run on the other thread, so the log can be read without a
    // lock.
    sender.counted(2);
    EXPECT_EQ(receiver.log, Log{"2"});
    thread.quit();
    thread.wait();
}

TEST(Emission, BothEndsMayBeDestroyedAtOnce)
{
    constexpr int pairs = 2000;
    std::vector<std::unique_ptr<YObject>> ends[2];
    for (int i = 0; i < pairs; ++i) {
        for (auto &side : ends)
            side.emplace_back(new YObject)->moveToThread(nullptr);
        for (int side : {0, 1}) {
            // Each object of a pair listens to the other, so each destructor has to remove
            // connections that the other destructor may be removing at the same moment.
            ends[side][i]->connect(ends[1 - side][i].get(), SIGNAL(destroyed()),
                                                                   SLOT(deleteLater()));
        }
    }
    // Has a connection to each of the 4000 objects. Its list is changed from both threads and must
    // be empty at the end.
    YObject survivor;
    for (const auto &side : ends) {
        for (const auto &end : side)
            end->connect(&survivor, SIGNAL(destroyed()), SLOT(deleteLater()));
    }

    // The threads meet now and then, to stay at the same pair.
    std::atomic<int> arrivals = 0;
    runOnThreads(2, [&](int side) {
        for (int i = 0; i < pairs; ++i) {
            // Each thread counts itself in once per pair and waits at every 50th. At i = 50 both
            // go on when the count reaches 102, which is 51 arrivals from each thread.
            for (++arrivals; i % 50 == 0 && arrivals < 2 * (i + 1);)
                std::this_thread::yield();
            ends[side][i].reset();
        }
    });
    EXPECT_TRUE(YObjectPrivate::get(&survivor)->receiverList("destroyed()").isEmpty());
}

TEST(Emission, TheShortFormsStartACacheLine)
{
    // Where they start within a line moved the cost of an unconnected signal by half again.
    constexpr std::uintptr_t cacheLine = 64;
    using Single = void (*)(YObject *, int, void **);
    using OfClass = void (*)(YObject *, const YMetaObject *, int, void **);
    using RangeOfClass = void (*)(YObject *, const YMetaObject *, int, int, void **);
    // The casts pick one overload each by its signature, since activate() alone would be
    // ambiguous.
    const void *const forms[] = {
        reinterpret_cast<const void *>(static_cast<Single>(&YMetaObject::activate)),
        reinterpret_cast<const void *>(static_cast<OfClass>(&YMetaObject::activate)),
        reinterpret_cast<const void *>(static_cast<RangeOfClass>(&YMetaObject::activate)),
    };
    // An address of 128 leaves 0 and starts a line, whereas 144 leaves 16 and fails.
    for (const void *form : forms)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(form) % cacheLine, 0u) << form;
}
