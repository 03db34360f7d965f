// Event filters that install, remove and delete filters while an event is being delivered.

#include "support/events.h"
#include "support/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Tovrane::test {
namespace {

using App = YCoreApplication;

constexpr YEvent::Type Watched = YEvent::FirstUserType;

/// A filter that logs its name and then runs `onCall`.
class NamedFilter : public YObject {
public:
    NamedFilter(std::string &log, std::string name) : m_log(log), m_name(std::move(name)) {}

    bool eventFilter(YObject *, YEvent *event) override
    {
        if (event->type() != Watched)
            return false;
        m_log += m_name + ' ';
        if (onCall)
            onCall();
        return false;
    }

    std::function<void()> onCall;

private:
    std::string &m_log;
    std::string m_name;
};

TEST(FilterChanges, AskEachFilterOfTheStartOnceWhileItStaysInstalled)
{
    const struct {
        const char *name;
        void (*change)(YObject &host, std::vector<std::unique_ptr<NamedFilter>> &filters,
                       NamedFilter &helper);
        const char *firstEvent;
        const char *secondEvent;
    } cases[] = {
        {"f3 installs another",
         [](YObject &host, auto &, NamedFilter &helper) { host.installEventFilter(&helper); },
         "f1 f2 f3 f4 f5 ", "h f1 f2 f3 f4 f5 "},
        {"f3 removes f1 and f2, then installs another",
         [](YObject &host, auto &filters, NamedFilter &helper) {
             host.removeEventFilter(filters[0].get());
             host.removeEventFilter(filters[1].get());
             host.installEventFilter(&helper);
         },
         "f1 f2 f3 f4 f5 ", "h f3 f4 f5 "},
        {"f3 removes f4 and deletes f5",
         [](YObject &host, auto &filters, NamedFilter &) {
             host.removeEventFilter(filters[3].get());
             filters[4].reset();
         },
         "f1 f2 f3 ", "f1 f2 f3 "},
        {"f3 installs itself again",
         [](YObject &host, auto &filters, NamedFilter &) {
             host.installEventFilter(filters[2].get());
         },
         "f1 f2 f3 f4 f5 ", "f3 f1 f2 f4 f5 "},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        for (const bool onApplication : {false, true}) {
            Application application;
            Receiver receiver;
            YObject &host = onApplication ? static_cast<YObject &>(application) : receiver;
            std::string log;
            NamedFilter helper(log, "h");
            std::vector<std::unique_ptr<NamedFilter>> filters;
            for (int i = 5; i >= 1; --i) {
                filters.insert(filters.begin(),
                               std::make_unique<NamedFilter>(log, "f" + std::to_string(i)));
                host.installEventFilter(filters.front().get());
            }
            bool changed = false;
            filters[2]->onCall = [&] {
                if (!std::exchange(changed, true))
                    row.change(host, filters, helper);
            };

            YEvent event(Watched);
            App::sendEvent(&receiver, &event);
            EXPECT_EQ(log, row.firstEvent);
            log.clear();
            App::postEvent(&receiver, new YEvent(Watched));
            App::sendPostedEvents();
            EXPECT_EQ(log, row.secondEvent);
        }
    }
}

TEST(FilterChanges, SeeTheChangesMadeAfterTheHostMovedAway)
{
    Application application;
    Receiver receiver;
    std::string log;
    NamedFilter first(log, "f1"), third(log, "f3");
    auto *const second = new NamedFilter(log, "f2");
    second->setParent(&receiver);
    for (NamedFilter *filter : {&third, second, &first})
        receiver.installEventFilter(filter);
    // The host takes its child to a thread record of its own, in which the removal is counted.
    first.onCall = [&] {
        receiver.moveToThread(nullptr);
        receiver.removeEventFilter(second);
    };
    MessageCatcher catcher;
    YEvent event(Watched);
    App::sendEvent(&receiver, &event);
    EXPECT_EQ(log, "f1 ");
    EXPECT_EQ(catcher.take(),
              Messages{"YCoreApplication: Object event filter cannot be in a different thread."});
    receiver.removeEventFilter(&first);
    receiver.removeEventFilter(&third);
    receiver.moveToThread(YThread::currentThread());
}

TEST(FilterChanges, EndEvenWhenEachCallInstallsAHelper)
{
    Application application;
    Receiver receiver;
    std::string log;
    std::vector<std::unique_ptr<NamedFilter>> helpers;
    NamedFilter filter(log, "f");
    filter.onCall = [&] {
        helpers.push_back(std::make_unique<NamedFilter>(log, "h"));
        receiver.installEventFilter(helpers.back().get());
    };
    receiver.installEventFilter(&filter);
    for (int i = 0; i < 3; ++i) {
        YEvent event(Watched);
        App::sendEvent(&receiver, &event);
    }
    EXPECT_EQ(log, "f h f h h f ");
    EXPECT_EQ(helpers.size(), 3u);
}

// Random changes, checked against a model of the rule: each walk asks, in order, the filters of
// its list when it begins that are still installed when their turn comes.

struct Change {
    enum Kind { Install, Remove, Delete } kind;
    bool onApplication;
    int slot;
};

struct Call {
    int serial; ///< Of the filter that was asked.
    std::vector<Change> changes;
    bool takes;
};

struct World;

/// A filter that changes the filters of the world at random each time it is asked.
class RandomFilter : public YObject {
public:
    RandomFilter(World &world, int slot, int serial) : m_world(world), slot(slot), serial(serial) {}

