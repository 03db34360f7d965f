/*
 * Tests the defaults of the abstract item models, dragging and dropping of items, and searching.
 * Two small flat models and a tree model stand at the receiving end. Most drop tests write the
 * dragged records by hand, so that they can hold places no real drag would give, pass them to
 * dropMimeData and compare the whole model as text, with rows parted by spaces and a dot for a
 * cell that got nothing. A failed drop must leave that text as it was.
 */
#include "support/bytes.h"
#include "support/messages.h"
#include "support/mutation.h"
#include "support/strings.h"
#include "tree_model.h"

#include <tovrane/io/data_stream.h>
#include <tovrane/io/debug.h>
#include <tovrane/io/mime_data.h>
#include <tovrane/models/flat_models.h>
#include <tovrane/models/private/abstract_item_model_private.h>
#include <tovrane/object/meta_members.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>

using namespace Tovrane;
using namespace Tovrane::test;

namespace {

constexpr const char *format = "application/x-yabstractitemmodeldatalist";

/// A flat model with one text for each row, and one letter for each column.
template <typename Base>
struct Letters : Base {
    explicit Letters(const YStringList &texts) : rows(texts) {}

    int rowCount(const YModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : rows.size();
    }
    YVariant data(const YModelIndex &item, int) const override
    {
        // Ignores the role, so each role reads the same letter. The index must lie inside the
        // model, since nothing is checked here.
        return rows[item.row()].at(item.column());
    }
    bool setData(const YModelIndex &item, const YVariant &value, int) override
    {
        // Puts the whole text in place of one letter; a text of any other length would change the
        // width of the row.
        rows[item.row()].replace(item.column(), 1, value.toString());
        return true;
    }
    bool insertRows(int row, int count, const YModelIndex &) override
    {
        // New rows are dots as wide as the first row, so there must be a row already. Cells that a
        // drop does not fill stay visible as dots.
        while (count-- > 0)
            rows.insert(row, YString(rows.first().size(), '.'));
        return true;
    }

    YStringList rows;
};

using List = Letters<YAbstractListModel>;

struct Table : Letters<YAbstractTableModel> {
    using Letters::Letters;
    // The first row sets the width for all, so the texts must be equally long and there must be at
    // least one.
    int columnCount(const YModelIndex &) const override { return rows.first().size(); }
};

struct Dragged {
    int row;
    int column;
    const char *text;
};

YByteArray encoded(const std::vector<Dragged> &items)
{
    YByteArray bytes;
    YDataStream stream(&bytes, YIODevice::WriteOnly);
    // Writes no count and no end mark: the records simply follow each other, and a reader has to
    // go on to the end of the bytes.
    for (const auto &[row, column, text] : items)
        stream << row << column << YMap<int, YVariant>{{Yx::DisplayRole, text}};
    return bytes;
}

// The default place, row and column -1 without a parent, is a drop on free space, which adds rows
// at the end. With a valid parent the same -1 means a drop onto that item.
bool drop(YAbstractItemModel &model, const YByteArray &bytes, int row = -1, int column = -1,
          const YModelIndex &parent = {}, Yx::DropAction action = Yx::CopyAction)
{
    YMimeData data;
    data.setData(format, bytes);
    return model.dropMimeData(&data, action, row, column, parent);
}

} // namespace

TEST(Model, HasDefaults)
{
    TreeModel model({"a"}), other({"a"});
    EXPECT_EQ(model.headerData(3, Yx::Vertical).toInt(), 4);
    EXPECT_EQ(model.index(0, 0).flags(), 33);
    // An index that belongs to another model gets no flags, even though the same row and column
    // exist here.
    EXPECT_EQ(model.flags(other.index(0, 0)), 0);
    EXPECT_EQ(model.supportedDragActions(), Yx::CopyAction);
    // An empty set of actions is kept as a choice of its own and does not bring back the default,
    // CopyAction.
    model.setSupportedDragActions({});
    EXPECT_EQ(model.supportedDragActions(), 0);

    const YMetaObject &meta = YAbstractItemModel::staticMetaObject;
    // Both positions count from the first method of the class itself, so moving or adding a signal
    // or slot ahead of these breaks the test.
    EXPECT_EQ(meta.indexOfSignal("headerDataChanged(Yx::Orientation,int,int)"),
              meta.methodOffset() + 1);
    EXPECT_EQ(meta.indexOfSlot("submit()"), meta.methodOffset() + 14);
}

