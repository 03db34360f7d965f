// The order in which posted events are delivered, against a plain list that follows the rules of
// the queue: by descending priority, then by age; nothing goes before the entries that the latest
// run began with; repeated timer and quit events are merged.

#include "support/events.h"

#include <gtest/gtest.h>

#include <tovrane/object/private/thread_data.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

namespace Tovrane::test {
namespace {

using App = YCoreApplication;

constexpr int receiverCount = 3;
constexpr int noReceiver = -1;

/// An event to post.
struct Post {
    int receiver;
    int type;
    int timerId;
    int priority;
};

/// The events that a delivery or a removal is for: those of a receiver (or of all) and of a type
/// (0: of all).
struct Selection {
    int receiver;
    int type;
};

/// What happens while an event is delivered. The same for the queue and the model.
struct Reaction {
    std::vector<Post> posts;
    std::vector<Selection> removals;
    std::vector<Selection> deliveries;
};

Post randomPost(std::mt19937 &random)
{
    const int receiver = int(random() % receiverCount);
    constexpr int types[] = {1001, 1002, 1003, 1001, YEvent::Quit, YEvent::Timer};
    const int type = types[random() % std::size(types)];
    const int timerId = int(random() % 2);
    // Mostly a few priorities; now and then one from a wide range.
    const int priority = random() % 8 ? int(random() % 7) - 3 : int(random() % 2001) - 1000;
    return {receiver, type, timerId, priority};
}

Selection randomSelection(std::mt19937 &random)
{
    const int receiver = int(random() % (receiverCount + 1)) - 1;
    constexpr int types[] = {0, 0, 1001, 1002, YEvent::Quit, YEvent::Timer};
    return {receiver, types[random() % std::size(types)]};
}

/// What the delivery of event `number` does; nested deliveries only while `depth` is low.
Reaction reactionTo(int number, int depth)
{
    std::mt19937 random(number);
    Reaction reaction;
    for (int posts = int(random() % 4); posts > 0 && random() % 2; --posts)
        reaction.posts.push_back(randomPost(random));
    if (random() % 10 == 0)
        reaction.removals.push_back(randomSelection(random));
    if (depth < 2 && random() % 10 == 0)
        reaction.deliveries.push_back(randomSelection(random));
    return reaction;
}

/// An event that knows its number, counted in the order of posting.
template <typename Base>
class Numbered : public Base {
public:
    template <typename... Arguments>
    explicit Numbered(int number, Arguments... arguments) : Base(arguments...), number(number)
    {}

    const int number;
};

int numberOf(const YEvent *event)
{
    return event->type() == YEvent::Timer
               ? static_cast<const Numbered<YTimerEvent> *>(event)->number
               : static_cast<const Numbered<YEvent> *>(event)->number;
}

/// Posts, removes and delivers events, and notes the numbers of those it delivers.
class Queue {
public:
    virtual ~Queue() = default;

    virtual void post(const Post &post) = 0;
    virtual void remove(Selection selection) = 0;
    /// The entries that a run for all events has yet to pass, emptied ones included.
    virtual uint pendingCount() const = 0;

    void deliver(Selection selection)
    {
        ++m_depth;
        run(selection);
        --m_depth;
    }

    std::vector<int> delivered;

protected:
    virtual void run(Selection selection) = 0;

    /// The number of the next event, counted in the order of posting.
    int nextNumber() { return ++m_posted; }

    void handOver(int number)
    {
        delivered.push_back(number);
        const Reaction reaction = reactionTo(number, m_depth);
        for (const Post &post : reaction.posts)
            this->post(post);
        for (const Selection removal : reaction.removals)
            remove(removal);
        for (const Selection delivery : reaction.deliveries)
            deliver(delivery);
    }

private:
    int m_posted = 0;
    int m_depth = 0;
};

/// The calling thread's queue of the application.
class ApplicationQueue : public Queue {
public:
    ApplicationQueue()
    {
        for (Receiver &receiver : m_receivers)
            receiver.onEvent = [this](YEvent *event) { handOver(numberOf(event)); };
    }

    void post(const Post &post) override
    {
        const int number = nextNumber();
        YEvent *event = nullptr;
        if (post.type == YEvent::Timer)
            event = new Numbered<YTimerEvent>(number, post.timerId);
        else
            event = new Numbered<YEvent>(number, YEvent::Type(post.type));
        App::postEvent(&m_receivers[post.receiver], event, post.priority);
    }

    void remove(Selection selection) override
    {
        App::removePostedEvents(receiver(selection), selection.type);
    }

    uint pendingCount() const override { return yGlobalPostedEventsCount(); }

private:
    void run(Selection selection) override
    {
        App::sendPostedEvents(receiver(selection), selection.type);
    }

    YObject *receiver(Selection selection)
    {
        return selection.receiver == noReceiver ? nullptr : &m_receivers[selection.receiver];
    }

