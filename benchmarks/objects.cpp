#include "benchmark.h"

#include <tovrane/object/core_application.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Tovrane::bench {
namespace {

class Counter : public YObject {
    Y_META_OBJECT

public:
    Y_SIGNAL void changed(int value);
    Y_SLOT void add(int value) { total += value; }

    int total = 0;
};

/// The peer: what a program without signals would write.
class Callbacks {
public:
    void add(std::function<void(int)> callback) { m_callbacks.push_back(std::move(callback)); }

    [[gnu::noinline]] void call(int value)
    {
        const std::lock_guard lock(m_mutex);
        for (const auto &callback : m_callbacks)
            callback(value);
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void(int)>> m_callbacks;
};

Timing compareEmission(bool connected)
{
    constexpr int rounds = 500'000;
    Counter sender, receiver;
    Callbacks callbacks;
    if (connected) {
        receiver.connect(&sender, SIGNAL(changed(int)), SLOT(add(int)));
        callbacks.add([&](int value) { receiver.add(value); });
    }
    return compare(
        [&] {
            for (int i = 0; i < rounds; ++i)
                sender.changed(1);
        },
        [&] {
            for (int i = 0; i < rounds; ++i)
                callbacks.call(1);
        });
}

/// Builds a tree level by level, with ten children to a parent.
std::unique_ptr<YObject> buildTree(int size)
{
    constexpr int fanOut = 10;
    std::vector<YObject *> objects = {new YObject};
    for (int i = 1; i < size; ++i)
        objects.push_back(new YObject(objects[(i - 1) / fanOut]));
    return std::unique_ptr<YObject>(objects.front());
}

/// Builds and destroys a tree of 100,000 objects, and `count` trees of 10,000 that live together.
Timing compareTrees(int count)
{
    int argc = 0;
    const YCoreApplication application(argc, nullptr);
    return compare([] { buildTree(100'000); },
                   [&] {
                       std::vector<std::unique_ptr<YObject>> trees(count);
                       for (auto &tree : trees)
                           tree = buildTree(10'000);
                   });
}

const Row direct("signal: one slot / locked std::functions", 4.0,
                 [] { return compareEmission(true); });
const Row unconnected("signal: unconnected / locked std::functions", 0.5,
                      [] { return compareEmission(false); });

// One small tree fits the pages that the heap keeps, while the large one has to fault in new ones.
// Ten small trees need as many, so the second row shows the library's own scaling.
const Row tree("object tree: 100,000 / 10,000", 15.0, [] { return compareTrees(1); });
const Row forest("object tree: 100,000 / ten of 10,000", 1.5, [] { return compareTrees(10); });

} // namespace
} // namespace Tovrane::bench

#include "objects.meta.inc"
