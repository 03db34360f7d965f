// The native engine's cursor over a directory, or over the shares of a server.

#include <tovrane/io/fs_file_engine.h>

#include "io/files/native/shares.h"
#include "io/files/native/shell_link.h"
#include "io/files/native/system_path.h"
#include "io/files/path_text.h"
#include "windows/handle.h"
#include "windows/text.h"

namespace Tovrane {
namespace {

/// Yields the names that match a pattern, in the system's order.
class Search {
public:
    /// Return the first and the further names; null after the last.
    YString first(const YString &pattern)
    {
        const YString path = io::toSystemPath(pattern);
        if (windows::isDosBased())
            return firstOf(FindFirstFileA, path.toLocal8Bit().constData());
        return firstOf(FindFirstFileW, windows::wideText(path));
    }

    YString next() { return windows::isDosBased() ? nextOf(FindNextFileA) : nextOf(FindNextFileW); }

    bool isRunning() const { return bool(m_handle); }

private:
    using Handle = windows::BasicHandle<FindClose>;

    template <typename Char, typename Entry>
    YString firstOf(HANDLE(WINAPI *find)(const Char *, Entry *), const Char *pattern)
    {
        Entry entry;
        m_handle = Handle(find(pattern, &entry));
        return m_handle ? windows::toString(entry.cFileName) : YString();
    }

    template <typename Entry>
    YString nextOf(BOOL(WINAPI *find)(HANDLE, Entry *))
    {
        Entry entry;
        if (find(m_handle.get(), &entry))
            return windows::toString(entry.cFileName);
        m_handle.reset();
        return {};
    }

    Handle m_handle;
};

/// Yields every entry, "." and ".." too, and keeps one in hand.
class YFSFileEngineIterator final : public YAbstractFileEngineIterator {
public:
    using YAbstractFileEngineIterator::YAbstractFileEngineIterator;

    YString next() override
    {
        if (!hasNext())
            return {};
        m_current = std::exchange(m_upcoming, m_search.isRunning() ? m_search.next() : nextShare());
        return currentFilePath();
    }

    bool hasNext() const override
    {
        if (!std::exchange(m_hasBegun, true))
            m_upcoming = firstEntry();
        return !m_upcoming.isNull();
    }

    YString currentEntryName() const override { return m_current; }

private:
    YString firstEntry() const
    {
        const YString directory = io::isLinkName(path()) ? io::shellLinkTarget(path()) : path();
        if (directory.isEmpty() && !path().isEmpty())
            return {};
        const YString name = m_search.first(io::joinPath(directory, YLatin1String("*.*")));
        if (!name.isNull() || !io::hasServer(directory))
            return name;

        const YStringList parts = directory.split(u'/', YString::SkipEmptyParts);
        if (parts.size() == 1)
            m_shares = io::listServerShares(parts.first()).value_or(YStringList());
        return nextShare();
    }

    YString nextShare() const { return m_shares.isEmpty() ? YString() : m_shares.takeFirst(); }

    YString m_current;
    // The path is known only after construction, so hasNext() has to begin the listing.
    mutable bool m_hasBegun = false;
    mutable Search m_search;
    mutable YStringList m_shares;
    mutable YString m_upcoming;
};

} // namespace

YAbstractFileEngineIterator *YFSFileEngine::beginEntryList(YDir::Filters filters,
                                                           const YStringList &nameFilters)
{
    return new YFSFileEngineIterator(filters, nameFilters);
}

} // namespace Tovrane