    Receiver m_receivers[receiverCount];
};

/// A list in the order of delivery, with the offsets of the runs.
class Model : public Queue {
public:
    void post(const Post &post) override
    {
        const int number = nextNumber();
        if (isMerged(post))
            return;

        // The event goes behind those of at least its priority, searched from the insertion offset.
        auto place = m_entries.end();
        if (!m_entries.empty() && m_entries.back().post.priority < post.priority) {
            place = std::partition_point(
                m_entries.begin() + m_insertionOffset, m_entries.end(),
                [&](const Entry &entry) { return entry.post.priority >= post.priority; });
        }
        m_entries.insert(place, {post, number});
    }

    void remove(Selection selection) override
    {
        for (Entry &entry : m_entries) {
            if (entry.isQueued && matches(entry, selection)) {
                entry.isQueued = false;
                entry.isRemoved = m_recursion == 0;
            }
        }
        // Outside the runs, removed entries leave the list at once.
        const auto before = m_entries.begin() + m_insertionOffset;
        m_insertionOffset -= int(std::count_if(m_entries.begin(), before, isRemoved));
        std::erase_if(m_entries, isRemoved);
    }

    uint pendingCount() const override { return uint(m_entries.size() - m_startOffset); }

private:
    struct Entry {
        Post post;
        int number;
        bool isQueued = true;
        bool isRemoved = false;
    };

    static bool isRemoved(const Entry &entry) { return entry.isRemoved; }

    static bool matches(const Entry &entry, Selection selection)
    {
        return (selection.receiver == noReceiver || entry.post.receiver == selection.receiver)
               && (selection.type == 0 || entry.post.type == selection.type);
    }

    /// Whether `post` is a timer or quit event that one already queued stands for.
    bool isMerged(const Post &post) const
    {
        if (post.type != YEvent::Timer && post.type != YEvent::Quit)
            return false;
        return std::ranges::any_of(m_entries, [&](const Entry &entry) {
            return entry.isQueued && entry.post.receiver == post.receiver
                   && entry.post.type == post.type
                   && (post.type != YEvent::Timer || entry.post.timerId == post.timerId);
        });
    }

    void run(Selection selection) override
    {
        const bool forAll = selection.receiver == noReceiver && selection.type == 0;
        const bool isForNone =
            selection.receiver != noReceiver
            && std::ranges::none_of(m_entries, [&](const Entry &entry) {
                   return entry.isQueued && entry.post.receiver == selection.receiver;
               });
        if (m_entries.empty() || isForNone)
            return;

        ++m_recursion;
        int ownCursor = m_startOffset;
        int &cursor = forAll ? m_startOffset : ownCursor;
        m_cursors.push_back(&ownCursor);
        m_insertionOffset = int(m_entries.size());
        while (cursor < int(m_entries.size()) && cursor < m_insertionOffset) {
            Entry &entry = m_entries[cursor++];
            if (entry.isQueued && matches(entry, selection)) {
                entry.isQueued = false;
                handOver(entry.number);
            }
        }
        m_cursors.pop_back();
        --m_recursion;
        if (!forAll)
            return;

        // The entries passed are erased; the runs still going keep their places.
        const int passed = std::exchange(m_startOffset, 0);
        m_entries.erase(m_entries.begin(), m_entries.begin() + passed);
        m_insertionOffset -= passed;
        for (int *outerCursor : m_cursors)
            *outerCursor = std::max(*outerCursor - passed, 0);
    }

    std::vector<Entry> m_entries;
    /// The cursors of the runs in progress that are not for all events.
    std::vector<int *> m_cursors;
    int m_recursion = 0;
    int m_startOffset = 0;
    int m_insertionOffset = 0;
};

TEST(QueueOrder, FollowsTheModel)
{
    for (const unsigned seed : {1, 2, 3, 4, 5}) {
        const Application application;
        App::sendPostedEvents();
        ASSERT_EQ(yGlobalPostedEventsCount(), 0u);
        ApplicationQueue queue;
        Model model;
        std::mt19937 random(seed);
        for (int step = 0; step < 1000; ++step) {
            const auto choice = random() % 10;
            const Post post = randomPost(random);
            const Selection selection = randomSelection(random);
            for (Queue *each : std::initializer_list<Queue *>{&queue, &model}) {
                if (choice < 6)
                    each->post(post);
                else if (choice < 7)
                    each->remove(selection);
                else
                    each->deliver(selection);
            }
            ASSERT_EQ(queue.delivered, model.delivered) << "seed " << seed << ", step " << step;
            ASSERT_EQ(queue.pendingCount(), model.pendingCount())
                << "seed " << seed << ", step " << step;
        }
        EXPECT_GT(model.delivered.size(), 400u);
    }
}

} // namespace
} // namespace Tovrane::test
