#pragma once

#include <tovrane/core/size.h>
#include <tovrane/models/model_index.h>
#include <tovrane/object/object.h>

namespace Tovrane {

class YAbstractItemModelPrivate;
class YMimeData;

/// The base of all item models: a tree of tables whose items hold one variant for each role.
///
/// A subclass supplies the five pure functions, and overrides the others to be edited. It brackets
/// each change of its structure with the matching begin and end functions, which tell the views and
/// keep the persistent indexes on their items. Brackets may nest. A model and its indexes are used
/// from one thread.
class Y_CORE_EXPORT YAbstractItemModel : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YAbstractItemModelPrivate)

public:
    /// The number of hits that makes match() return all.
    static constexpr int AllHits = -1;

    explicit YAbstractItemModel(YObject *parent = nullptr);
    /// Makes all persistent indexes invalid.
    ~YAbstractItemModel() override;

    /// Return the item at a position under `parent`, and the parent of an item.
    virtual YModelIndex index(int row, int column, const YModelIndex &parent = {}) const = 0;
    virtual YModelIndex parent(const YModelIndex &child) const = 0;
    using YObject::parent;
    /// Returns the item at a position under the parent of `item`.
    YModelIndex sibling(int row, int column, const YModelIndex &item) const;

    /// The size of the table under `parent`, whether it has any item, and whether it has this one.
    virtual int rowCount(const YModelIndex &parent = {}) const = 0;
    virtual int columnCount(const YModelIndex &parent = {}) const = 0;
    virtual bool hasChildren(const YModelIndex &parent = {}) const;
    bool hasIndex(int row, int column, const YModelIndex &parent = {}) const;

    /// An item's value for a role. By default, setting it fails.
    virtual YVariant data(const YModelIndex &index, int role = Yx::DisplayRole) const = 0;
    virtual bool setData(const YModelIndex &index, const YVariant &value,
                         int role = Yx::DisplayRole);

    /// The heading of a row or column. By default it shows the number from 1, and setting it fails.
    virtual YVariant headerData(int section, Yx::Orientation orientation,
                                int role = Yx::DisplayRole) const;
    virtual bool setHeaderData(int section, Yx::Orientation orientation, const YVariant &value,
                               int role = Yx::DisplayRole);

    /// Returns an item's valid values for the roles up to Yx::LastStandardRole.
    virtual YMap<int, YVariant> itemData(const YModelIndex &index) const;
    /// Sets the values by ascending role, and returns false at the first that is refused.
    virtual bool setItemData(const YModelIndex &index, const YMap<int, YVariant> &roles);

    /// The formats in which items are dragged; the functions below use the first.
    virtual YStringList mimeTypes() const;
    /// Returns the encoded items in a new object that the caller owns; null for no item or format.
    virtual YMimeData *mimeData(const YModelIndexList &indexes) const;
    /// Inserts copied or moved items with decodeData(). A `row` beyond the last appends.
    virtual bool dropMimeData(const YMimeData *data, Yx::DropAction action, int row, int column,
                              const YModelIndex &parent);
    /// What a drop on the model may do; by default, copy.
    virtual Yx::DropActions supportedDropActions() const;
    /// What a drag from the model may do; until it is set, the same.
    Yx::DropActions supportedDragActions() const;
    void setSupportedDragActions(Yx::DropActions actions);

    /// Insert or remove `count` rows or columns at a position. By default they fail.
    virtual bool insertRows(int row, int count, const YModelIndex &parent = {});
    virtual bool insertColumns(int column, int count, const YModelIndex &parent = {});
    virtual bool removeRows(int row, int count, const YModelIndex &parent = {});
    virtual bool removeColumns(int column, int count, const YModelIndex &parent = {});
    /// Do the same for one row or column.
    bool insertRow(int row, const YModelIndex &parent = {});
    bool insertColumn(int column, const YModelIndex &parent = {});
    bool removeRow(int row, const YModelIndex &parent = {});
    bool removeColumn(int column, const YModelIndex &parent = {});

    /// Load further items under `parent`, and tell whether there are any. By default there are
    /// none.
    virtual void fetchMore(const YModelIndex &parent);
    virtual bool canFetchMore(const YModelIndex &parent) const;

    /// What can be done with an item. By default the model's own are selectable and enabled.
    virtual Yx::ItemFlags flags(const YModelIndex &index) const;
    /// Sorts the rows by a column. By default it does nothing.
    virtual void sort(int column, Yx::SortOrder order = Yx::AscendingOrder);
    /// The item to edit in place of `index`; by default itself.
    virtual YModelIndex buddy(const YModelIndex &index) const;

    /// Returns up to `hits` items whose data for `role` matches `value`, searching down the column
    /// from `start`. In a recursive search, an item's descendants come right after it.
    virtual YModelIndexList match(const YModelIndex &start, int role, const YVariant &value,
                                  int hits = 1, Yx::MatchFlags flags = {}) const;

    /// The number of columns and rows that an item covers; by default one each.
    virtual YSize span(const YModelIndex &index) const;

    /// Store or discard pending edits. By default there are none, and submit() succeeds.
    Y_SLOT virtual bool submit();
    Y_SLOT virtual void revert();

