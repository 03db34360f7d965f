// How a model announces changes of its structure and keeps its persistent indexes on their items.

#include <tovrane/io/debug.h>
#include <tovrane/models/private/abstract_item_model_private.h>

#include <algorithm>

namespace Tovrane {
namespace {

using Private = YAbstractItemModelPrivate;
using Record = Private::Record;
using Records = Private::Records;

enum class Axis { Rows, Columns };

int position(const YModelIndex &index, Axis axis)
{
    return axis == Axis::Rows ? index.row() : index.column();
}

Records popOrNone(YStack<Records> &stack)
{
    return stack.isEmpty() ? Records() : stack.pop();
}

/// Takes this very record out of the table, where others may have the same key.
void takeFromTable(Private &d, const Record *record)
{
    auto &table = d.persistentIndexes;
    auto entry = table.find(record->index);
    while (entry != table.end() && *entry != record)
        ++entry;
    table.erase(entry);
}

/// Detaches a record that has left the table. dropDetachedFromPendingChanges() must follow.
void detach(Record *record)
{
    record->index = {};
    record->model = nullptr;
}

/// A detached record is freed without a word to the model, so no pending change may keep it.
void dropDetachedFromPendingChanges(Private &d)
{
    const auto isDetached = [](const Record *record) { return !record->model; };
    for (YStack<Records> *stack : {&d.movedStack, &d.invalidatedStack}) {
        for (Records &records : *stack)
            records.erase(std::remove_if(records.begin(), records.end(), isDetached),
                          records.end());
    }
}

/// Enters a record that has left the table under `index`, or detaches it when that is invalid.
void relocate(Private &d, Record *record, const YModelIndex &index)
{
    if (!index.isValid()) {
        detach(record);
        return;
    }
    record->index = index;
    d.insertPersistentAtEnd(index, record);
}

void prepareInsertion(Private &d, Axis axis, const YModelIndex &parent, int first)
{
    const YAbstractItemModel *const model = d.y_func();
    Records moved;
    if (first < (axis == Axis::Rows ? model->rowCount(parent) : model->columnCount(parent))) {
        for (Record *record : std::as_const(d.persistentIndexes)) {
            if (position(record->index, axis) >= first && record->index.parent() == parent)
                moved.append(record);
        }
    }
    d.movedStack.push(std::move(moved));
}

/// Returns the child of `parent` that is `item` or has it as a descendant, or the invalid index.
YModelIndex branchUnder(const YModelIndex &parent, YModelIndex item)
{
    while (item.isValid()) {
        const YModelIndex above = item.parent();
        if (above == parent)
            return item;
        item = above;
    }
    return {};
}

void prepareRemoval(Private &d, Axis axis, const YModelIndex &parent, int first, int last)
{
    Records moved;
    Records invalidated;
    for (Record *record : std::as_const(d.persistentIndexes)) {
        const YModelIndex branch = branchUnder(parent, record->index);
        if (!branch.isValid() || position(branch, axis) < first)
            continue;
        if (position(branch, axis) <= last)
            invalidated.append(record);
        else if (branch == record->index)
            moved.append(record);
    }
    d.movedStack.push(std::move(moved));
    d.invalidatedStack.push(std::move(invalidated));
}

void shiftMoved(Private &d, Axis axis, const YModelIndex &parent, int distance, const char *caller)
{
    const YAbstractItemModel *const model = d.y_func();
    for (Record *record : popOrNone(d.movedStack)) {
        const int row = record->index.row() + (axis == Axis::Rows ? distance : 0);
        const int column = record->index.column() + (axis == Axis::Columns ? distance : 0);
        takeFromTable(d, record);
        relocate(d, record, model->index(row, column, parent));
        if (!record->model) {
            yWarning().nospace() << "YAbstractItemModel::" << caller << ":  Invalid index ( " << row
                                 << " , " << column << " ) in model " << model;
        }
    }
    dropDetachedFromPendingChanges(d);
}

void detachInvalidated(Private &d)
{
    for (Record *record : popOrNone(d.invalidatedStack)) {
        takeFromTable(d, record);
        detach(record);
    }
    dropDetachedFromPendingChanges(d);
}

using Signal = void (YAbstractItemModel::*)(const YModelIndex &, int, int);
using Upkeep = void (Private::*)(const YModelIndex &, int, int);

/// The signal comes first, as its receivers may make further persistent indexes.
void beginChange(Private &d, const Private::PendingChange &change, Signal signal, Upkeep upkeep)
{
    d.pendingChanges.push(change);
    (d.y_func()->*signal)(change.parent, change.first, change.last);
    (d.*upkeep)(change.parent, change.first, change.last);
}

void endChange(Private &d, Upkeep upkeep, Signal signal)
{
    if (d.pendingChanges.isEmpty())
        return;
    const Private::PendingChange change = d.pendingChanges.pop();
    (d.*upkeep)(change.parent, change.first, change.last);
    (d.y_func()->*signal)(change.parent, change.first, change.last);
}

} // namespace

YAbstractItemModelPrivate::~YAbstractItemModelPrivate()
{
    // Receivers of destroyed() can make persistent indexes after the model's own destructor.
    invalidatePersistentIndexes();
}

void YAbstractItemModelPrivate::rowsAboutToBeInserted(const YModelIndex &parent, int first, int)
{
    prepareInsertion(*this, Axis::Rows, parent, first);
}

void YAbstractItemModelPrivate::columnsAboutToBeInserted(const YModelIndex &parent, int first, int)
{
    prepareInsertion(*this, Axis::Columns, parent, first);
}

void YAbstractItemModelPrivate::rowsAboutToBeRemoved(const YModelIndex &parent, int first, int last)
{
    prepareRemoval(*this, Axis::Rows, parent, first, last);
}

void YAbstractItemModelPrivate::columnsAboutToBeRemoved(const YModelIndex &parent, int first,
                                                        int last)
{
    prepareRemoval(*this, Axis::Columns, parent, first, last);
}

void YAbstractItemModelPrivate::rowsInserted(const YModelIndex &parent, int first, int last)
{
    shiftMoved(*this, Axis::Rows, parent, last - first + 1, "endInsertRows");
}

void YAbstractItemModelPrivate::columnsInserted(const YModelIndex &parent, int first, int last)
{
    shiftMoved(*this, Axis::Columns, parent, last - first + 1, "endInsertColumns");
}

void YAbstractItemModelPrivate::rowsRemoved(const YModelIndex &parent, int first, int last)
{
    shiftMoved(*this, Axis::Rows, parent, -(last - first + 1), "endRemoveRows");
    detachInvalidated(*this);
}

void YAbstractItemModelPrivate::columnsRemoved(const YModelIndex &parent, int first, int last)
{
    shiftMoved(*this, Axis::Columns, parent, -(last - first + 1), "endRemoveColumns");
    detachInvalidated(*this);
}

void YAbstractItemModelPrivate::insertPersistentAtEnd(const YModelIndex &key, Record *record)
{
    // The table puts a new entry before the others of its key.
    auto entry = persistentIndexes.insertMulti(key, record);
    for (auto next = std::next(entry); next != persistentIndexes.end() && next.key() == key; ++next)
        std::swap(*entry++, *next);
}

void YAbstractItemModelPrivate::removePersistentIndexData(Record *record)
{
    takeFromTable(*this, record);
    detach(record);
    dropDetachedFromPendingChanges(*this);
}

void YAbstractItemModelPrivate::invalidatePersistentIndex(const YModelIndex &index)
{
    if (Record *const record = persistentIndexes.value(index))
        removePersistentIndexData(record);
}

void YAbstractItemModelPrivate::invalidatePersistentIndexes()
{
    std::ranges::for_each(std::as_const(persistentIndexes), detach);
    persistentIndexes.clear();
    dropDetachedFromPendingChanges(*this);
}

void YAbstractItemModel::beginInsertRows(const YModelIndex &parent, int first, int last)
{
    beginChange(*d_func(), {parent, first, last}, &YAbstractItemModel::rowsAboutToBeInserted,
                &Private::rowsAboutToBeInserted);
}

void YAbstractItemModel::endInsertRows()
{
    endChange(*d_func(), &Private::rowsInserted, &YAbstractItemModel::rowsInserted);
}

void YAbstractItemModel::beginRemoveRows(const YModelIndex &parent, int first, int last)
{
    beginChange(*d_func(), {parent, first, last}, &YAbstractItemModel::rowsAboutToBeRemoved,
                &Private::rowsAboutToBeRemoved);
}

void YAbstractItemModel::endRemoveRows()
{
    endChange(*d_func(), &Private::rowsRemoved, &YAbstractItemModel::rowsRemoved);
}

void YAbstractItemModel::beginInsertColumns(const YModelIndex &parent, int first, int last)
{
    beginChange(*d_func(), {parent, first, last}, &YAbstractItemModel::columnsAboutToBeInserted,
                &Private::columnsAboutToBeInserted);
}

void YAbstractItemModel::endInsertColumns()
{
    endChange(*d_func(), &Private::columnsInserted, &YAbstractItemModel::columnsInserted);
}

void YAbstractItemModel::beginRemoveColumns(const YModelIndex &parent, int first, int last)
{
    beginChange(*d_func(), {parent, first, last}, &YAbstractItemModel::columnsAboutToBeRemoved,
                &Private::columnsAboutToBeRemoved);
}

void YAbstractItemModel::endRemoveColumns()
{
    endChange(*d_func(), &Private::columnsRemoved, &YAbstractItemModel::columnsRemoved);
}

void YAbstractItemModel::reset()
{
    modelAboutToBeReset();
    d_func()->invalidatePersistentIndexes();
    modelReset();
}

void YAbstractItemModel::changePersistentIndex(const YModelIndex &from, const YModelIndex &to)
{
    changePersistentIndexList({from}, {to});
}

void YAbstractItemModel::changePersistentIndexList(const YModelIndexList &from,
                                                   const YModelIndexList &to)
{
    Private &d = *d_func();
    // All records leave the table before any returns, so that none is found at its new place.
    std::vector<std::pair<Record *, YModelIndex>> moves;
    for (int i = 0; i < std::min(from.size(), to.size()); ++i) {
        if (from[i] == to[i])
            continue;
        if (Record *const record = d.persistentIndexes.take(from[i]))
            moves.emplace_back(record, to[i]);
    }
    for (const auto &[record, index] : moves)
        relocate(d, record, index);
    dropDetachedFromPendingChanges(d);
}

YModelIndexList YAbstractItemModel::persistentIndexList() const
{
    return d_func()->persistentIndexes.keys();
}

} // namespace Tovrane
