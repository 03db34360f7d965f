/*
 * Tests what YList, YVector and YLinkedList have in common, with a std::vector<int> as the model.
 * Random changes are made to both sides and compared, together with a copy that must stay as it
 * was. Further tests cover sharing, including from several threads, and the index-based calls of
 * the two containers that have them. The element types bring small, large and immovable values,
 * and the fixture counts those still alive at the end.
 */
#include "elements.h"
#include "support/threads.h"

#include <tovrane/core/linked_list.h>
#include <tovrane/core/list.h>
#include <tovrane/core/vector.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Tovrane::test {
namespace {

static_assert(std::random_access_iterator<YList<Large>::iterator>);
static_assert(std::random_access_iterator<YList<int>::const_iterator>);
static_assert(std::bidirectional_iterator<YLinkedList<int>::iterator>);

using Ints = std::vector<int>;

template <class Sequence>
Ints ints(const Sequence &sequence)
{
    return Ints(sequence.begin(), sequence.end());
}

/// Makes one random change to both. New values are often elements of the sequence itself.
template <class Sequence>
void changeAtRandom(Sequence &sequence, Ints &model, std::mt19937 &random)
{
    // The bound must be above 0, since it is a divisor; hence the size + 1 and the checks for an
    // empty sequence below.
    const auto below = [&](int bound) { return int(random() % uint(bound)); };
    // constBegin() does not detach, so these iterators may point into data shared with the copy,
    // and insert() and erase() have to cope with that.
    const auto at = [&](int i) { return std::next(sequence.constBegin(), i); };
    const int size = sequence.size();
    const typename Sequence::value_type fresh(below(50));
    const auto &value = size > 0 && below(2) ? *at(below(size)) : fresh;
    // Copied before the change, because value may refer to an element that is about to move or be
    // destroyed.
    const int number = value;
    const int i = below(size + 1);

    // Cases 7 to 11 need an element, so an empty sequence only draws from 0 to 6.
    switch (below(size > 0 ? 12 : 7)) {
    case 0:
    case 1:
        model.push_back(number);
        return sequence.append(value);
    case 2:
    case 3:
        model.insert(model.begin(), number);
        return sequence.prepend(value);
    case 4:
    case 5:
        model.insert(model.begin() + i, number);
        EXPECT_EQ(*sequence.insert(at(i), value), number);
        return;
    case 6:
        // Doubling is limited to short sequences so that the size stays moderate. The model needs
        // the extra copy because a std::vector must not insert a range of its own; the sequence
        // has to manage without.
        if (size < 20) {
            const Ints half = model;
            model.insert(model.end(), half.begin(), half.end());
            sequence += sequence;
        }
        return;
    case 7: {
        // At most 9 elements, and none when i is the end, so empty ranges are erased too.
        const int count = below(std::min(size - i, 9) + 1);
        model.erase(model.begin() + i, model.begin() + i + count);
        const auto next = sequence.erase(at(i), at(i + count));
        EXPECT_TRUE(next == at(i));
        return;
    }
    case 8:
        model.erase(model.begin());
        return sequence.pop_front();
    case 9:
        model.pop_back();
        return sequence.pop_back();
    case 10:
        // Sequences without removeAll() are resized instead, to between 2 and size + 2. Added
        // elements must be 0, as in the model.
        if constexpr (requires { sequence.removeAll(value); }) {
            EXPECT_EQ(sequence.removeAll(value), int(std::erase(model, number)));
        } else {
            model.resize(std::size_t(i + 2));
            sequence.resize(i + 2);
        }
        return;
    default:
        model.back() = 7;
        // Writes through a reference, so last() has to detach first.
        sequence.last() = 7;
    }
}

template <class Sequence>
class SequenceTest : public LeakCheckedTest {};

using Sequences = testing::Types<YList<int>, YList<Counted>, YList<Anchored>, YVector<int>,
                                 YVector<Large>, YVector<Anchored>, YLinkedList<Anchored>>;
TYPED_TEST_SUITE(SequenceTest, Sequences);

TYPED_TEST(SequenceTest, FollowsAStandardVectorAndLeavesCopiesAlone)
{
    std::mt19937 random(1);
    TypeParam sequence, copy;
    Ints model, modelOfCopy;
    for (int step = 0; step < 4000; ++step) {
        if (random() % 8 == 0) {
            copy = sequence;
            modelOfCopy = model;
        }
        changeAtRandom(sequence, model, random);
        // The copy is renewed in about one step of eight and checked after each change, which
        // catches writes into shared data at once.
        ASSERT_EQ(ints(sequence), model) << "step " << step;
        ASSERT_EQ(ints(copy), modelOfCopy) << "step " << step;
        ASSERT_EQ(sequence.size(), int(model.size()));
        ASSERT_EQ(sequence == copy, model == modelOfCopy);
    }
}

TYPED_TEST(SequenceTest, CopiesShareUnlessUnsharable)
{
    TypeParam original{1, 2};
    const TypeParam shared = original;
    // The same address shows that copying did not duplicate the elements. as_const keeps first()
    // from detaching.
    EXPECT_EQ(&shared.first(), &std::as_const(original).first());

    original.setSharable(false);
    // Taken before the copy, so the write below does not detach. Only a full copy of an unsharable
    // sequence keeps 9 out of independent.
    const auto first = original.begin();
    const TypeParam independent = original;
    *first = 9;
    EXPECT_EQ(ints(original), (Ints{9, 2}));
    EXPECT_EQ(ints(shared), (Ints{1, 2}));
    EXPECT_EQ(ints(independent), (Ints{1, 2}));

    const TypeParam moved = std::move(original);
    // Moving hands over the contents, 9 included, even though the source is unsharable.
    EXPECT_EQ(ints(moved), (Ints{9, 2}));
}

TYPED_TEST(SequenceTest, ThreadsChangeTheirOwnCopies)
{
    const TypeParam original{1, 2, 3};
    runOnThreads(8, [&](int index) {
        for (int round = 0; round < 500; ++round) {
            // All threads take and drop references to one record at the same time, and each
            // append() must detach from it.
            TypeParam copy = original;
            copy.append(index);
            ASSERT_EQ(ints(copy), (Ints{1, 2, 3, index}));
        }
    });
    // After 4000 copies the count must be back at one owner; a lost update would leave it too high
    // or free the record early.
    EXPECT_TRUE(original.isDetached());
}

template <class Sequence>
class IndexedSequenceTest : public testing::Test {};

using IndexedSequences = testing::Types<YList<int>, YVector<int>>;
TYPED_TEST_SUITE(IndexedSequenceTest, IndexedSequences);

TYPED_TEST(IndexedSequenceTest, SearchesClipTheirStart)
{
    const TypeParam sequence{5, 6, 5, 7, 5};
    const struct {
        int from, forwards, backwards;
    } cases[] = {{0, 0, 0}, {1, 2, 0}, {-1, 4, 4}, {-2, 4, 2}, {100, -1, 4}, {INT_MIN, 0, -1}};
    for (const auto &c : cases) {
        EXPECT_EQ(sequence.indexOf(5, c.from), c.forwards) << c.from;
        EXPECT_EQ(sequence.lastIndexOf(5, c.from), c.backwards) << c.from;
    }
    EXPECT_EQ(sequence.count(5), 3);
    EXPECT_FALSE(sequence.contains(8));
    EXPECT_EQ(sequence.value(-1), 0);
    // Index 5 equals the size and is already outside, so the given default is returned.
    EXPECT_EQ(sequence.value(5, 42), 42);
}

TYPED_TEST(IndexedSequenceTest, MidClipsWithoutOverflow)
{
    const TypeParam sequence{1, 2, 3};
    // 1 + INT_MAX overflows an int, so the length has to be clipped to the two remaining elements
    // before any addition.
    EXPECT_EQ(ints(sequence.mid(1, INT_MAX)), (Ints{2, 3}));
    EXPECT_EQ(ints(sequence.mid(1, 1)), (Ints{2}));
    EXPECT_EQ(ints(sequence.mid(3)), Ints{});
    const TypeParam whole = sequence.mid(0);
    // A part that covers the whole sequence shares its data.
    EXPECT_EQ(&whole.first(), &sequence.first());
}

TYPED_TEST(IndexedSequenceTest, WorksWithStandardAlgorithms)
{
    TypeParam sequence{3, 1, 2};
    const TypeParam copy = sequence;
    // Sorting writes through iterators, so begin() and end() have to detach from copy before the
    // first swap.
    std::ranges::sort(sequence);
    EXPECT_EQ(ints(sequence), (Ints{1, 2, 3}));
    EXPECT_EQ(ints(copy), (Ints{3, 1, 2}));
}

} // namespace
} // namespace Tovrane::test
