#include <tovrane/models/model_index.h>

#include <tovrane/io/debug.h>
#include <tovrane/models/private/abstract_item_model_private.h>

#include <tuple>

namespace Tovrane {

static_assert(sizeof(void *) != 4 || sizeof(YModelIndex) == 16);
static_assert(sizeof(void *) != 4 || sizeof(YPersistentModelIndexData) == 24);

YModelIndex YModelIndex::parent() const
{
    return m_model ? m_model->parent(*this) : YModelIndex();
}

YModelIndex YModelIndex::child(int row, int column) const
{
    return m_model ? m_model->index(row, column, *this) : YModelIndex();
}

YModelIndex YModelIndex::sibling(int row, int column) const
{
    if (!m_model)
        return {};
    return row == m_row && column == m_column ? *this : m_model->sibling(row, column, *this);
}

YVariant YModelIndex::data(int role) const
{
    return m_model ? m_model->data(*this, role) : YVariant();
}

Yx::ItemFlags YModelIndex::flags() const
{
    return m_model ? m_model->flags(*this) : Yx::ItemFlags();
}

bool YModelIndex::operator<(const YModelIndex &other) const
{
    const auto key = [](const YModelIndex &index) {
        return std::tuple(index.m_row, index.m_column, index.m_word,
                          reinterpret_cast<std::uintptr_t>(index.m_model));
    };
    return key(*this) < key(other);
}

YPersistentModelIndexData *YPersistentModelIndexData::create(const YModelIndex &index)
{
    auto *&record = YAbstractItemModelPrivate::get(index.model())->persistentIndexes[index];
    if (!record)
        record = new YPersistentModelIndexData(index);
    return record;
}

void YPersistentModelIndexData::destroy(YPersistentModelIndexData *record)
{
    if (record->model)
        YAbstractItemModelPrivate::get(record->model)->removePersistentIndexData(record);
    delete record;
}

YPersistentModelIndex::YPersistentModelIndex(const YModelIndex &index)
{
    if (!index.isValid())
        return;
    d = YPersistentModelIndexData::create(index);
    d->ref.ref();
}

YPersistentModelIndex::YPersistentModelIndex(const YPersistentModelIndex &other) : d(other.d)
{
    if (d)
        d->ref.ref();
}

YPersistentModelIndex::~YPersistentModelIndex()
{
    if (d && !d->ref.deref())
        YPersistentModelIndexData::destroy(d);
}

YPersistentModelIndex &YPersistentModelIndex::operator=(const YModelIndex &index)
{
    // `index` may lie in the record that this handle is about to let go of.
    return *this = YPersistentModelIndex(index);
}

YPersistentModelIndex &YPersistentModelIndex::operator=(const YPersistentModelIndex &other)
{
    return *this = YPersistentModelIndex(other);
}

YPersistentModelIndex &YPersistentModelIndex::operator=(YPersistentModelIndex &&other) noexcept
{
    YPersistentModelIndex taken(std::move(other));
    std::swap(d, taken.d);
    return *this;
}

const YModelIndex &YPersistentModelIndex::current() const
{
    static constexpr YModelIndex invalid;
    return d ? d->index : invalid;
}

bool YPersistentModelIndex::operator==(const YPersistentModelIndex &other) const
{
    return d && other.d ? d->index == other.d->index : d == other.d;
}

bool YPersistentModelIndex::operator<(const YPersistentModelIndex &other) const
{
    return other.d && (!d || d->index < other.d->index);
}

bool YPersistentModelIndex::operator==(const YModelIndex &index) const
{
    return d ? d->index == index : !index.isValid();
}

YDebug operator<<(YDebug debug, const YModelIndex &index)
{
    debug.nospace() << "YModelIndex(" << index.row() << "," << index.column() << ","
                    << index.internalPointer() << "," << index.model() << ")";
    return debug.space();
}

YDebug operator<<(YDebug debug, const YPersistentModelIndex &index)
{
    return debug << static_cast<const YModelIndex &>(index);
}

} // namespace Tovrane
