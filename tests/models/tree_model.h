#pragma once

#include <tovrane/models/abstract_item_model.h>

#include <memory>
#include <vector>

namespace Tovrane::test {

/// An editable tree in which every item has a table of children. New items hold no data.
class TreeModel : public YAbstractItemModel {
public:
    using YAbstractItemModel::beginInsertRows, YAbstractItemModel::endInsertRows;
    using YAbstractItemModel::beginRemoveRows, YAbstractItemModel::endRemoveRows;
    using YAbstractItemModel::changePersistentIndex, YAbstractItemModel::changePersistentIndexList;
    using YAbstractItemModel::persistentIndexList, YAbstractItemModel::reset;

    /// Takes one text for each row, with one letter for each column.
    explicit TreeModel(const YStringList &rows = {}) { append(rows, {}); }

    void append(const YStringList &rows, const YModelIndex &parent)
    {
        for (const YString &letters : rows) {
            if (columnCount(parent) == 0)
                insertColumns(0, letters.size(), parent);
            const int row = rowCount(parent);
            insertRow(row, parent);
            for (int column = 0; column < letters.size(); ++column)
                setData(index(row, column, parent), letters.mid(column, 1), Yx::DisplayRole);
        }
    }

    YModelIndex index(int row, int column, const YModelIndex &parent = {}) const override
    {
        return hasIndex(row, column, parent)
                   ? createIndex(row, column, node(parent).cell(row, column))
                   : YModelIndex();
    }

    YModelIndex parent(const YModelIndex &child) const override
    {
        Node *const above = node(child).parent;
        const Node *const table = above ? above->parent : nullptr;
        for (int row = 0; table && row < std::ssize(table->rows); ++row) {
            for (int column = 0; column < table->columns; ++column) {
                if (table->cell(row, column) == above)
                    return createIndex(row, column, above);
            }
        }
        return {};
    }

    int rowCount(const YModelIndex &parent = {}) const override { return node(parent).rows.size(); }
    int columnCount(const YModelIndex &parent = {}) const override { return node(parent).columns; }

    YVariant data(const YModelIndex &item, int role) const override
    {
        return node(item).roles.value(role);
    }

    bool setData(const YModelIndex &item, const YVariant &value, int role) override
    {
        if (role == readOnlyRole)
            return false;
        node(item).roles.insert(role, value);
        return true;
    }

    bool insertRows(int first, int count, const YModelIndex &parent = {}) override
    {
        if (!takesRows)
            return false;
        Node &table = node(parent);
        beginInsertRows(parent, first, first + count - 1);
        while (count-- > 0)
            table.addCells(*table.rows.emplace(table.rows.begin() + first), 0, table.columns);
        endInsertRows();
        return true;
    }

    bool insertColumns(int first, int count, const YModelIndex &parent = {}) override
    {
        Node &table = node(parent);
        beginInsertColumns(parent, first, first + count - 1);
        for (Row &row : table.rows)
            table.addCells(row, first, count);
        table.columns += count;
        endInsertColumns();
        return true;
    }

    bool removeRows(int first, int count, const YModelIndex &parent = {}) override
    {
        auto &rows = node(parent).rows;
        beginRemoveRows(parent, first, first + count - 1);
        rows.erase(rows.begin() + first, rows.begin() + first + count);
        endRemoveRows();
        return true;
    }

    bool removeColumns(int first, int count, const YModelIndex &parent = {}) override
    {
        Node &table = node(parent);
        beginRemoveColumns(parent, first, first + count - 1);
        for (Row &row : table.rows)
            row.erase(row.begin() + first, row.begin() + first + count);
        table.columns -= count;
        endRemoveColumns();
        return true;
    }

    static constexpr int readOnlyRole = 9;
    bool takesRows = true;

private:
    struct Node;
    using Row = std::vector<std::unique_ptr<Node>>;

    struct Node {
        Node *cell(int row, int column) const { return rows[row][column].get(); }
        void addCells(Row &row, int first, int count)
        {
            while (count-- > 0)
                (*row.insert(row.begin() + first, std::make_unique<Node>()))->parent = this;
        }

        Node *parent = nullptr;
        YMap<int, YVariant> roles;
        std::vector<Row> rows;
        int columns = 0;
    };

    Node &node(const YModelIndex &item) const
    {
        return item.isValid() ? *static_cast<Node *>(item.internalPointer()) : *m_root;
    }

    const std::unique_ptr<Node> m_root = std::make_unique<Node>();
};

/// Returns the top-level table as "ab cd", with a dot for an item without text.
inline YString contents(const YAbstractItemModel &model)
{
    YString text;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            text += model.index(row, column).data().toString().leftJustified(1, '.');
        text += ' ';
    }
    return text.trimmed();
}

} // namespace Tovrane::test
