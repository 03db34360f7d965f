#pragma once

#include <tovrane/core/global.h>

#include <map>

namespace Tovrane::YxConcurrent {

/// One result, or a vector of them, that a typed store owns.
struct ResultItem {
    bool isVector() const { return count != 0; }
    /// The number of results that the item stands for.
    int batchSize() const { return isVector() ? count : 1; }

    int count = 0;                ///< The size of the vector; 0 for a single result.
    const void *result = nullptr; ///< Null for results that were filtered away.
};

/// Items by the index of their first result.
using ResultItems = std::map<int, ResultItem>;

/// A position among the results of a store. Adding results does not invalidate it.
class Y_CORE_EXPORT ResultIteratorBase {
public:
    ResultIteratorBase() = default;
    explicit ResultIteratorBase(ResultItems::const_iterator item, int vectorIndex = 0)
        : m_item(item), m_vectorIndex(vectorIndex)
    {}

    /// The item that holds the result, and the result's place in it.
    const ResultItem &item() const { return m_item->second; }
    int vectorIndex() const { return m_vectorIndex; }
    bool isVector() const { return item().isVector(); }
    int batchSize() const { return item().batchSize(); }

    /// Returns the result's index in the store.
    int resultIndex() const { return m_item->first + m_vectorIndex; }

    /// Returns whether the same item holds a further result.
    bool canIncrementVectorIndex() const { return m_vectorIndex + 1 < item().count; }

    /// Goes to the next result.
    ResultIteratorBase &operator++();
    /// Goes to the first result of the next item.
    void batchedAdvance();

    bool operator==(const ResultIteratorBase &) const = default;

private:
    ResultItems::const_iterator m_item;
    int m_vectorIndex = 0;
};

/// The results of a future in index order, however they arrive. It holds untyped pointers: the
/// typed store that derives from it owns the values. The caller holds the future's mutex.
///
/// In filter mode the indexes given are those of the inputs. Results that arrive early are held
/// back, and the stored indexes close the gaps of inputs that gave no result.
class Y_CORE_EXPORT ResultStoreBase {
public:
    /// The index that puts results behind all others.
    static constexpr int NextIndex = -1;

    ResultStoreBase() = default;
    ResultStoreBase(const ResultStoreBase &) = delete;
    ResultStoreBase &operator=(const ResultStoreBase &) = delete;
    virtual ~ResultStoreBase();

    /// Return or set whether results are kept in index order, a result that was filtered away
    /// closing its gap, so that indexes ahead of the next one wait.
    bool filterMode() const { return m_filterMode; }
    void setFilterMode(bool enabled) { m_filterMode = enabled; }

    /// Adds one result (null: filtered away) and returns the index that it was given.
    int addResult(int index, const void *result);

    /// Adds a vector of results and returns the index of the last item added; an empty vector is
    /// not kept. In filter mode they are what is left of `totalCount` inputs.
    int addResults(int index, const void *results, int vectorSize, int totalCount);

    /// Returns the number of results that are there without a gap from index 0.
    int count() const { return m_resultCount; }
    /// Returns whether any result is stored.
    bool hasNextResult() const { return !m_results.empty(); }
    bool contains(int index) const { return resultAt(index) != end(); }

    /// Returns the position of the result `index`, or end().
    ResultIteratorBase resultAt(int index) const;
    ResultIteratorBase begin() const { return ResultIteratorBase(m_results.begin()); }
    ResultIteratorBase end() const { return ResultIteratorBase(m_results.end()); }

protected:
    /// Stores `item`, or holds it back, and returns the index that it was given.
    int insertResultItem(int index, const ResultItem &item);
    /// Resolves NextIndex, and moves the insert index behind the `count` results at that index.
    int updateInsertIndex(int index, int count);
    /// Stores `item` under `key`, or counts it as filtered away.
    void insertResultItemIfValid(int key, const ResultItem &item);
    /// Extends count() over the results that no longer lie behind a gap.
    void syncResultCount();
    /// Stores the items held back whose turn has come.
    void syncPendingResults();

    ResultItems m_results;
    int m_insertIndex = 0;
    int m_resultCount = 0;
    bool m_filterMode = false;
    ResultItems m_pendingResults;
    int m_filteredResults = 0;
};

} // namespace Tovrane::YxConcurrent