TEST(Model, SetsRolesUpToTheFirstRefusalAndReadsTheStandardOnes)
{
    TreeModel model({"a"});
    const YModelIndex item = model.index(0, 0);
    // Roles are set in ascending order up to the refused one: 2 stays set, 20 is never reached,
    // and nothing is rolled back.
    EXPECT_FALSE(model.setItemData(item, {{2, 1}, {TreeModel::readOnlyRole, 1}, {20, 1}}));
    EXPECT_TRUE(model.setItemData(item, {{31, 1}, {32, 1}}));
    // Role 32 was accepted as well but is missing here, because itemData reads the roles only up
    // to 31.
    EXPECT_EQ(model.itemData(item).keys(), (YList<int>{0, 2, 31}));
}

TEST(Model, FlatAndEmptyOnesHaveNoDeeperItems)
{
    const Table table({"ab", "cd"});
    const List list({"a"});
    EXPECT_TRUE(table.index(1, 1).isValid() && table.hasChildren() && list.hasChildren());
    EXPECT_FALSE(table.index(2, 0).isValid() || table.index(0, 2).isValid());
    EXPECT_FALSE(list.index(0, 1).isValid() || list.index(0).child(0, 0).isValid());
    EXPECT_FALSE(table.hasChildren(list.index(0)) || list.hasChildren(list.index(0)));

    const YAbstractItemModel *empty = YAbstractItemModelPrivate::staticEmptyModel();
    EXPECT_EQ(empty, YAbstractItemModelPrivate::staticEmptyModel());
    EXPECT_FALSE(empty->hasChildren() || empty->index(0, 0).isValid());

    YString text;
    // Table has no meta object of its own, so the name printed is that of its base. The address
    // differs from run to run, hence the check of the start alone.
    YDebug(&text) << YPersistentModelIndex(table.index(1, 0));
    EXPECT_TRUE(text.startsWith("YModelIndex(1,0,0x0,YAbstractTableModel(0x"))
        << testing::PrintToString(text);
}

TEST(Drag, EncodesTheRolesInDescendingOrder)
{
    TreeModel model({"ab", "cd"});
    model.setData(model.index(1, 0), 7, 3);
    const std::unique_ptr<YMimeData> data(model.mimeData({model.index(1, 0)}));
    EXPECT_EQ(data->data(format),
              YByteArray::fromHex("00000001 00000000 00000002  00000003 00000002 00 00000007"
                                  "00000000 0000000a 00 00000002 0063"));
    // Without items there is no data object at all, so callers must be ready for null.
    EXPECT_EQ(model.mimeData({}), nullptr);
}

TEST(Drag, RandomItemsArriveWithTheirRolesAndPlaces)
{
    // The fixed seed gives the same numbers in each run, so a failing round can be repeated.
    std::mt19937 random(24);
    for (int round = 0; round < 50; ++round) {
        const int rows = 1 + int(random() % 6);
        const int columns = 1 + int(random() % 5);
        TreeModel source;
        source.insertColumns(0, columns);
        source.insertRows(0, rows);
        YModelIndexList dragged;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const YModelIndex item = source.index(row, column);
                source.setData(item, YString::number(uint(random()), 36), Yx::DisplayRole);
                // The second role is one of 3 to 8, so the items differ in which roles they carry,
                // not just in the values.
                source.setData(item, double(random()) / 7, 3 + int(random() % 6));
                if (random() % 2)
                    dragged << item;
            }
        }
        // An empty list would give a null data object, and there would be nothing to drop.
        if (dragged.isEmpty())
            dragged << source.index(0, 0);
        std::shuffle(dragged.begin(), dragged.end(), random);

        TreeModel target;
        const std::unique_ptr<YMimeData> data(source.mimeData(dragged));
        ASSERT_TRUE(target.dropMimeData(data.get(), Yx::MoveAction, -1, -1, {}));

        // The rows close up, and the leftmost column of an item comes first.
        std::set<int> sourceRows;
        int left = columns;
        for (const YModelIndex &item : dragged) {
            sourceRows.insert(item.row());
            left = std::min(left, item.column());
        }
        EXPECT_EQ(target.rowCount(), int(sourceRows.size()));
        for (const YModelIndex &item : dragged) {
            // The new row is the rank of the old one among the dragged rows. With items from rows
            // 1 and 4 and leftmost column 2, the item at (4, 3) arrives at (1, 1).
            const int row = int(std::distance(sourceRows.begin(), sourceRows.find(item.row())));
            EXPECT_EQ(target.itemData(target.index(row, item.column() - left)),
                      source.itemData(item));
        }
    }
}

