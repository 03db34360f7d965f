/*
 * Tests YHash, YMap and YSet, mostly by making the same change to a container and to a
 * std::multimap and comparing the two. The typed tests run the shared interface over several key
 * and value types from elements.h, whose fixture also checks for leaked elements. The plain tests
 * fix what the model cannot show: bucket counts, iteration order, bounds, skip-list levels and set
 * algebra. Copies are kept beside the changing container throughout, since containers share their
 * data until one of them is written to.
 */
#include "elements.h"
#include "support/messages.h"

#include <tovrane/core/hash.h>
#include <tovrane/core/map.h>
#include <tovrane/core/pair.h>
#include <tovrane/core/set.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace Tovrane::test {
namespace {

static_assert(std::bidirectional_iterator<YHash<int, int>::iterator>);
static_assert(std::bidirectional_iterator<YMap<int, int>::const_iterator>);
static_assert(std::bidirectional_iterator<YSet<int>::iterator>);

// Debuggers read nodes at these offsets.
using IntNode = YHashNode<int, void *>;
using PointerNode = YHashNode<void *, int>;
// Where pointers are not 4 bytes wide the first operand is true and nothing is checked. A node
// with the dummy value must end right after its key, at 8 + 4 = 12 bytes, so a set pays nothing
// for values.
static_assert(sizeof(void *) != 4
              || (offsetof(IntNode, key) == 4 && offsetof(IntNode, value) == 8
                  && offsetof(PointerNode, key) == 8 && offsetof(PointerNode, value) == 12
                  && sizeof(YHashNode<void *, YHashDummyValue>) == 12));

using Model = std::multimap<int, int>;

// emplace() puts an entry behind those with an equal key, so the result keeps the container's
// order among equal keys while hiding the order of different keys, which a hash does not sort.
template <class Container>
Model entries(const Container &container)
{
    Model model;
    for (auto it = container.begin(); it != container.end(); ++it)
        model.emplace(it.key(), it.value());
    return model;
}

/// Makes one random change to both, with a key that often lies in the container itself.
template <class Container>
void changeAtRandom(Container &container, Model &model, int value, std::mt19937 &random)
{
    // Only 90 keys, -10 to 79, so that repeated keys are common.
    const int number = int(random() % 90) - 10;
    const typename Container::key_type fresh(number);
    const auto found = container.constFind(fresh);
    // The reference may point to a key inside a node that the operation below destroys or copies,
    // so the container must not use it after that.
    const auto &key = found != container.constEnd() && random() % 2 ? found.key() : fresh;
    // Both sides keep the newest of several equal keys first. This iterator and the count are
    // taken before the change, while they still describe both containers.
    const auto newest = model.lower_bound(number);
    const int count = int(model.count(number));
    ASSERT_EQ(container.count(key), count);

    // Phases of growth alternate with phases of decline, so that a table is resized both ways.
    const bool isGrowing = value / 500 % 2 == 0;
    // Steps 0 to 499 choose among all seven cases, steps 500 to 999 only among the removing cases
    // 4 to 6, and so on in turn.
    switch (isGrowing ? random() % 7 : 4 + random() % 3) {
    case 0:
    case 1:
        // The hint places the new entry before its equals, as insertMulti does; a plain emplace
        // would put it last.
        model.emplace_hint(newest, number, value);
        container.insertMulti(key, value);
        return;
    // insert() overwrites the newest entry of the key and leaves older ones alone; it adds an
    // entry only if there is none.
    case 2:
        (count > 0 ? newest : model.emplace(number, 0))->second = value;
        container.insert(key, value);
        return;
    case 3:
        (count > 0 ? newest : model.emplace(number, 0))->second++;
        // value() gives 0 for a missing key, so the first increment stores 1, as in the model.
        container[key] = container.value(key) + 1;
        return;
    case 4:
        EXPECT_EQ(container.remove(key), int(model.erase(number)));
        return;
    case 5:
        // take() removes just the newest entry, while remove() above removes all entries of the
        // key.
        EXPECT_EQ(container.take(key), count > 0 ? model.extract(newest).mapped() : 0);
        return;
    default:
        if (count > 0) {
            const int rank = int(random() % uint(count));
            model.erase(std::next(newest, rank));
            // found may point into data still shared with the copy. erase() then has to detach
            // first and find the same entry again in the new data, even among equal keys.
            container.erase(std::next(found, rank));
        }
    }
}

template <class Container>
class AssociativeTest : public LeakCheckedTest {};

using Containers = testing::Types<YHash<short, Large>, YHash<Anchored, int>, YMap<int, int>,
                                  YMap<Large, Anchored>>;
// Anchored and Large keys bring their own costs: Anchored keys hash to value / 3, so 3, 4 and 5
// collide, and an Anchored fails the test if its bytes are moved.
TYPED_TEST_SUITE(AssociativeTest, Containers);

TYPED_TEST(AssociativeTest, FollowsAStandardMultimapAndLeavesCopiesAlone)
{
    std::mt19937 random(1);
    TypeParam container, copy;
    Model model, modelOfCopy;
    for (int step = 0; step < 3000; ++step) {
        if (random() % 8 == 0) {
            copy = container;
            modelOfCopy = model;
        }
        changeAtRandom(container, model, step, random);
        // Both are compared after each step, so a change that leaks into shared data shows up at
        // the step that made it.
        ASSERT_EQ(entries(container), model) << "step " << step;
        ASSERT_EQ(entries(copy), modelOfCopy) << "step " << step;
        ASSERT_EQ(container == copy, model == modelOfCopy) << "step " << step;
    }
}

TYPED_TEST(AssociativeTest, IteratesBothWaysAndErasesOnTheWay)
{
    TypeParam container;
    for (short i = 0; i < 100; ++i)
        container.insert(short(i * 7), i);
    const std::vector<int> forwards(container.begin(), container.end());
    EXPECT_TRUE(std::equal(forwards.rbegin(), forwards.rend(),
                           std::reverse_iterator(container.end()),
                           std::reverse_iterator(container.begin())));

    // erase() returns the following entry, so the loop must not advance after it. Of the values 0
    // to 99 only the ten multiples of 10 stay.
    for (auto it = container.begin(); it != container.end();)
        it = *it % 10 == 0 ? std::next(it) : container.erase(it);
    EXPECT_EQ(container.size(), 10);
    // Erasing the end is allowed and changes nothing.
    EXPECT_TRUE(container.erase(container.end()) == container.end());
}

TYPED_TEST(AssociativeTest, ListsKeysAndValues)
{
    using Keys = YList<typename TypeParam::key_type>;
    using Values = YList<typename TypeParam::mapped_type>;
    TypeParam container{{1, 10}, {5, 50}};
    container.insertMulti(1, 11);
    // Uniting a container with itself reads the entries it is adding to. It must end after one
    // pass and double each entry, giving 11, 10, 11, 10 for key 1.
    container.unite(container);

    EXPECT_EQ(container.values(1), (Values{11, 10, 11, 10}));
    EXPECT_EQ(container.uniqueKeys(), (Keys{1, 5}));
    EXPECT_EQ(container.keys(50), (Keys{5, 5}));
    EXPECT_EQ(container.key(10), 1);
    EXPECT_EQ(container.value(3, 33), 33);
}

TYPED_TEST(AssociativeTest, CopiesShareUnlessUnsharable)
{
    TypeParam original{{1, 10}};
    const TypeParam shared = original;
    EXPECT_TRUE(shared.begin() == original.constBegin());

    original.setSharable(false);
    // The iterator is taken before the copy, so no detach happens at the write below. Were the
    // data shared, that write would show in the copy too; an unsharable container is therefore
    // copied in full at once.
    const auto first = original.begin();
    const TypeParam independent = original;
    *first = 9;
    EXPECT_EQ(shared[1], 10);
    EXPECT_EQ(independent[1], 10);
}

TEST(Hash, BucketCounts)
{
    for (const auto &[reserved, buckets] :
         {std::pair{0, 17}, {100, 131}, {1000, 1031}, {1032, 2053}}) {
        YHash<int, int> hash;
        hash.reserve(reserved);
        // Inserting and removing an entry must not shrink the table below what was reserved.
        hash.insert(1, 1);
        hash.remove(1);
        EXPECT_EQ(hash.capacity(), buckets);
    }

    YHash<int, int> hash;
    for (int i = 1; i <= 68; ++i) {
        hash.insert(i, i);
        // The table grows when an entry is added while there are as many entries as buckets: the
        // 18th moves it from 17 to 37.
        ASSERT_EQ(hash.capacity(), i <= 17 ? 17 : i <= 37 ? 37 : i <= 67 ? 67 : 131) << i;
    }
    for (int size = 67; size > 0; --size) {
        hash.remove(size + 1);
        // It shrinks once the size is at most an eighth of the buckets, by two steps at a time.
        // 131 / 8 is 16, so 16 entries lead to 37 buckets; 37 / 8 is 4, so 4 lead to 17, the
        // smallest table here.
        ASSERT_EQ(hash.capacity(), size > 16 ? 131 : size > 4 ? 37 : 17) << size;
    }
}

TEST(Hash, IteratesByBucketAndThenByAge)
{
    const YHash<int, int> hash{{35, 0}, {16, 0}, {1, 0}, {17, 0}, {18, 0}};
    // With 17 buckets, 17 falls into bucket 0, then 35, 1 and 18 into bucket 1 in order of
    // insertion, and 16 into bucket 16.
    EXPECT_EQ(hash.keys(), (YList<int>{17, 35, 1, 18, 16}));
}

TEST(Hash, OverflowingTableIsFatal)
{
    EXPECT_FATAL(YSet<int>().reserve(INT_MAX), "YHash: Out of memory");
}

TEST(Map, KeepsKeyOrderAndFindsBounds)
{
    YMap<YPair<int, int>, int> map{{{2, 1}, 21}, {{1, 9}, 19}, {{2, 0}, 20}};
    map.insertMulti({2, 0}, 22);
    EXPECT_EQ(map.values(), (YList<int>{19, 22, 20, 21}));
    // {1, 10} is absent, so the bound is the first larger key, {2, 0}, at its newest entry 22. The
    // upper bound skips both entries of {2, 0}.
    EXPECT_EQ(*map.lowerBound({1, 10}), 22);
    EXPECT_EQ(*map.upperBound({2, 0}), 21);
    EXPECT_TRUE(map.upperBound({2, 1}) == map.end());
}

TEST(Map, FindsBoundsInALargeMapLikeAStandardMultimap)
{
    // Enough entries for several levels, with runs of equal keys, so that searches end anywhere in
    // the gaps of the lowest level and among equal keys.
    constexpr int keys = 6'000;
    std::mt19937 random(2);
    YMap<int, int> map;
    Model model;
    for (int value = 0; value < 20'000; ++value) {
        const int key = int(random() % keys);
        if (random() % 4 == 0) {
            EXPECT_EQ(map.remove(key), int(model.erase(key)));
        } else {
            map.insertMulti(key, value);
            model.emplace_hint(model.lower_bound(key), key, value);
        }
    }
    ASSERT_EQ(entries(map), model);

    // The end is handled apart because neither end iterator may be dereferenced.
    const auto agree = [&](YMap<int, int>::const_iterator mine, Model::const_iterator theirs) {
        if (theirs == model.end())
            return mine == map.constEnd();
        return mine != map.constEnd() && mine.key() == theirs->first && *mine == theirs->second;
    };
    const YMap<int, int> copy = map;
    // Runs from -1 to 6000, one key beyond the stored range on either side.
    for (int key = -1; key <= keys; ++key) {
        const auto lower = model.lower_bound(key);
        // The const overload searches without detaching from copy.
        ASSERT_TRUE(agree(std::as_const(map).lowerBound(key), lower)) << key;
        ASSERT_TRUE(agree(std::as_const(map).upperBound(key), model.upper_bound(key))) << key;
        ASSERT_TRUE(agree(map.constFind(key),
                          lower != model.end() && lower->first == key ? lower : model.end()))
            << key;
    }

    for (int key = 0; key < keys; key += 2)
        map.remove(key);
    EXPECT_EQ(entries(copy), model);
    std::erase_if(model, [](const auto &entry) { return entry.first % 2 == 0; });
    EXPECT_EQ(entries(map), model);
}

TEST(Map, InsertKeepsTheStoredKey)
{
    YMap<double, int> map{{-0.0, 1}};
    map.insert(0.0, 2);
    // -0.0 and 0.0 are equivalent keys, since neither is less than the other. The value is
    // replaced but the stored key keeps its sign.
    EXPECT_TRUE(std::signbit(map.begin().key()));
    EXPECT_EQ(map.values(), YList<int>{2});
}

TEST(MapData, EveryEighthNodeGainsALevel)
{
    YMapData *const map = YMapData::createData();
    // Only the entry for level 0 is filled and the rest are null, so a node that opens a new level
    // cannot rely on the caller for it. Levels appear with the 8th and the 64th node.
    YMapData::Node *update[YMapData::LevelCount] = {map->endNode()};
    for (int size = 1; size <= 64; ++size) {
        map->node_create(update, 0);
        ASSERT_EQ(map->topLevel, size < 8 ? 0 : size < 64 ? 1 : 2) << size;
    }
    // No YMap owns this data, so it is freed by hand.
    map->continueFreeData(0);
}

TEST(Set, Algebra)
{
    using Set = YSet<YPair<int, char>>;
    const Set a{{1, 'a'}, {2, 'b'}, {1, 'a'}};
    const Set b = Set::fromList({{2, 'b'}, {3, 'c'}});
    EXPECT_EQ(a.size(), 2);
    EXPECT_TRUE(Set(a).unite(b) == (Set{{3, 'c'}, {2, 'b'}, {1, 'a'}}));
    EXPECT_TRUE(Set(a).intersect(b) == (Set{{2, 'b'}}));

    Set rest = a;
    EXPECT_TRUE(rest.subtract(b) == (Set{{1, 'a'}}));
    // Subtracting a set from itself must not be upset by entries vanishing while it reads them.
    EXPECT_TRUE(rest.subtract(rest).isEmpty());
}

} // namespace
} // namespace Tovrane::test
