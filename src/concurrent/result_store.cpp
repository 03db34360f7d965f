#include <tovrane/concurrent/result_store.h>

#include <algorithm>

namespace Tovrane::YxConcurrent {

ResultIteratorBase &ResultIteratorBase::operator++()
{
    if (canIncrementVectorIndex())
        ++m_vectorIndex;
    else
        batchedAdvance();
    return *this;
}

void ResultIteratorBase::batchedAdvance()
{
    ++m_item;
    m_vectorIndex = 0;
}

ResultStoreBase::~ResultStoreBase() = default;

int ResultStoreBase::addResult(int index, const void *result)
{
    return insertResultItem(index, {0, result});
}

int ResultStoreBase::addResults(int index, const void *results, int vectorSize, int totalCount)
{
    if (index == NextIndex)
        index = m_insertIndex;
    if (vectorSize > 0)
        insertResultItem(index, {vectorSize, results});
    if (m_filterMode && vectorSize < totalCount)
        return insertResultItem(index + vectorSize, {totalCount - vectorSize, nullptr});
    return index;
}

ResultIteratorBase ResultStoreBase::resultAt(int index) const
{
    auto item = m_results.upper_bound(index);
    if (item == m_results.begin())
        return end();
    --item;
    const int vectorIndex = index - item->first;
    return vectorIndex < item->second.batchSize() ? ResultIteratorBase(item, vectorIndex) : end();
}

int ResultStoreBase::insertResultItem(int index, const ResultItem &item)
{
    if (m_filterMode && index > m_insertIndex) {
        m_pendingResults[index] = item;
    } else {
        index = updateInsertIndex(index, item.batchSize());
        insertResultItemIfValid(index - m_filteredResults, item);
    }
    syncPendingResults();
    return index;
}

int ResultStoreBase::updateInsertIndex(int index, int count)
{
    if (index == NextIndex)
        index = m_insertIndex;
    m_insertIndex = std::max(m_insertIndex, index + count);
    return index;
}

void ResultStoreBase::insertResultItemIfValid(int key, const ResultItem &item)
{
    if (!item.result) {
        m_filteredResults += item.batchSize();
        return;
    }
    m_results[key] = item;
    syncResultCount();
}

void ResultStoreBase::syncResultCount()
{
    for (auto next = resultAt(m_resultCount); next != end(); next = resultAt(m_resultCount))
        m_resultCount += next.batchSize() - next.vectorIndex();
}

void ResultStoreBase::syncPendingResults()
{
    while (const auto pending = m_pendingResults.extract(m_resultCount + m_filteredResults)) {
        updateInsertIndex(pending.key(), pending.mapped().batchSize());
        insertResultItemIfValid(m_resultCount, pending.mapped());
    }
}

} // namespace Tovrane::YxConcurrent