protected:
    YAbstractItemModel(YAbstractItemModelPrivate &privatePart, YObject *parent);

    /// Emitted by the subclass. Between the two layout signals, it moves the persistent indexes.
    Y_SIGNAL void dataChanged(const YModelIndex &topLeft, const YModelIndex &bottomRight);
    Y_SIGNAL void headerDataChanged(Yx::Orientation orientation, int first, int last);
    Y_SIGNAL void layoutChanged();
    Y_SIGNAL void layoutAboutToBeChanged();

    /// Make an index of this model, with a word of the model's choice.
    YModelIndex createIndex(int row, int column, void *pointer = nullptr) const
    {
        return {row, column, reinterpret_cast<std::uintptr_t>(pointer), this};
    }
    YModelIndex createIndex(int row, int column, int id) const
    {
        return {row, column, std::uintptr_t(id), this};
    }
    YModelIndex createIndex(int row, int column, yuint32 id) const
    {
        return createIndex(row, column, int(id));
    }

    /// Bracket the insertion or removal of the rows or columns `first` to `last` under `parent`. An
    /// end without a beginning does nothing.
    void beginInsertRows(const YModelIndex &parent, int first, int last);
    void endInsertRows();
    void beginRemoveRows(const YModelIndex &parent, int first, int last);
    void endRemoveRows();
    void beginInsertColumns(const YModelIndex &parent, int first, int last);
    void endInsertColumns();
    void beginRemoveColumns(const YModelIndex &parent, int first, int last);
    void endRemoveColumns();

    /// Announces that everything has changed, and makes all persistent indexes invalid.
    void reset();

    /// Move the persistent indexes at `from` to `to`. Those of a list move at once, so that they
    /// can change places; `to` must be as long as `from`.
    void changePersistentIndex(const YModelIndex &from, const YModelIndex &to);
    void changePersistentIndexList(const YModelIndexList &from, const YModelIndexList &to);
    /// The places that persistent indexes point at, in no particular order.
    YModelIndexList persistentIndexList() const;

    /// Writes the row, the column and the itemData() of each item.
    void encodeData(const YModelIndexList &indexes, YDataStream &stream) const;
    /// Inserts rows at `row` (negative: at the end) and fills them, from `column` on, with the
    /// items that encodeData() wrote. Gaps between their rows close; an item whose cell is taken or
    /// lies beyond the last column gets a further row. Returns false, without setting any data,
    /// when the stream is empty or corrupt, `column` lies beyond the last column, or the model
    /// refuses to make room.
    bool decodeData(int row, int column, const YModelIndex &parent, YDataStream &stream);

private:
    /// Emitted by the begin and end functions and by reset().
    Y_SIGNAL void rowsAboutToBeInserted(const YModelIndex &parent, int first, int last);
    Y_SIGNAL void rowsInserted(const YModelIndex &parent, int first, int last);
    Y_SIGNAL void rowsAboutToBeRemoved(const YModelIndex &parent, int first, int last);
    Y_SIGNAL void rowsRemoved(const YModelIndex &parent, int first, int last);
    Y_SIGNAL void columnsAboutToBeInserted(const YModelIndex &parent, int first, int last);
    Y_SIGNAL void columnsInserted(const YModelIndex &parent, int first, int last);
    Y_SIGNAL void columnsAboutToBeRemoved(const YModelIndex &parent, int first, int last);
    Y_SIGNAL void columnsRemoved(const YModelIndex &parent, int first, int last);
    Y_SIGNAL void modelAboutToBeReset();
    Y_SIGNAL void modelReset();
};

} // namespace Tovrane
