/*
 * Checks, through compared addresses and the count in liveElements, that a shared pointer copies
 * its Tree on a write while it is shared, and that an assignment survives destroying the object
 * that held its source.
 */
#include "elements.h"

#include <tovrane/core/hash.h>
#include <tovrane/core/linked_list.h>
#include <tovrane/core/map.h>
#include <tovrane/core/set.h>
#include <tovrane/core/shared_data.h>
#include <tovrane/core/stack.h>

namespace Tovrane::test {
namespace {

/// A record that holds every container of its own, still incomplete, type.
struct Tree : YSharedData {
    Counted value;
    YSharedDataPointer<Tree> next;
    YList<Tree> list;
    YStack<Tree> stack;
    YLinkedList<Tree> linkedList;
    YHash<int, Tree> hash;
    YMap<int, Tree> map;
    YSet<Tree *> set;
};

using SharedDataTest = LeakCheckedTest;

TEST_F(SharedDataTest, WritingDetachesAndReadingDoesNot)
{
    YSharedDataPointer<Tree> pointer(new Tree);
    const YSharedDataPointer<Tree> copy = pointer;
    EXPECT_EQ(pointer.constData(), copy.data());

    pointer->value = 1;
    EXPECT_EQ(copy->value, 0);
    EXPECT_EQ(int(copy->ref), 1);
    // With one owner left there is nothing to detach from, so the non-const data() must return the
    // same address.
    const Tree *const own = pointer.constData();
    EXPECT_EQ(pointer.data(), own);
}

TEST_F(SharedDataTest, OwnersCanBeAssignedFromWhatTheyOwn)
{
    YSharedDataPointer<Tree> pointer(new Tree);
    pointer->next = new Tree;
    pointer->next->list.append(Tree());
    // The source is a member of the Tree that this assignment destroys. The second Tree and the
    // one in its list remain, hence 2.
    pointer = std::move(pointer->next);
    EXPECT_EQ(liveElements, 2);

    // Again the source lies inside an element that dies with the old list.
    pointer->list = pointer->list.at(0).list;
    EXPECT_EQ(liveElements, 1);
}

} // namespace
} // namespace Tovrane::test
