// How items are encoded for a drag, and where they go when they are dropped.

#include <tovrane/io/data_stream.h>
#include <tovrane/io/mime_data.h>
#include <tovrane/models/flat_models.h>
#include <tovrane/models/private/abstract_item_model_private.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Tovrane {
namespace {

constexpr int maxInt = std::numeric_limits<int>::max();

/// How many columns a drop may span beyond one for each item. A model without columns is given them
/// all, so a few bytes must not be able to ask for any number.
constexpr int maxColumnGaps = 1 << 16;

struct DraggedItem {
    int row;
    int column;
    YMap<int, YVariant> roles;
};

/// The rows and columns count from the topmost and the leftmost item.
using DraggedItems = std::vector<DraggedItem>;

/// Returns the number of columns from the leftmost to the rightmost of at least one item.
yint64 widthOf(const DraggedItems &items)
{
    return yint64(std::ranges::max_element(items, {}, &DraggedItem::column)->column) + 1;
}

/// Returns no item when the data is corrupt. The records of invalid indexes are skipped.
DraggedItems readItems(YDataStream &stream)
{
    DraggedItems items;
    int top = maxInt;
    int left = maxInt;
    while (!stream.atEnd()) {
        DraggedItem item{};
        stream >> item.row >> item.column >> item.roles;
        if (stream.status() != YDataStream::Ok)
            return {};
        if (item.row < 0 || item.column < 0)
            continue;
        top = std::min(top, item.row);
        left = std::min(left, item.column);
        items.push_back(std::move(item));
    }
    for (DraggedItem &item : items) {
        item.row -= top;
        item.column -= left;
    }
    if (!items.empty() && widthOf(items) - std::ssize(items) > maxColumnGaps)
        return {};
    return items;
}

/// Numbers the rows of the items without gaps, and returns how many there are.
int closeRowGaps(DraggedItems &items)
{
    std::map<int, int> numbers;
    for (const DraggedItem &item : items)
        numbers[item.row];
    int rows = 0;
    for (auto &[row, number] : numbers)
        number = rows++;
    for (DraggedItem &item : items)
        item.row = numbers[item.row];
    return rows;
}

/// Gives each item a cell of its own within `width` columns, and returns the number of rows.
int arrange(DraggedItems &items, int width)
{
    int rows = closeRowGaps(items);
    std::set<std::pair<int, int>> taken;
    for (DraggedItem &item : items) {
        if (item.column < width && taken.emplace(item.row, item.column).second)
            continue;
        item.row = rows++;
        item.column = std::min(item.column, std::max(width - 1, 0));
    }
    return rows;
}

/// Sets the items' data in the block of cells that begins at `top` and `left`.
void fill(YAbstractItemModel &model, const DraggedItems &items, int top, int left,
          const YModelIndex &parent)
{
    // Setting data may move rows, as it does in a model that keeps itself sorted.
    std::vector<YPersistentModelIndex> targets;
    for (const DraggedItem &item : items)
        targets.emplace_back(model.index(top + item.row, left + item.column, parent));
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (targets[i].isValid())
            model.setItemData(targets[i], items[i].roles);
    }
}

/// Sets the data of those items that fall inside a flat model. Returns whether any item did.
bool overwrite(YAbstractItemModel &model, const DraggedItems &items, int top, int left)
{
    bool hasTarget = false;
    for (const DraggedItem &item : items) {
        if (item.row > maxInt - top || item.column > maxInt - left)
            continue;
        const int row = top + item.row;
        const int column = left + item.column;
        if (model.hasIndex(row, column)) {
            model.setItemData(model.index(row, column), item.roles);
            hasTarget = true;
        }
    }
    return hasTarget;
}

/// Returns the encoded items of a drop, if it is one that `model` takes.
std::optional<YByteArray> droppedBytes(const YAbstractItemModel &model, const YMimeData *data,
                                       Yx::DropAction action)
{
    if (!data || (action != Yx::CopyAction && action != Yx::MoveAction))
        return std::nullopt;
    const YStringList formats = model.mimeTypes();
    if (formats.isEmpty() || !data->hasFormat(formats.first()))
        return std::nullopt;
    return data->data(formats.first());
}

