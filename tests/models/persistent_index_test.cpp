#include "support/events.h"
#include "support/messages.h"
#include "tree_model.h"

#include <map>
#include <random>

using namespace Tovrane;
using namespace Tovrane::test;

namespace {

void collectItems(const TreeModel &model, const YModelIndex &parent, YModelIndexList &items)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const YModelIndex item = model.index(row, column, parent);
            items.append(item);
            collectItems(model, item, items);
        }
    }
}

/// Inserts or removes one or two rows or columns somewhere.
void changeAtRandom(TreeModel &model, const YModelIndexList &items, std::mt19937 &random)
{
    const YModelIndex parent =
        random() % 4 ? items.value(random() % (items.size() + 1)) : YModelIndex();
    if (model.columnCount(parent) == 0)
        model.insertColumn(0, parent);
    const bool isRows = random() % 3;
    const int size = isRows ? model.rowCount(parent) : model.columnCount(parent);
    const int count = 1 + random() % 2;
    if (size >= count && random() % 60 < uint(items.size())) {
        const int first = random() % (size - count + 1);
        isRows ? model.removeRows(first, count, parent) : model.removeColumns(first, count, parent);
    } else {
        const int first = random() % (size + 1);
        isRows ? model.insertRows(first, count, parent) : model.insertColumns(first, count, parent);
    }
}

} // namespace

TEST(PersistentIndex, NamesItsItemOrIsInvalidAfterAnyChange)
{
    TreeModel model;
    std::map<int, YPersistentModelIndex> handles;
    YModelIndexList items;
    std::mt19937 random;
    int lastNumber = 0;
    for (int round = 0; round < 500; ++round) {
        changeAtRandom(model, items, random);
        items.clear();
        collectItems(model, {}, items);

        std::map<int, YPersistentModelIndex> living;
        for (const YModelIndex &item : items) {
            if (!item.data().isValid()) {
                model.setData(item, ++lastNumber, Yx::DisplayRole);
                handles[lastNumber] = item;
            }
            const auto kept = living.insert(handles.extract(item.data().toInt())).position;
            ASSERT_TRUE(kept->second == item) << "round " << round;
        }
        for (const auto &[number, removed] : handles)
            ASSERT_TRUE(removed == YModelIndex()) << "round " << round;
        handles = std::move(living);
        ASSERT_EQ(model.persistentIndexList().size(), items.size());
    }
    EXPECT_GT(lastNumber, 300);
}

TEST(PersistentIndex, SharesOneRecordAndCompares)
{
    TreeModel model({"a", "b"});
    YPersistentModelIndex first = model.index(0, 0);
    first = static_cast<const YModelIndex &>(first);
    const YPersistentModelIndex again = model.index(0, 0), second = model.index(1, 0), none;
    EXPECT_EQ(model.persistentIndexList().size(), 2);
    EXPECT_TRUE(first == again && first != second && none == YModelIndex());
    EXPECT_TRUE(none < first && first < second && !(second < first) && !(none < none));
    EXPECT_EQ(first.sibling(1, 0).data().toString(), "b");
    EXPECT_TRUE(none.row() == -1 && !none.data().isValid() && !none.child(0, 0).isValid());
}

TEST(PersistentIndex, FollowsExplicitMoves)
{
    TreeModel model({"a", "b"});
    const YModelIndex a = model.index(0, 0), b = model.index(1, 0);
    YPersistentModelIndex first = a, second = b;
    model.changePersistentIndexList({a, b}, {b, a});
    EXPECT_TRUE(first == b && second == a);

    // Of two records in one place, the older is found, and each leaves the table by itself.
    model.changePersistentIndex(b, a);
    const YPersistentModelIndex third = a;
    first = YModelIndex();
    EXPECT_EQ(model.persistentIndexList().size(), 1);
    model.changePersistentIndex(a, {});
    EXPECT_FALSE(second.isValid() || third.isValid());
}

TEST(PersistentIndex, MayGoInTheMiddleOfAChange)
{
    TreeModel model({"a", "b", "c", "d"});
    YPersistentModelIndex released = model.index(1, 0), removed = model.index(3, 0);
    const YPersistentModelIndex kept = model.index(2, 0);
    model.beginInsertRows({}, 0, 0);
    released = YModelIndex();
    model.removeRow(3);
    removed = YModelIndex();
    model.append({"e"}, {});
    model.endInsertRows();
    EXPECT_EQ(kept.row(), 3);

    model.beginRemoveRows({}, 3, 3);
    model.reset();
    model.endRemoveRows();
    model.endRemoveRows();
    EXPECT_FALSE(kept.isValid());
}

TEST(PersistentIndex, OutlivesItsModel)
{
    YPersistentModelIndex lost, attached;
    MessageCatcher catcher;
    TreeModel model({"a", "b"});
    attached = model.index(0, 0);
    lost = model.index(1, 0);

    // The model announces a row that it does not add.
    model.beginInsertRows({}, 1, 1);
    model.endInsertRows();
    EXPECT_FALSE(lost.isValid());
    const Messages messages = catcher.take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].starts_with("YAbstractItemModel::endInsertRows:  Invalid index ( 2 , 0 ) "
                                "in model YAbstractItemModel(0x"))
        << messages[0];
}

TEST(PersistentIndex, ChangesBetweenTheTwoSignals)
{
    TreeModel model({"ab", "cd"});
    const YPersistentModelIndex item = model.index(1, 1);
    YStringList places;
    Slot log([&] { places << YString::number(item.row()) + YString::number(item.column()); });
    for (const char *signal :
         {SIGNAL(rowsAboutToBeInserted(YModelIndex, int, int)),
                 SIGNAL(rowsInserted(YModelIndex, int, int)),
                        SIGNAL(columnsAboutToBeRemoved(YModelIndex, int, int)),
                               SIGNAL(columnsRemoved(YModelIndex, int, int)),
                                      SIGNAL(modelAboutToBeReset()), SIGNAL(modelReset())})
        log.listenTo(&model, signal);
    model.insertRows(0, 2);
    model.removeColumn(0);
    model.reset();
    EXPECT_EQ(places.join(" "), "11 31 31 30 30 -1-1");
}
