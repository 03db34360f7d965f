#pragma once

#include <tovrane/models/abstract_item_model.h>

namespace Tovrane {

/// The base of a model that is one table. A subclass supplies rowCount(), columnCount() and data().
class Y_CORE_EXPORT YAbstractTableModel : public YAbstractItemModel {
    Y_META_OBJECT

public:
    explicit YAbstractTableModel(YObject *parent = nullptr);

    YModelIndex index(int row, int column, const YModelIndex &parent = {}) const override;
    YModelIndex parent(const YModelIndex &child) const override;
    using YObject::parent;
    bool hasChildren(const YModelIndex &parent = {}) const override;

    /// A drop onto an item (`parent`, with `row` and `column` -1) overwrites the items from there
    /// to the right and down, as far as the table reaches, and returns false when none is there.
    /// Any other drop inserts rows.
    bool dropMimeData(const YMimeData *data, Yx::DropAction action, int row, int column,
                      const YModelIndex &parent) override;

protected:
    YAbstractTableModel(YAbstractItemModelPrivate &privatePart, YObject *parent);
};

/// The base of a model that is one column. A subclass supplies rowCount() and data().
class Y_CORE_EXPORT YAbstractListModel : public YAbstractItemModel {
    Y_META_OBJECT

public:
    explicit YAbstractListModel(YObject *parent = nullptr);

    YModelIndex index(int row, int column = 0, const YModelIndex &parent = {}) const override;
    YModelIndex parent(const YModelIndex &child) const override;
    using YObject::parent;
    int columnCount(const YModelIndex &parent = {}) const override;
    bool hasChildren(const YModelIndex &parent = {}) const override;

    /// A drop onto an item (`parent`, with `row` and `column` -1) overwrites the items from there
    /// down with the leftmost dragged column, and returns false when none is there. Any other drop
    /// inserts rows.
    bool dropMimeData(const YMimeData *data, Yx::DropAction action, int row, int column,
                      const YModelIndex &parent) override;

protected:
    YAbstractListModel(YAbstractItemModelPrivate &privatePart, YObject *parent);
};

} // namespace Tovrane
