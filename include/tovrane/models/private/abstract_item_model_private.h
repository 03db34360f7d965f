#pragma once

#include <tovrane/core/hash.h>
#include <tovrane/core/stack.h>
#include <tovrane/models/abstract_item_model.h>
#include <tovrane/object/private/object_private.h>

namespace Tovrane {

/// The private part of a model: the table of persistent indexes and its upkeep.
///
/// A record is either attached, and then lies in the table under its valid index, or detached, and
/// then has neither index nor model and lies in none of the containers here.
class Y_CORE_EXPORT YAbstractItemModelPrivate : public YObjectPrivate {
public:
    Y_PUBLIC_PART(YAbstractItemModel)

    using Record = YPersistentModelIndexData;
    using Records = YVector<Record *>;

    /// The drag actions of a model that has not been given any.
    static constexpr int NoActionsSet = -1;

    struct PendingChange {
        YModelIndex parent;
        int first;
        int last;
    };

    ~YAbstractItemModelPrivate() override;

    static YAbstractItemModelPrivate *get(const YAbstractItemModel *model)
    {
        return static_cast<YAbstractItemModelPrivate *>(YObjectPrivate::get(model));
    }

    /// Returns the process-wide model without items. Any thread may call it.
    static YAbstractItemModel *staticEmptyModel();

    /// Whether `index` is valid and of this model.
    bool indexValid(const YModelIndex &index) const
    {
        return index.isValid() && index.model() == y_func();
    }

    /// Make an index of this model.
    YModelIndex createIndex(int row, int column, void *pointer = nullptr) const
    {
        return y_func()->createIndex(row, column, pointer);
    }
    YModelIndex createIndex(int row, int column, int id) const
    {
        return y_func()->createIndex(row, column, id);
    }

    /// Before a change: push the records that it will shift, and those whose items it removes.
    void rowsAboutToBeInserted(const YModelIndex &parent, int first, int last);
    void rowsAboutToBeRemoved(const YModelIndex &parent, int first, int last);
    void columnsAboutToBeInserted(const YModelIndex &parent, int first, int last);
    void columnsAboutToBeRemoved(const YModelIndex &parent, int first, int last);

    /// After it: pop those records, and shift or detach them.
    void rowsInserted(const YModelIndex &parent, int first, int last);
    void rowsRemoved(const YModelIndex &parent, int first, int last);
    void columnsInserted(const YModelIndex &parent, int first, int last);
    void columnsRemoved(const YModelIndex &parent, int first, int last);

    /// Enters `record` behind the other records of `key`, so that a look-up finds the oldest.
    void insertPersistentAtEnd(const YModelIndex &key, Record *record);
    /// Lets go of a record whose last handle has gone.
    void removePersistentIndexData(Record *record);
    /// Detach the oldest record of `index`, and all records.
    void invalidatePersistentIndex(const YModelIndex &index);
    void invalidatePersistentIndexes();

    /// One entry for each change that has begun and not ended.
    YStack<PendingChange> pendingChanges;
    /// Several records may share a key.
    YHash<YModelIndex, Record *> persistentIndexes;
    /// One list for each pending change, and one for each pending removal.
    YStack<Records> movedStack;
    YStack<Records> invalidatedStack;

    Yx::DropActions supportedDragActions = YFlag(NoActionsSet);
};

} // namespace Tovrane
