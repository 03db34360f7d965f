// The table, list and empty models. Their drops are in drag_and_drop.cpp.

#include <tovrane/models/flat_models.h>

#include "windows/this_library.h"

#include <tovrane/models/private/abstract_item_model_private.h>

namespace Tovrane {
namespace {

class YEmptyItemModel : public YAbstractItemModel {
public:
    YModelIndex index(int, int, const YModelIndex &) const override { return {}; }
    YModelIndex parent(const YModelIndex &) const override { return {}; }
    int rowCount(const YModelIndex &) const override { return 0; }
    int columnCount(const YModelIndex &) const override { return 0; }
    YVariant data(const YModelIndex &, int) const override { return {}; }
};

} // namespace

YAbstractItemModel *YAbstractItemModelPrivate::staticEmptyModel()
{
    return windows::sharedStatic<YEmptyItemModel>();
}

YAbstractTableModel::YAbstractTableModel(YObject *parent) : YAbstractItemModel(parent) {}

YAbstractTableModel::YAbstractTableModel(YAbstractItemModelPrivate &privatePart, YObject *parent)
    : YAbstractItemModel(privatePart, parent)
{}

YModelIndex YAbstractTableModel::index(int row, int column, const YModelIndex &parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : YModelIndex();
}

YModelIndex YAbstractTableModel::parent(const YModelIndex &) const
{
    return {};
}

bool YAbstractTableModel::hasChildren(const YModelIndex &parent) const
{
    return (!parent.isValid() || parent.model() == this) && hasIndex(0, 0, parent);
}

YAbstractListModel::YAbstractListModel(YObject *parent) : YAbstractItemModel(parent) {}

YAbstractListModel::YAbstractListModel(YAbstractItemModelPrivate &privatePart, YObject *parent)
    : YAbstractItemModel(privatePart, parent)
{}

YModelIndex YAbstractListModel::index(int row, int column, const YModelIndex &parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : YModelIndex();
}

YModelIndex YAbstractListModel::parent(const YModelIndex &) const
{
    return {};
}

int YAbstractListModel::columnCount(const YModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

bool YAbstractListModel::hasChildren(const YModelIndex &parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

} // namespace Tovrane