TEST(Drop, InsertsRows)
{
    // The first case closes the gap between rows 0 and 3. In the second, row 10 means the end, and
    // source column 5 lands in column 1. In the third, y finds its cell taken by x and gets an
    // extra row after the others. In the fourth, y lies beyond the last column and goes into that
    // column of an extra row, while z, with its negative place, is left out.
    const struct {
        std::vector<Dragged> items;
        int row;
        int column;
        const char *result;
    } cases[] = {
        {{{0, 0, "x"}, {0, 1, "y"}, {3, 1, "z"}}, 1, -1, "ab xy .z cd"},
        {{{INT_MAX, 5, "x"}, {0, 5, "y"}}, 10, 1, "ab cd .y .x"},
        {{{4, 0, "x"}, {4, 0, "y"}, {5, 0, "z"}}, 0, 0, "x. z. y. ab cd"},
        {{{0, 0, "x"}, {0, 7, "y"}, {-1, -1, "z"}}, -1, -1, "ab cd x. .y"},
    };
    for (const auto &[items, row, column, result] : cases) {
        TreeModel model({"ab", "cd"});
        EXPECT_TRUE(drop(model, encoded(items), row, column));
        EXPECT_EQ(contents(model), result);
    }

    // A model without columns grows to the width of the data, here two. Source columns 2 and 3
    // become 0 and 1 in both models.
    TreeModel empty;
    Table table({"ab"});
    const YByteArray bytes = encoded({{2, 2, "x"}, {2, 3, "y"}});
    EXPECT_TRUE(drop(empty, bytes) && drop(table, bytes));
    EXPECT_EQ(contents(empty), "xy");
    EXPECT_EQ(contents(table), "ab xy");
}

TEST(Drop, OntoAnItemOverwritesInAFlatModel)
{
    // Here gaps between rows are kept and no rows are added. On the table x lands at (2, 1) and
    // the rest falls outside. On the list x lands in row 1 and z, two rows further down, in row 3;
    // y and the last record fall outside.
    const YByteArray bytes = encoded({{4, 0, "x"}, {4, 1, "y"}, {6, 0, "z"}, {INT_MAX, 0, "!"}});
    Table table({"ab", "cd", "ef"});
    EXPECT_TRUE(drop(table, bytes, -1, -1, table.index(2, 1)));
    EXPECT_EQ(contents(table), "ab cd ex");
    List list({"a", "b", "c", "d"});
    EXPECT_TRUE(drop(list, bytes, -1, -1, list.index(1), Yx::MoveAction));
    EXPECT_EQ(contents(list), "a x c z");
}

TEST(Drop, ChangesNothingWhenItFails)
{
    TreeModel model({"ab"}), empty;
    Table table({"ab"});
    const YByteArray good = encoded({{0, 0, "x"}, {0, 1, "y"}});
    // In turn: no bytes, a record cut short, a stray byte after the last record, a negative row
    // with nothing else to insert, and columns 0 to INT_MAX, a span too wide to count in an int.
    for (const YByteArray &bytes :
         {YByteArray(), good.left(good.size() - 1), good + "?", encoded({{-1, 0, "x"}}),
          encoded({{0, 0, "x"}, {0, INT_MAX, "y"}})}) {
        EXPECT_FALSE(drop(model, bytes) || drop(empty, bytes));
        // The cut and the overlong data begin with a sound record, so the data must be read to its
        // end before the first cell is written.
        EXPECT_FALSE(drop(table, bytes, -1, -1, table.index(0, 0)));
    }
    const YMimeData otherFormat;
    EXPECT_FALSE(model.dropMimeData(&otherFormat, Yx::CopyAction, 0, 0, {}));
    EXPECT_FALSE(drop(model, good, 0, 0, {}, Yx::NoDropAction));
    // Now the data is good, but the model refuses to insert rows, and the drop has to pass that
    // on.
    model.takesRows = false;
    EXPECT_FALSE(drop(model, good, 0, 0));
    EXPECT_EQ(contents(model) + contents(table), "abab");
    EXPECT_EQ(empty.columnCount(), 0);
}

