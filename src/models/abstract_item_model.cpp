// What a model does where its subclass overrides nothing.

#include <tovrane/models/private/abstract_item_model_private.h>

namespace Tovrane {

YAbstractItemModel::YAbstractItemModel(YObject *parent)
    : YAbstractItemModel(*new YAbstractItemModelPrivate, parent)
{}

YAbstractItemModel::YAbstractItemModel(YAbstractItemModelPrivate &privatePart, YObject *parent)
    : YObject(privatePart, parent)
{}

YAbstractItemModel::~YAbstractItemModel()
{
    d_func()->invalidatePersistentIndexes();
}

YModelIndex YAbstractItemModel::sibling(int row, int column, const YModelIndex &item) const
{
    return index(row, column, parent(item));
}

bool YAbstractItemModel::hasChildren(const YModelIndex &parent) const
{
    return hasIndex(0, 0, parent);
}

bool YAbstractItemModel::hasIndex(int row, int column, const YModelIndex &parent) const
{
    return row >= 0 && column >= 0 && row < rowCount(parent) && column < columnCount(parent);
}

bool YAbstractItemModel::setData(const YModelIndex &, const YVariant &, int)
{
    return false;
}

YVariant YAbstractItemModel::headerData(int section, Yx::Orientation, int role) const
{
    return role == Yx::DisplayRole ? YVariant(section + 1) : YVariant();
}

bool YAbstractItemModel::setHeaderData(int, Yx::Orientation, const YVariant &, int)
{
    return false;
}

YMap<int, YVariant> YAbstractItemModel::itemData(const YModelIndex &index) const
{
    YMap<int, YVariant> roles;
    for (int role = 0; role <= Yx::LastStandardRole; ++role) {
        if (const YVariant value = data(index, role); value.isValid())
            roles.insert(role, value);
    }
    return roles;
}

bool YAbstractItemModel::setItemData(const YModelIndex &index, const YMap<int, YVariant> &roles)
{
    for (auto entry = roles.begin(); entry != roles.end(); ++entry) {
        if (!setData(index, *entry, entry.key()))
            return false;
    }
    return true;
}

bool YAbstractItemModel::insertRows(int, int, const YModelIndex &)
{
    return false;
}

bool YAbstractItemModel::insertColumns(int, int, const YModelIndex &)
{
    return false;
}

bool YAbstractItemModel::removeRows(int, int, const YModelIndex &)
{
    return false;
}

bool YAbstractItemModel::removeColumns(int, int, const YModelIndex &)
{
    return false;
}

bool YAbstractItemModel::insertRow(int row, const YModelIndex &parent)
{
    return insertRows(row, 1, parent);
}

bool YAbstractItemModel::insertColumn(int column, const YModelIndex &parent)
{
    return insertColumns(column, 1, parent);
}

bool YAbstractItemModel::removeRow(int row, const YModelIndex &parent)
{
    return removeRows(row, 1, parent);
}

bool YAbstractItemModel::removeColumn(int column, const YModelIndex &parent)
{
    return removeColumns(column, 1, parent);
}

void YAbstractItemModel::fetchMore(const YModelIndex &) {}

bool YAbstractItemModel::canFetchMore(const YModelIndex &) const
{
    return false;
}

Yx::ItemFlags YAbstractItemModel::flags(const YModelIndex &index) const
{
    return d_func()->indexValid(index) ? Yx::SelectableItem | Yx::EnabledItem : Yx::ItemFlags();
}

void YAbstractItemModel::sort(int, Yx::SortOrder) {}

YModelIndex YAbstractItemModel::buddy(const YModelIndex &index) const
{
    return index;
}

YSize YAbstractItemModel::span(const YModelIndex &) const
{
    return {1, 1};
}

bool YAbstractItemModel::submit()
{
    return true;
}

void YAbstractItemModel::revert() {}

} // namespace Tovrane