bool isDropOntoItem(int row, int column, const YModelIndex &parent)
{
    return parent.isValid() && row == -1 && column == -1;
}

} // namespace

Yx::DropActions YAbstractItemModel::supportedDropActions() const
{
    return Yx::CopyAction;
}

Yx::DropActions YAbstractItemModel::supportedDragActions() const
{
    const Yx::DropActions actions = d_func()->supportedDragActions;
    return actions == YAbstractItemModelPrivate::NoActionsSet ? supportedDropActions() : actions;
}

void YAbstractItemModel::setSupportedDragActions(Yx::DropActions actions)
{
    d_func()->supportedDragActions = actions;
}

YStringList YAbstractItemModel::mimeTypes() const
{
    return YStringList(YLatin1String("application/x-yabstractitemmodeldatalist"));
}

YMimeData *YAbstractItemModel::mimeData(const YModelIndexList &indexes) const
{
    const YStringList formats = mimeTypes();
    if (indexes.isEmpty() || formats.isEmpty())
        return nullptr;
    YByteArray bytes;
    YDataStream stream(&bytes, YIODevice::WriteOnly);
    encodeData(indexes, stream);
    YMimeData *const data = new YMimeData;
    data->setData(formats.first(), bytes);
    return data;
}

void YAbstractItemModel::encodeData(const YModelIndexList &indexes, YDataStream &stream) const
{
    for (const YModelIndex &item : indexes)
        stream << item.row() << item.column() << itemData(item);
}

bool YAbstractItemModel::decodeData(int row, int column, const YModelIndex &parent,
                                    YDataStream &stream)
{
    DraggedItems items = readItems(stream);
    const int left = std::max(column, 0);
    // Every item goes into a column from `left` on: with none there, the drop would set nothing.
    const int columns = columnCount(parent);
    if (items.empty() || left >= (columns == 0 ? widthOf(items) : columns))
        return false;
    if (columns == 0 && !insertColumns(0, int(widthOf(items)), parent))
        return false;

    const int top = row < 0 ? rowCount(parent) : row;
    const int width = columnCount(parent) - left;
    const int rows = arrange(items, width);
    if (width <= 0 || rows > maxInt - top || !insertRows(top, rows, parent))
        return false;
    fill(*this, items, top, left, parent);
    return true;
}

bool YAbstractItemModel::dropMimeData(const YMimeData *data, Yx::DropAction action, int row,
                                      int column, const YModelIndex &parent)
{
    const std::optional<YByteArray> bytes = droppedBytes(*this, data, action);
    if (!bytes)
        return false;
    YDataStream stream(*bytes);
    return decodeData(std::min(row, rowCount(parent)), column, parent, stream);
}

bool YAbstractTableModel::dropMimeData(const YMimeData *data, Yx::DropAction action, int row,
                                       int column, const YModelIndex &parent)
{
    const std::optional<YByteArray> bytes = droppedBytes(*this, data, action);
    if (!bytes)
        return false;
    YDataStream stream(*bytes);
    if (!isDropOntoItem(row, column, parent))
        return decodeData(row, column, parent, stream);
    return overwrite(*this, readItems(stream), parent.row(), parent.column());
}

bool YAbstractListModel::dropMimeData(const YMimeData *data, Yx::DropAction action, int row,
                                      int column, const YModelIndex &parent)
{
    const std::optional<YByteArray> bytes = droppedBytes(*this, data, action);
    if (!bytes)
        return false;
    YDataStream stream(*bytes);
    if (!isDropOntoItem(row, column, parent))
        return decodeData(row, column, parent, stream);
    DraggedItems items = readItems(stream);
    std::erase_if(items, [](const DraggedItem &item) { return item.column > 0; });
    return overwrite(*this, items, parent.row(), 0);
}

} // namespace Tovrane