TEST(Drop, ThatReachesNoCellInsertsNothingAndFails)
{
    const YByteArray twoRows = encoded({{0, 0, "x"}, {1, 1, "y"}});
    TreeModel tree({"ab", "cd"}), empty;
    Table table({"ab", "cd", "ef"});
    List list({"a", "b", "c", "d"});
    for (const int column : {2, 5, INT_MAX}) {
        EXPECT_FALSE(drop(tree, twoRows, 0, column) || drop(tree, twoRows, -1, column));
        // The list has one column where the table has two, so its first column outside is 1
        // instead of 2.
        EXPECT_FALSE(drop(table, twoRows, 1, column) || drop(list, twoRows, 1, column - 1));
        EXPECT_FALSE(drop(empty, twoRows, 0, column));
    }
    // Onto an item: the records lie right of and below the last row and column.
    const YByteArray outside = encoded({{0, 1, "x"}, {1, 0, "y"}});
    // The item is the last cell, (2, 1), so x would go to (2, 2) and y to (3, 1), both outside.
    EXPECT_FALSE(drop(table, outside, -1, -1, table.index(2, 1)));
    EXPECT_FALSE(drop(list, outside, -1, -1, list.index(3)));
    EXPECT_EQ(contents(tree) + contents(table) + contents(list) + contents(empty),
              "ab cdab cd efa b c d");
    EXPECT_EQ(empty.columnCount(), 0);

    // One record within reach is enough. x lands at (0, 1); y would need column 2, so it moves to
    // the last column of an extra row, and the row meant for it stays empty.
    EXPECT_TRUE(drop(tree, twoRows, 0, 1));
    EXPECT_EQ(contents(tree), ".x .. .y ab cd");
}

TEST(Drop, SurvivesDamagedData)
{
    const YByteArray sample = encoded({{0, 0, "x"}, {0, 1, "y"}, {3, 1, "z"}});
    MessageCatcher catcher;
    forEachMutation({sample.begin(), sample.end()}, 1000, [](std::string_view damaged) {
        TreeModel model({"ab"});
        // Damaged bytes may still form valid records, so a successful drop is allowed any result.
        // Only a refused one must leave the model alone.
        if (!drop(model, bytesOf(damaged))) {
            EXPECT_EQ(contents(model), "ab");
        }
    });
    catcher.take();
}

TEST(Match, ComparesInEachWay)
{
    // The dashes fill the display role while the values go into role 1, so a search that looked at
    // the wrong role would find nothing.
    TreeModel model({"-", "-", "-", "-"});
    int row = 0;
    for (const YVariant &value : YVariantList{"abc", "ABCD", "cab", 12})
        model.setData(model.index(row++, 0), value, 1);

    // Texts compare without regard to case unless a flag asks for it. 12.0 finds the integer 12 by
    // value, whereas 2 finds it through its text. The wildcard has to cover the whole text: "a*"
    // does not find "cab".
    const struct {
        YVariant value;
        Yx::MatchFlags flags;
        YList<int> rows;
    } cases[] = {
        {"abc", Yx::MatchEqualValue, {0}},
        {12.0, Yx::MatchEqualValue, {3}},
        {"bc", Yx::MatchContains, {0, 1}},
        {"bc", Yx::MatchContains | Yx::MatchCaseSensitive, {0}},
        {2, YFlag(7), {3}},
        {"AB", Yx::MatchStartsWith, {0, 1}},
        {"AB", Yx::MatchEndsWith, {2}},
        {"a.c", Yx::MatchRegularExpression, {0}},
        {"a*", Yx::MatchWildcard, {0, 1}},
        {"abcd", Yx::MatchFixedString, {1}},
    };
    for (const auto &[value, flags, rows] : cases) {
        YList<int> found;
        for (const YModelIndex &hit :
             model.match(model.index(0, 0), 1, value, TreeModel::AllHits, flags))
            found << hit.row();
        // Comparing lists also checks that hits come in row order and without repeats.
        EXPECT_EQ(found, rows) << "flags " << flags;
    }
}

TEST(Match, WrapsDescendsAndStopsAtTheHits)
{
    TreeModel model({"a", "b", "c"});
    model.append({"x", "y"}, model.index(1, 0));
    const auto search = [&](int hits, Yx::MatchFlags flags) {
        YString letters;
        for (const YModelIndex &hit :
             model.match(model.index(1, 0), Yx::DisplayRole, "?", hits, flags | Yx::MatchWildcard))
            letters += hit.data().toString();
        return letters;
    };
    // The search starts at b itself. Plain, it runs on to c; with both flags the children x and y
    // follow b before c, and a comes last, after the wrap.
    EXPECT_EQ(search(TreeModel::AllHits, {}), "bc");
    EXPECT_EQ(search(TreeModel::AllHits, Yx::MatchWrapAround | Yx::MatchRecursive), "bxyca");
    // The limit counts hits at all depths together, so the child x uses up the second one.
    EXPECT_EQ(search(2, Yx::MatchWrapAround | Yx::MatchRecursive), "bx");
}
