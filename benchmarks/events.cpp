#include "benchmark.h"

#include <tovrane/object/core_application.h>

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

const Row inBatches("events: post and deliver 100 / PostThreadMessage", 1.0, posting<100>);
const Row singly("events: post and deliver 1 / PostThreadMessage", 1.0, posting<1>);
const Row byPriority("events: post 100,000 with 7 priorities / 10,000", 15.0, postingByPriority);

} // namespace
} // namespace Tovrane::bench
