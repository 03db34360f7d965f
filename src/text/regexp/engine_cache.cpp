#include "text/regexp/engine.h"

#include <tovrane/core/global_static.h>
#include <tovrane/core/mutex.h>

namespace Tovrane::regexp {
namespace {

using EnginePointer = std::unique_ptr<const RegExpEngine>;

/// Keeps the engines that nobody uses, the oldest leaving first. All members are thread-safe.
class EngineCache {
public:
    /// Removes the engine for `key` from the cache and returns it, or null.
    EnginePointer take(const RegExpEngineKey &key)
    {
        const YMutexLocker locker(&m_mutex);
        return takeLocked(key);
    }

    void insert(EnginePointer engine)
    {
        const int cost = costOf(*engine);
        if (cost > maxTotalCost)
            return;

        const YMutexLocker locker(&m_mutex);
        takeLocked(engine->key());
        while (m_totalCost + cost > maxTotalCost)
            takeLocked(m_engines.front()->key());
        m_engines.push_back(std::move(engine));
        m_totalCost += cost;
    }

private:
    static constexpr int maxTotalCost = 100;
    static constexpr int baseCost = 4;
    static constexpr int unitsPerCost = 4;

    static int costOf(const RegExpEngine &engine)
    {
        return baseCost + engine.key().pattern.size() / unitsPerCost;
    }

    EnginePointer takeLocked(const RegExpEngineKey &key)
    {
        const auto entry = std::ranges::find(m_engines, key, &RegExpEngine::key);
        if (entry == m_engines.end())
            return nullptr;
        EnginePointer engine = std::move(*entry);
        m_engines.erase(entry);
        m_totalCost -= costOf(*engine);
        return engine;
    }

    YMutex m_mutex;
    std::vector<EnginePointer> m_engines; // Oldest first; the costs allow only a few.
    int m_totalCost = 0;
};

/// Returns null once the library is being unloaded.
EngineCache *engineCache()
{
    return yGlobalStatic([] { return new EngineCache; });
}

void retire(const RegExpEngine *unused)
{
    EnginePointer engine(unused);
    if (EngineCache *const cache = engineCache())
        cache->insert(std::move(engine));
}

} // namespace

std::shared_ptr<const RegExpEngine> acquireEngine(const RegExpEngineKey &key)
{
    EngineCache *const cache = engineCache();
    EnginePointer engine = cache ? cache->take(key) : nullptr;
    if (!engine)
        engine = std::make_unique<const RegExpEngine>(key);
    return {engine.release(), retire};
}

} // namespace Tovrane::regexp
