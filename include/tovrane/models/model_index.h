#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/list.h>
#include <tovrane/core/namespace.h>
#include <tovrane/object/variant.h>

#include <cstdint>
#include <utility>

namespace Tovrane {

class YAbstractItemModel;

/// The place of one item in a model. Only the model makes valid indexes, and they are good only
/// until its structure changes. The invalid index stands for the root, as the parent of the
/// top-level items.
class Y_CORE_EXPORT YModelIndex {
public:
    /// Makes the invalid index.
    constexpr YModelIndex() = default;

    /// The position under the parent; -1 for the invalid index.
    int row() const { return m_row; }
    int column() const { return m_column; }
    /// The word that the model chose for the item, as a pointer or as a signed number.
    void *internalPointer() const { return reinterpret_cast<void *>(m_word); }
    yint64 internalId() const { return std::intptr_t(m_word); }
    const YAbstractItemModel *model() const { return m_model; }
    bool isValid() const { return m_row >= 0 && m_column >= 0 && m_model; }

    /// Ask the model for a related item. Without a model they give the invalid index.
    YModelIndex parent() const;
    YModelIndex child(int row, int column) const;
    YModelIndex sibling(int row, int column) const;

    /// Ask the model about this item. Without a model they give the invalid variant and no flags.
    YVariant data(int role = Yx::DisplayRole) const;
    Yx::ItemFlags flags() const;

    /// Compare by row, column, word and model, in that order.
    bool operator==(const YModelIndex &other) const = default;
    bool operator<(const YModelIndex &other) const;

private:
    friend class YAbstractItemModel;

    YModelIndex(int row, int column, std::uintptr_t word, const YAbstractItemModel *model)
        : m_row(row), m_column(column), m_word(word), m_model(model)
    {}

    int m_row = -1;
    int m_column = -1;
    std::uintptr_t m_word = 0;
    const YAbstractItemModel *m_model = nullptr;
};

Y_DECLARE_MOVABLE_TYPE(YModelIndex);

using YModelIndexList = YList<YModelIndex>;

/// Returns the hash of an index.
inline uint yHash(const YModelIndex &index)
{
    return (uint(index.row()) << 4) + uint(index.column()) + uint(index.internalId());
}

/// The record that all persistent indexes of one item share, and that the model keeps up to date.
class Y_CORE_EXPORT YPersistentModelIndexData {
public:
    YPersistentModelIndexData() = default;
    explicit YPersistentModelIndexData(const YModelIndex &place)
        : index(place), model(place.model())
    {}

    /// Returns the model's record for a valid index, made if need be. The caller adds the
    /// reference.
    static YPersistentModelIndexData *create(const YModelIndex &index);
    /// Takes a record from its model, if it still has one, and frees it.
    static void destroy(YPersistentModelIndexData *record);

    /// Where the item is now; invalid once it is gone.
    YModelIndex index;
    YAtomicInt ref = 0;
    /// The model that holds the record; null once it has let go of it.
    const YAbstractItemModel *model = nullptr;
};

/// An index that follows its item while the model inserts, removes and moves others. It becomes
/// invalid when the item is removed or the model is reset or destroyed, and may outlive the model.
/// It is made, assigned and destroyed in the thread that works with the model.
class Y_CORE_EXPORT YPersistentModelIndex {
public:
    /// Makes an invalid index.
    YPersistentModelIndex() = default;
    YPersistentModelIndex(const YModelIndex &index);
    YPersistentModelIndex(const YPersistentModelIndex &other);
    YPersistentModelIndex(YPersistentModelIndex &&other) noexcept
        : d(std::exchange(other.d, nullptr))
    {}
    ~YPersistentModelIndex();

    YPersistentModelIndex &operator=(const YModelIndex &index);
    YPersistentModelIndex &operator=(const YPersistentModelIndex &other);
    YPersistentModelIndex &operator=(YPersistentModelIndex &&other) noexcept;

    /// Where the item is now.
    operator const YModelIndex &() const { return current(); }

    /// Answer as YModelIndex does for the item's present place.
    int row() const { return current().row(); }
    int column() const { return current().column(); }
    void *internalPointer() const { return current().internalPointer(); }
    yint64 internalId() const { return current().internalId(); }
    const YAbstractItemModel *model() const { return current().model(); }
    bool isValid() const { return current().isValid(); }
    YModelIndex parent() const { return current().parent(); }
    YModelIndex child(int row, int column) const { return current().child(row, column); }
    YModelIndex sibling(int row, int column) const { return current().sibling(row, column); }
    YVariant data(int role = Yx::DisplayRole) const { return current().data(role); }
    Yx::ItemFlags flags() const { return current().flags(); }

    /// Compare the present places. An index that never had an item differs from one that lost its
    /// item, and sorts before all others.
    bool operator==(const YPersistentModelIndex &other) const;
    bool operator<(const YPersistentModelIndex &other) const;
    /// Whether `index` is the present place. One that never had an item equals any invalid index.
    bool operator==(const YModelIndex &index) const;

private:
    const YModelIndex &current() const;

    YPersistentModelIndexData *d = nullptr;
};

Y_DECLARE_MOVABLE_TYPE(YPersistentModelIndex);

/// Print `YModelIndex(row,column,word,model)`.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YModelIndex &index);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YPersistentModelIndex &index);

} // namespace Tovrane