    bool eventFilter(YObject *, YEvent *event) override;

    World &m_world;
    const int slot;
    const int serial;
};

struct World {
    /// Slots for `slots` filters, each taking one event in `max(8, slots)`, so that walks over
    /// long lists get to their end.
    World(unsigned seed, int slots)
        : slots(slots), takeOneIn(std::max(8, slots)), maxCallsPerEvent(std::max(100, 4 * slots)),
          random(seed)
    {
        for (int slot = 0; slot < slots; ++slot)
            filters.push_back(std::make_unique<RandomFilter>(*this, slot, nextSerial++));
    }

    YObject &host(bool onApplication)
    {
        return onApplication ? static_cast<YObject &>(application) : receiver;
    }

    void apply(const Change &change)
    {
        RandomFilter *const filter = filters[change.slot].get();
        switch (change.kind) {
        case Change::Install:
            host(change.onApplication).installEventFilter(filter);
            break;
        case Change::Remove:
            host(change.onApplication).removeEventFilter(filter);
            break;
        case Change::Delete:
            filters[change.slot] = std::make_unique<RandomFilter>(*this, change.slot, nextSerial++);
            break;
        }
    }

    /// Makes up the changes of a filter in `slot`, which does not delete itself.
    std::vector<Change> changesFor(int slot)
    {
        std::vector<Change> changes(random() % 3);
        for (Change &change : changes) {
            change = {Change::Kind(random() % 3), random() % 2 == 0, int(random() % slots)};
            if (change.kind == Change::Delete && change.slot == slot)
                change.kind = Change::Remove;
        }
        return changes;
    }

    const int slots;
    const unsigned takeOneIn;
    const std::size_t maxCallsPerEvent;
    Application application;
    Receiver receiver;
    std::mt19937 random;
    std::vector<std::unique_ptr<RandomFilter>> filters;
    std::vector<Call> calls;
    int nextSerial = 0;
};

bool RandomFilter::eventFilter(YObject *, YEvent *event)
{
    if (event->type() != Watched)
        return false;
    World &world = m_world;
    if (world.calls.size() >= world.maxCallsPerEvent) {
        world.calls.push_back({serial, {}, true});
        return true;
    }
    Call call{serial, world.changesFor(slot), world.random() % world.takeOneIn == 0};
    world.calls.push_back(call);
    for (const Change &change : call.changes)
        world.apply(change);
    return call.takes;
}

/// The lists of filters as serials, newest first, and the serial that each slot holds.
struct Model {
    std::vector<int> application, receiver;
    std::vector<int> serialOfSlot;

    std::vector<int> &list(bool onApplication) { return onApplication ? application : receiver; }

    static bool contains(const std::vector<int> &list, int serial)
    {
        return std::ranges::find(list, serial) != list.end();
    }

    void apply(const Change &change, int &nextSerial)
    {
        const int serial = serialOfSlot[change.slot];
        switch (change.kind) {
        case Change::Install:
            std::erase(list(change.onApplication), serial);
            list(change.onApplication).insert(list(change.onApplication).begin(), serial);
            break;
        case Change::Remove:
            std::erase(list(change.onApplication), serial);
            break;
        case Change::Delete:
            std::erase(application, serial);
            std::erase(receiver, serial);
            serialOfSlot[change.slot] = nextSerial++;
            break;
        }
    }

