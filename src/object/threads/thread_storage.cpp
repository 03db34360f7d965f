#include <tovrane/object/thread_storage.h>

#include "windows/this_library.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/private/thread_data.h>

#include <climits>
#include <utility>

namespace Tovrane {
namespace {

constinit std::atomic<int> nextId = INT_MAX;

/// The destructor function of each storage object that exists.
class Destructors {
public:
    /// Null once the library has been unloaded.
    static Destructors *instance() { return windows::sharedStatic<Destructors>(); }

    void add(int id, YThreadStorageData::Destructor destructor)
    {
        const YMutexLocker locker(&m_mutex);
        m_functions.emplace(id, destructor);
    }

    void remove(int id)
    {
        const YMutexLocker locker(&m_mutex);
        m_functions.erase(id);
    }

    /// Destroys `value` and returns true, unless its storage object is gone.
    bool destroy(int id, void *value)
    {
        YMutexLocker locker(&m_mutex);
        const auto found = m_functions.find(id);
        if (found == m_functions.end())
            return false;
        const YThreadStorageData::Destructor destructor = found->second;
        locker.unlock();
        if (destructor)
            destructor(value);
        return true;
    }

private:
    YMutex m_mutex;
    std::map<int, YThreadStorageData::Destructor> m_functions;
};

/// The calling thread's values. While the library unloads, a thread that has none gets none.
std::map<int, void *> *localValues(const char *member)
{
    YThreadData *record =
        windows::isUnloading() ? YThreadData::currentIfAny() : YThreadData::current();
    if (record)
        return &record->storage;
    yWarning(
        "YThreadStorage::%s: YThreadStorage can only be used with threads started with YThread",
        member);
    return nullptr;
}

} // namespace

YThreadStorageData::YThreadStorageData(Destructor destructor) : id(nextId--)
{
    if (Destructors *destructors = Destructors::instance())
        destructors->add(id, destructor);
}

YThreadStorageData::~YThreadStorageData()
{
    if (Destructors *destructors = Destructors::instance())
        destructors->remove(id);
}

void **YThreadStorageData::get() const
{
    std::map<int, void *> *values = localValues("get");
    if (!values)
        return nullptr;
    const auto found = values->find(id);
    return found != values->end() && found->second ? &found->second : nullptr;
}

void **YThreadStorageData::set(void *value)
{
    std::map<int, void *> *values = localValues("set");
    if (!values)
        return nullptr;

    void *&place = (*values)[id];
    if (place && place != value) {
        if (Destructors *destructors = Destructors::instance())
            destructors->destroy(id, std::exchange(place, nullptr));
    }
    place = value;
    return &place;
}

void YThreadStorageData::finish(std::map<int, void *> *values)
{
    if (!values || values->empty() || windows::isUnloading())
        return;

    for (auto &[id, place] : *values) {
        void *value = std::exchange(place, nullptr);
        if (!value || Destructors::instance()->destroy(id, value))
            continue;
        if (const YThread *thread = YThreadData::current()->thread)
            yWarning("YThreadStorage: Thread %p exited after YThreadStorage %d destroyed", thread,
                     id);
    }
    values->clear();
}

} // namespace Tovrane
