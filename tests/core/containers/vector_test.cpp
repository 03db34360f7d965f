/*
 * Pins down when vectors, stacks and variable-length arrays allocate, give back or keep room, and
 * what they hold afterwards. The growth figures are checked on the raw record first, then through
 * the containers. Several cases pass a container a reference to its own element, which has to be
 * read before growth moves or overwrites it.
 */
#include "elements.h"
#include "support/messages.h"

#include <tovrane/core/stack.h>
#include <tovrane/core/var_length_array.h>
#include <tovrane/core/vector.h>

#include <vector>

namespace Tovrane::test {
namespace {

using VectorTest = LeakCheckedTest;

TEST(VectorData, GrowthFigures)
{
    const struct {
        int sizeOfTypedData, elementSize;
        bool excessive;
        // In the first row 24 - 8 leaves 16 bytes ahead of the elements, so the seventh element
        // brings room for 14: 16 + 14 * 8 = 128. In the excessive row the room is size + size / 2
        // in whole numbers, so 5 gives 7.
        std::vector<int> capacities; // For the sizes 1, 2, 3...
    } cases[] = {
        {24, 8, false, {2, 3, 4, 5, 6, 6, 14}},
        {32, 16, false, {1, 2, 3, 7, 7, 7, 7, 15}},
        {20, 4, false, {2, 4, 4, 6, 6}},
        {20, 4, true, {1, 3, 4, 6, 7}},
    };
    for (const auto &c : cases) {
        int size = 0;
        for (int capacity : c.capacities)
            EXPECT_EQ(YVectorData::grow(c.sizeOfTypedData, ++size, c.elementSize, c.excessive),
                      capacity);
    }
}

TEST(VectorData, MallocCopiesWhatFits)
{
    const YVector<int> source{7, 8, 9};
    // The record sits directly in front of the elements, so one step back from the first element
    // reaches it.
    const auto *const record = reinterpret_cast<const YVectorData *>(source.constData()) - 1;
    YVectorData *const copy = YVectorData::malloc(20, 2, sizeof(int), record);
    // The size is taken over from the source although room was asked for two elements only, so
    // just indexes 0 and 1 may be read here.
    EXPECT_EQ(copy->size, 3);
    EXPECT_EQ(reinterpret_cast<int *>(copy + 1)[1], 8);
    yFree(copy);
}

TEST(Vector, ImpossibleSizesAreFatal)
{
    EXPECT_FATAL(YVector<int>(1 << 30), "YVector: Out of memory");
    EXPECT_FATAL(YVector<int>(1).resize(-1), "YVector: Out of memory");
    // One element plus INT_MAX more is a count that no int can hold.
    EXPECT_FATAL(YVector<char>(1).insert(0, INT_MAX, 'x'), "YVector: Out of memory");
}

TEST_F(VectorTest, ReservedRoomOutlastsResizingUntilSqueezed)
{
    YVector<Anchored> vector(100, 5);
    vector.resize(4);
    EXPECT_EQ(vector.capacity(), 6);

    vector.reserve(10);
    const YVector<Anchored> copy = vector;
    vector.resize(1);
    EXPECT_EQ(vector.capacity(), 10);
    vector.squeeze();
    EXPECT_EQ(vector.capacity(), 1);

    vector = copy;
    // A reservation below the size is raised to the size, 4, and must leave the data shared with
    // the copy untouched.
    vector.reserve(2);
    EXPECT_EQ(vector.capacity(), 4);
    EXPECT_EQ(vector, copy);

    vector.reserve(20);
    // Appending a vector sets the room to the joint size, 4 + 4 = 8, in spite of the 20 reserved
    // before.
    vector += copy;
    EXPECT_EQ(vector.capacity(), 8);
}

TEST_F(VectorTest, FillsInsertsAndConverts)
{
    YVector<Counted> vector{1, 2};
    vector.insert(1, 3, vector.at(1));
    EXPECT_EQ(vector.toList(), (YList<Counted>{1, 2, 2, 2, 2}));
    EXPECT_EQ(vector.fill(vector.at(0), 40), YVector<Counted>(40, 1));
    EXPECT_EQ(YVector<Counted>::fromList({3, 4}), (YVector<Counted>{3, 4}));
}

TEST_F(VectorTest, StackIsLastInFirstOut)
{
    YStack<Anchored> stack;
    stack.push(1);
    stack.push(2);
    stack.push(stack.top());
    stack.top() = 3;
    for (int expected : {3, 2, 1})
        EXPECT_EQ(stack.pop(), expected);
    EXPECT_TRUE(stack.isEmpty());
}

using VarLengthArrayTest = LeakCheckedTest;

TEST_F(VarLengthArrayTest, MovesToTheHeapOnlyBeyondItsInlineRoom)
{
    YVarLengthArray<Anchored, 4> array;
    const Anchored *const inlineRoom = array.data();
    for (int i = 0; i < 4; ++i)
        array.append(i);
    EXPECT_EQ(array.data(), inlineRoom);

    // The fifth element leaves the inline room, while the argument still refers into it.
    array.append(array[1]);
    EXPECT_EQ(array.capacity(), 8);
    // 5 + 5 elements exceed the capacity of 8, so the source range moves during its own append.
    array.append(array.data(), array.size());
    const auto copy = array;
    array.resize(2);
    EXPECT_TRUE(std::ranges::equal(copy, std::vector<Anchored>{0, 1, 2, 3, 1, 0, 1, 2, 3, 1}));
    EXPECT_TRUE(std::ranges::equal(array, std::vector<Anchored>{0, 1}));
}

TEST_F(VarLengthArrayTest, BecomesEmptyWhenItCannotGrow)
{
    YVarLengthArray<Counted, 4> array(3);
    array.resize(INT_MAX);
    EXPECT_TRUE(array.isEmpty());

    const Counted value = 1;
    array.append(value);
    // Only one element exists behind the pointer, so the call has to fail before it reads. The
    // array then drops its contents and is back at its inline capacity.
    array.append(&value, INT_MAX);
    EXPECT_TRUE(array.isEmpty());
    EXPECT_EQ(array.capacity(), 4);
}

} // namespace
} // namespace Tovrane::test
