#include "benchmark.h"

#include <tovrane/object/core_application.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <windows.h>

namespace Tovrane::bench {
namespace {

/// Posts and delivers events `batch` at a time.
template <int batch>
Timing posting()
{
    constexpr int rounds = 2000 / batch;
    int argc = 0;
    YCoreApplication application(argc, nullptr);
    YObject receiver;
    return compare(
        [&] {
            for (int round = 0; round < rounds; ++round) {
                for (int i = 0; i < batch; ++i)
                    YCoreApplication::postEvent(&receiver, new YEvent(YEvent::FirstUserType));
                YCoreApplication::processEvents();
            }
        },
        [&] {
            for (int round = 0; round < rounds; ++round) {
                for (int i = 0; i < batch; ++i)
                    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
                for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
                    keep(message);
            }
        });
}

/// Posts `count` events at seven priorities in turn, then delivers them, against a tenth as many:
/// the queue's cost for each event should not grow with its length.
Timing postingByPriority()
{
    constexpr int count = 100'000;
    constexpr int priorities = 7;
    int argc = 0;
    YCoreApplication application(argc, nullptr);
    YObject receiver;
    const auto postAndDeliver = [&](int events) {
        for (int i = 0; i < events; ++i)
            YCoreApplication::postEvent(&receiver, new YEvent(YEvent::FirstUserType),
                                        i % priorities);
        YCoreApplication::sendPostedEvents();
    };
    return compare([&] { postAndDeliver(count); }, [&] { postAndDeliver(count / 10); });
}

/// Object filters that take no event, on hosts with 4,000 and 400 of them.
struct FilterHosts {
    static constexpr int filters = 4000, events = 100;

    FilterHosts()
    {
        for (int i = 0; i < filters + filters / 10; ++i) {
            installed.push_back(std::make_unique<YObject>());
            (i < filters ? longHost : shortHost).installEventFilter(installed.back().get());
        }
    }

    static void send(YObject &host, int count)
    {
        for (int i = 0; i < count; ++i) {
            YEvent event(YEvent::FirstUserType);
            YCoreApplication::sendEvent(&host, &event);
        }
    }

    int argc = 0;
    YCoreApplication application{argc, nullptr};
    YObject longHost, shortHost;
    std::vector<std::unique_ptr<YObject>> installed;
};

/// Sends 100 events through 4,000 filters, against 1,000 through 400: as many calls of a filter,
/// which should each cost the same.
Timing filtering()
{
    FilterHosts hosts;
    return compare([&] { hosts.send(hosts.longHost, hosts.events); },
                   [&] { hosts.send(hosts.shortHost, hosts.events * 10); });
}

/// Sends 100 events through 4,000 filters while another thread installs and removes filters on an
/// object of its own, against the same while it waits: changes that cannot touch the list should
/// cost its walks nothing.
Timing filteringWhileAnotherThreadChanges()
{
    FilterHosts hosts;
    std::atomic<bool> isChanging = false, isDone = false;
    std::thread changer([&] {
        YObject host, filter;
        while (!isDone) {
            if (!isChanging) {
                std::this_thread::yield();
                continue;
            }
            host.installEventFilter(&filter);
            host.removeEventFilter(&filter);
        }
    });
    const auto sendWhileChanging = [&](bool changing) {
        isChanging = changing;
        hosts.send(hosts.longHost, hosts.events);
        isChanging = false;
    };
    const Timing timing =
        compare([&] { sendWhileChanging(true); }, [&] { sendWhileChanging(false); });
    isDone = true;
    changer.join();
    return timing;
}

const Row inBatches("events: post and deliver 100 / PostThreadMessage", 1.0, posting<100>);
const Row singly("events: post and deliver 1 / PostThreadMessage", 1.0, posting<1>);
const Row throughFilters("events: through 4,000 filters / 10x through 400", 2.0, filtering);
const Row changedElsewhere("events: through 4,000 filters, another thread changing its own / not",
                           1.5, filteringWhileAnotherThreadChanges);
const Row byPriority("events: post 100,000 with 7 priorities / 10,000", 15.0, postingByPriority);

} // namespace
} // namespace Tovrane::bench
