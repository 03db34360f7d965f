/*
 * Tests YList and the untyped YListData below it. The first tests use a bare record to check
 * capacity, the position of the first slot and the ownership rule of detach(). The others drive
 * YList beside a standard container, or with elements whose lifetimes are counted, and compare
 * contents after each change or at the end.
 */
#include "elements.h"
#include "support/messages.h"

#include <tovrane/core/list.h>

#include <deque>
#include <numeric>
#include <vector>

namespace Tovrane::test {
namespace {

/// A private record without elements that need destroying.
struct RawList : YListData {
    // detach2() swaps the static null record for a private one, which the destructor can then
    // free.
    RawList() : YListData{&shared_null} { detach2(); }
    ~RawList() { yFree(d); }
};

TEST(ListData, GrowsByTheGrowthRuleAndReusesRoomAtTheFront)
{
    if (sizeof(void *) != 4)
        GTEST_SKIP() << "the figures are those of 4-byte slots";

    RawList list;
    std::vector<int> capacities;
    for (int i = 0; i < 27; ++i) {
        list.append();
        if (capacities.empty() || capacities.back() != list.d->alloc)
            capacities.push_back(list.d->alloc);
    }
    EXPECT_EQ(capacities, (std::vector{3, 5, 7, 9, 11, 27}));

    // The 27 slots are full. Removing 20 leaves 7 at the back with no room behind them, so
    // append() shifts them to start at slot 7 and keeps the block instead of growing it.
    list.remove(0, 20);
    list.append();
    EXPECT_EQ(list.d->alloc, 27);
    EXPECT_EQ(list.d->begin, 7);

    RawList prepended;
    prepended.prepend();
    EXPECT_EQ(prepended.d->alloc, 3);
    // The element goes into the last of three slots, leaving two free for further prepends.
    EXPECT_EQ(prepended.d->begin, 2);
}

TEST(ListData, DetachReturnsOnlyARecordThatLostItsLastReference)
{
    RawList list;
    YListData::Data *const first = list.d;
    // Stands in for a second owner. detach() must then return null, as the old record is still in
    // use, and the test frees it for that owner.
    first->ref.ref();
    EXPECT_EQ(list.detach(), nullptr);
    yFree(first);

    YListData::Data *const second = list.d;
    // With no other owner the old record comes back, and the caller has to free it.
    EXPECT_EQ(list.detach(), second);
    yFree(second);
}

TEST(ListData, OverflowingSizeIsFatal)
{
    // 2^30 slots of 4 bytes need 2^32 bytes, more than an int can hold.
    EXPECT_FATAL(RawList().realloc(1 << 30), "YList: Out of memory");
}

TEST(List, UsedAsAQueueFromEitherEndFollowsADeque)
{
    enum Action { Append, Prepend, RemoveFirst, RemoveLast };
    // Each phase alternates two actions: growing, a queue at either end, and shrinking.
    constexpr Action phases[][2] = {{Append, Append},          {Append, RemoveFirst},
                                    {Prepend, Prepend},        {Prepend, RemoveLast},
                                    {RemoveFirst, RemoveLast}, {RemoveLast, RemoveFirst}};
    constexpr int phaseLength = 100;

    YList<int> list, copy;
    std::deque<int> model, copied;
    // A round has two phases that add 100 elements each, two that keep the size and two that
    // remove 100 each. It starts and ends empty, so no removal meets an empty container; keep that
    // balance when changing the phases.
    for (int step = 0; step < 7 * phaseLength * std::ssize(phases); ++step) {
        switch (phases[step / phaseLength % std::size(phases)][step % 2]) {
        case Append:
            list.append(step);
            model.push_back(step);
            break;
        case Prepend:
            list.prepend(step);
            model.push_front(step);
            break;
        case RemoveFirst:
            list.removeFirst();
            model.pop_front();
            break;
        case RemoveLast:
            list.removeLast();
            model.pop_back();
            break;
        }
        ASSERT_TRUE(std::ranges::equal(list, model)) << step;
        // A copy shares the record until one of them changes, and then keeps what it had.
        if (step % 150 == 0) {
            ASSERT_TRUE(std::ranges::equal(copy, copied)) << step;
            copy = list;
            copied = model;
        }
    }
}

TEST(List, MoveKeepsTheOtherElementsInOrder)
{
    constexpr int Size = 7;
    YList<int> list;
    std::vector<int> model(Size);
    std::iota(model.begin(), model.end(), 0);
    for (int value : model)
        list.append(value);

    // Long moves shift the list inside its block, so later rounds meet both ends of the block.
    for (int step = 0; step < 3 * Size * Size; ++step) {
        // Goes through all 49 pairs three times. The target is the index after the element was
        // taken out: moving 0 to 2 turns 0 1 2 into 1 2 0.
        const int from = step / Size % Size;
        const int to = step % Size;
        const int value = model[from];
        model.erase(model.begin() + from);
        model.insert(model.begin() + to, value);
        list.move(from, to);
        ASSERT_TRUE(std::ranges::equal(list, model)) << from << " to " << to;
    }
}

using ListTest = LeakCheckedTest;

TEST_F(ListTest, RemovesAndTakesByIndexAndValue)
{
    YList<Large> list{1, 2, 3, 2, 4};
    const YList<Large> copy = list;
    list.removeAt(-1);
    list.removeAt(5);
    EXPECT_FALSE(list.removeOne(9));
    // Calls that remove nothing must not detach the list from copy either.
    EXPECT_FALSE(list.isDetached());

    EXPECT_TRUE(list.removeOne(2));
    EXPECT_EQ(list.takeFirst(), 1);
    EXPECT_EQ(list.takeLast(), 4);
    // The lists goes from 1 3 2 4 to 3 2, and the new value is a reference to an element of the
    // list being changed.
    list.replace(0, list.at(1));
    EXPECT_EQ(list, (YList<Large>{2, 2}));
    EXPECT_EQ(copy.size(), 5);
}

} // namespace
} // namespace Tovrane::test
