/*
 * Walks the entries of a directory, and on request those of its subdirectories, returning the ones
 * that pass the filters. Each directory being read has a cursor on a stack, and the top one is
 * advanced until it yields an acceptable entry or runs out and is removed. The iterator works one
 * entry ahead: step() makes the entry in hand current and then searches for its successor, so
 * hasNext() just looks at whether a cursor is left.
 */
#include <tovrane/io/dir_iterator.h>

#include "io/files/name_filters.h"
#include "io/files/path_text.h"

#include <tovrane/io/abstract_file_engine.h>

#include <optional>
#include <vector>

namespace Tovrane {
namespace {

/// The meaning of YDir's filters and name filters.
class EntryFilter {
public:
    EntryFilter(YDir::Filters filters, const YStringList &nameFilters) : m_filters(filters)
    {
        // A lone or included "*" matches everything, so no matcher is needed.
        if (!nameFilters.isEmpty() && !nameFilters.contains(YLatin1String("*")))
            m_names.emplace(nameFilters,
                            has(YDir::CaseSensitive) ? Yx::CaseSensitive : Yx::CaseInsensitive);
    }

    bool accepts(const YString &name, const YFileInfo &info) const
    {
        const bool isDotEntry = io::isDotEntry(name);
        if ((isDotEntry && has(YDir::NoDotAndDotDot)) || !passesByName(name, info))
            return false;

        // "." and ".." do not count as hidden, whatever the file system says about names that
        // begin with a dot.
        const bool isHidden = !isDotEntry && info.isHidden();
        // A link counts as a system entry when its target is missing, other entries when they are
        // neither file nor directory.
        const bool isSystem = info.isSymLink() ? !info.exists() : !info.isFile() && !info.isDir();
        if ((isHidden && !has(YDir::Hidden)) || (isSystem && !has(YDir::System)))
            return false;

        // `Hidden` or `System` without any kind asks for just those entries.
        const bool isAlwaysShown =
            (isHidden || isSystem) && !has(YDir::AllEntries | YDir::NoSymLinks);
        return (isAlwaysShown || passesByKind(info)) && passesByPermissions(info);
    }

private:
    // True if at least one of the given flags is set, not necessarily all.
    bool has(YDir::Filters any) const { return m_filters & any; }

    bool passesByName(const YString &name, const YFileInfo &info) const
    {
        // AllDirs exempts directories from the name patterns.
        return !m_names || m_names->matches(name) || (has(YDir::AllDirs) && info.isDir());
    }

    bool passesByKind(const YFileInfo &info) const
    {
        if (!has(YDir::Dirs | YDir::AllDirs) && info.isDir())
            return false;
        // A broken link is neither file nor directory, and is treated like a file here.
        if (!has(YDir::Files) && (info.isFile() || !info.exists()))
            return false;
        return !(has(YDir::NoSymLinks) && info.isSymLink());
    }

    bool passesByPermissions(const YFileInfo &info) const
    {
        // Asking for all three permissions means the same as asking for none: nothing is checked.
        if (has(YDir::Readable) && has(YDir::Writable) && has(YDir::Executable))
            return true;
        return (!has(YDir::Readable) || info.isReadable())
               && (!has(YDir::Writable) || info.isWritable())
               && (!has(YDir::Executable) || info.isExecutable());
    }

    YDir::Filters m_filters;
    /// Empty when every name passes.
    std::optional<io::NameMatcher> m_names;
};

} // namespace

/// Keeps one entry in hand, so that it knows whether there is a next one.
class YDirIteratorPrivate {
public:
    YDirIteratorPrivate(const YString &start, const YStringList &nameFilters, YDir::Filters filters,
                        YDirIterator::IteratorFlags flags)
        : path(start), m_engine(YAbstractFileEngine::create(start)), m_next(start), m_flags(flags),
          m_filters(filters == YDir::NoFilter ? YDir::AllEntries : filters),
          m_nameFilters(nameFilters), m_filter(m_filters, nameFilters)
    {
        enter(m_next);
    }

    bool hasNext()
    {
        // The first step is put off until someone asks. It makes the starting directory current
        // for the moment and takes its first entry in hand.
        if (std::exchange(m_isFirstStepPending, false))
            step();
        return !m_cursors.empty();
    }

