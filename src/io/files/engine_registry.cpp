// The handlers of file engines, and the choice of the engine for a name.

#include <tovrane/io/abstract_file_engine.h>

#include "io/files/path_text.h"
#include "windows/this_library.h"

#include <tovrane/core/mutex.h>
#include <tovrane/io/fs_file_engine.h>

namespace Tovrane {
namespace {

using Engine = std::unique_ptr<YAbstractFileEngine>;

class Registry {
public:
    static Registry *instance() { return windows::sharedStatic<Registry>(); }

    void add(YAbstractFileEngineHandler *handler)
    {
        const YMutexLocker locker(&m_mutex);
        m_handlers.prepend(handler);
    }

    void remove(YAbstractFileEngineHandler *handler)
    {
        const YMutexLocker locker(&m_mutex);
        m_handlers.removeAll(handler);
    }

    /// Returns the engine that a handler or a search path has for the name, or null.
    Engine find(const YString &fileName)
    {
        const YMutexLocker locker(&m_mutex);
        // By index, since a handler may register another.
        for (int i = 0; i < m_handlers.size(); ++i) {
            if (Engine engine{m_handlers.at(i)->create(fileName)})
                return engine;
        }
        return findInSearchPaths(fileName);
    }

private:
    Engine findInSearchPaths(const YString &fileName)
    {
        const int colon = fileName.indexOf(u':');
        if (colon < io::DriveLength || fileName.startsWith(u'/'))
            return nullptr;

        const YString name = fileName.mid(colon + 1);
        for (const YString &directory : YDir::searchPaths(fileName.left(colon))) {
            if (Engine engine = findIn(directory, name))
                return engine;
        }
        return nullptr;
    }

    Engine findIn(const YString &directory, const YString &name)
    {
        if (m_directoriesBeingSearched.contains(directory))
            return nullptr;
        m_directoriesBeingSearched.append(directory);
        Engine engine(YAbstractFileEngine::create(directory + u'/' + name));
        m_directoriesBeingSearched.removeLast();

        if (engine->fileFlags(YAbstractFileEngine::StateBits) & YAbstractFileEngine::DoesExist)
            return engine;
        return nullptr;
    }

    YMutex m_mutex{YMutex::Recursive};
    /// The newest first.
    YList<YAbstractFileEngineHandler *> m_handlers;
    /// A search path may have a prefix itself, and so lead back to itself.
    YStringList m_directoriesBeingSearched;
};

} // namespace

YAbstractFileEngineHandler::YAbstractFileEngineHandler()
{
    if (Registry *registry = Registry::instance())
        registry->add(this);
}

YAbstractFileEngineHandler::~YAbstractFileEngineHandler()
{
    if (Registry *registry = Registry::instance())
        registry->remove(this);
}

YAbstractFileEngine *YAbstractFileEngine::create(const YString &fileName)
{
    Registry *const registry = Registry::instance();
    Engine engine = registry ? registry->find(fileName) : nullptr;
    return engine ? engine.release() : new YFSFileEngine(fileName);
}

} // namespace Tovrane