    /// Replays one walk against the calls that were made; returns whether a filter took the event,
    /// or fails the test at the first call that the rule does not expect.
    bool walk(bool onApplication, const std::vector<Call> &calls, std::size_t &next,
              int &nextSerial)
    {
        const std::vector<int> atStart = list(onApplication);
        for (const int serial : atStart) {
            if (!contains(list(onApplication), serial))
                continue;
            if (next == calls.size() || calls[next].serial != serial) {
                ADD_FAILURE() << "filter " << serial << " was not asked in its turn";
                return true;
            }
            const Call &call = calls[next++];
            for (const Change &change : call.changes)
                apply(change, nextSerial);
            if (call.takes)
                return true;
        }
        return false;
    }
};

TEST(FilterChanges, FollowTheRuleUnderRandomChanges)
{
    // Lists of a few filters, and lists long enough that each walk makes many changes.
    const struct {
        int slots;
        unsigned seeds;
    } lengths[] = {{6, 40}, {60, 10}, {600, 2}};
    for (const auto [slots, seeds] : lengths) {
        for (unsigned seed = 1; seed <= seeds; ++seed) {
            SCOPED_TRACE(testing::Message() << slots << " slots, seed " << seed);
            World world(seed, slots);
            Model model{{}, {}, {}};
            for (const auto &filter : world.filters)
                model.serialOfSlot.push_back(filter->serial);
            int modelSerial = world.nextSerial;
            for (int i = 0; i < slots + slots / 3; ++i) {
                const Change change{Change::Install, world.random() % 2 == 0,
                                    int(world.random() % slots)};
                world.apply(change);
                model.apply(change, modelSerial);
            }

            for (int round = 0; round < 12; ++round) {
                world.calls.clear();
                if (world.random() % 2 == 0) {
                    YEvent event(Watched);
                    App::sendEvent(&world.receiver, &event);
                } else {
                    App::postEvent(&world.receiver, new YEvent(Watched));
                    App::sendPostedEvents();
                }

                std::size_t next = 0;
                if (!model.walk(true, world.calls, next, modelSerial))
                    model.walk(false, world.calls, next, modelSerial);
                ASSERT_EQ(next, world.calls.size()) << "round " << round;
                ASSERT_EQ(modelSerial, world.nextSerial);
            }
        }
    }
}

class CountingFilter : public YObject {
public:
    bool eventFilter(YObject *, YEvent *) override
    {
        ++calls;
        return false;
    }

    int calls = 0;
};

/// Sends `events` events to `receiver` and returns the seconds that took.
double secondsToSend(Receiver &receiver, int events)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < events; ++i) {
        YEvent event(Watched);
        App::sendEvent(&receiver, &event);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Returns the median, over `runs` runs, of the time to send `longEvents` events to `longHost`
/// divided by the time to send ten times as many to `shortHost`.
double medianRatioOfSending(Receiver &longHost, Receiver &shortHost, int longEvents, int runs)
{
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run)
        ratios.push_back(secondsToSend(longHost, longEvents)
                         / secondsToSend(shortHost, 10 * longEvents));
    std::ranges::sort(ratios);
    return ratios[runs / 2];
}

TEST(FilterWalk, CostsTheSameForEachFilterWhateverTheListsLength)
{
    // Ten times the filters for a tenth of the events: as many calls of a filter. A walk that looks
    // each filter up in the whole list takes ten times as long for the long list.
    constexpr int longList = 4000, shortList = 400, runs = 5;
    Application application;
    Receiver longHost, shortHost;
    std::vector<std::unique_ptr<CountingFilter>> filters;
    for (int i = 0; i < longList + shortList; ++i) {
        filters.push_back(std::make_unique<CountingFilter>());
        (i < longList ? longHost : shortHost).installEventFilter(filters.back().get());
    }

    EXPECT_LT(medianRatioOfSending(longHost, shortHost, 10, runs), 4.0);

    for (int i = 0; i < longList + shortList; ++i)
        ASSERT_EQ(filters[i]->calls, i < longList ? 10 * runs : 100 * runs) << "filter " << i;
    EXPECT_EQ(longHost.types.size(), 10u * runs);
    EXPECT_EQ(shortHost.types.size(), 100u * runs);
}

/// Installs and removes a filter of an object of no thread, which has a thread record of its own,
/// as the objects of another thread have.
class ChangingFilter : public CountingFilter {
public:
    explicit ChangingFilter(YObject &elsewhere) : m_elsewhere(elsewhere) {}

    bool eventFilter(YObject *receiver, YEvent *event) override
    {
        m_elsewhere.installEventFilter(&m_elsewhere);
        m_elsewhere.removeEventFilter(&m_elsewhere);
        return CountingFilter::eventFilter(receiver, event);
    }

private:
    YObject &m_elsewhere;
};

TEST(FilterWalk, CostsTheSameWhileTheFiltersOfAnotherThreadChange)
{
    // A walk that read its list again after each change anywhere would look at each filter of the
    // list for each filter of the list.
    constexpr int longList = 2000, shortList = 200, runs = 3;
    Application application;
    YObject elsewhere;
    elsewhere.moveToThread(nullptr);
    Receiver longHost, shortHost;
    std::vector<std::unique_ptr<ChangingFilter>> filters;
    for (int i = 0; i < longList + shortList; ++i) {
        filters.push_back(std::make_unique<ChangingFilter>(elsewhere));
        (i < longList ? longHost : shortHost).installEventFilter(filters.back().get());
    }

    EXPECT_LT(medianRatioOfSending(longHost, shortHost, 1, runs), 4.0);
    for (int i = 0; i < longList + shortList; ++i)
        ASSERT_EQ(filters[i]->calls, i < longList ? runs : 10 * runs) << "filter " << i;
}

} // namespace
} // namespace Tovrane::test