    /// Makes the entry in hand the current one, and looks for the next.
    void step()
    {
        current = m_next;
        // A subdirectory is entered only when it becomes current, so it is returned before its
        // contents, and they come before its remaining siblings.
        if (std::exchange(m_shouldEnterNext, false))
            enter(m_next);

        while (!m_cursors.empty()) {
            // The reference stays valid when takeEntry() adds a cursor, because the vector holds
            // pointers. The loop then goes on with the new cursor on top.
            YAbstractFileEngineIterator &cursor = *m_cursors.back();
            if (!cursor.hasNext())
                m_cursors.pop_back();
            else if (takeEntry(cursor))
                return;
        }
    }

    const YString path;
    YFileInfo current;

private:
    /// Advances the cursor, and returns whether its entry is now the one in hand.
    bool takeEntry(YAbstractFileEngineIterator &cursor)
    {
        cursor.next();
        const YString name = cursor.currentEntryName();
        if (name.isEmpty())
            return false;

        const YFileInfo info = cursor.currentFileInfo();
        if (m_filter.accepts(name, info)) {
            m_next = info;
            m_shouldEnterNext = shouldEnter(name, info);
            return true;
        }
        // A directory that is filtered out can still be searched: with just Files set, the files
        // in subdirectories are found though the directories are not returned.
        if (shouldEnter(name, info))
            enter(info);
        return false;
    }

    bool shouldEnter(const YString &name, const YFileInfo &info) const
    {
        // Entering "." or ".." would repeat the directory or climb out of it.
        if (!(m_flags & YDirIterator::Recursive) || io::isDotEntry(name) || !info.isDir())
            return false;
        // Links can form a cycle, so directories are told apart by canonical path and not entered
        // twice.
        if (m_flags & YDirIterator::FollowLinks)
            return !m_visited.contains(info.canonicalFilePath());
        return !info.isSymLink();
    }

    void enter(const YFileInfo &directory)
    {
        const bool isLink = directory.isSymLink();
        const YString directoryPath = isLink ? directory.canonicalFilePath() : directory.filePath();
        // A link whose target cannot be resolved has no directory to read.
        if (isLink && directoryPath.isEmpty())
            return;
        if (m_flags & YDirIterator::FollowLinks)
            m_visited.insert(directory.canonicalFilePath());

        // The engine lists the directory it is named after, so the name must be set before
        // beginEntryList(). The cursor then needs the same path to build the paths of its entries.
        m_engine->setFileName(directoryPath);
        if (YAbstractFileEngineIterator *cursor =
                m_engine->beginEntryList(m_filters, m_nameFilters)) {
            cursor->setPath(directoryPath);
            m_cursors.emplace_back(cursor);
        }
    }

    /// Chosen by the starting path, and used for every directory.
    const std::unique_ptr<YAbstractFileEngine> m_engine;
    /// One for each directory from the start down to the one being read.
    std::vector<std::unique_ptr<YAbstractFileEngineIterator>> m_cursors;
    YFileInfo m_next;
    const YDirIterator::IteratorFlags m_flags;
    const YDir::Filters m_filters;
    const YStringList m_nameFilters;
    // Built from `m_filters`, so it must be declared after it.
    const EntryFilter m_filter;
    /// The canonical paths of the directories entered while links are followed.
    YStringSet m_visited;
    bool m_isFirstStepPending = true;
    bool m_shouldEnterNext = false;
};

YDirIterator::YDirIterator(const YDir &dir, IteratorFlags flags)
    : YDirIterator(dir.path(), dir.nameFilters(), dir.filter(), flags)
{}

YDirIterator::YDirIterator(const YString &path, IteratorFlags flags)
    : YDirIterator(path, YDir::NoFilter, flags)
{}

YDirIterator::YDirIterator(const YString &path, YDir::Filters filters, IteratorFlags flags)
    : YDirIterator(path, YStringList(YLatin1String("*")), filters, flags)
{}

YDirIterator::YDirIterator(const YString &path, const YStringList &nameFilters,
                           YDir::Filters filters, IteratorFlags flags)
    : d(std::make_unique<YDirIteratorPrivate>(path, nameFilters, filters, flags))
{}

YDirIterator::~YDirIterator() = default;

bool YDirIterator::hasNext() const
{
    // Can be const although it may take the first step, as the state lies behind `d`.
    return d->hasNext();
}

YString YDirIterator::next()
{
    // At the end the result is null and the last entry stays current.
    if (!d->hasNext())
        return {};
    d->step();
    return filePath();
}

YString YDirIterator::fileName() const
{
    return d->current.fileName();
}

YString YDirIterator::filePath() const
{
    return d->current.filePath();
}

YFileInfo YDirIterator::fileInfo() const
{
    return d->current;
}

YString YDirIterator::path() const
{
    // The starting path, not the subdirectory that is being read.
    return d->path;
}

} // namespace Tovrane
