// YDir's tools for path names: separators, cleaning, name filters and search paths.

#include <tovrane/io/dir.h>

#include "core/strings/text.h"
#include "io/files/name_filters.h"
#include "io/files/path_text.h"
#include "windows/this_library.h"

#include <tovrane/core/map.h>
#include <tovrane/core/messages.h>
#include <tovrane/core/read_write_lock.h>

#include <algorithm>
#include <string>

namespace Tovrane {
namespace {

using strings::View;

/// Whether a first component stands for more than an entry of the current directory: it holds a
/// drive, the mark of a resource or the prefix of a search path.
bool isAnchor(View component)
{
    return component.find(u':') != View::npos;
}

/// Builds the clean form of a path from its components.
class PathCleaner {
public:
    /// `path` has "/" separators and outlives the cleaner.
    explicit PathCleaner(View path) : m_rest(path) {}

    YString clean()
    {
        takeRoot();
        while (!m_rest.empty()) {
            const bool followsDot = m_previous.ends_with(u'.');
            const View component = takeComponent();
            if (component == u"..")
                ascend(followsDot);
            else if (!component.empty() && (component != u"." || m_output.empty()))
                descend(component);
        }
        return strings::toString(m_output);
    }

private:
    View takeComponent()
    {
        m_previous = m_rest.substr(0, m_rest.find(u'/'));
        m_hasSeparator = m_previous.size() < m_rest.size();
        m_rest.remove_prefix(m_previous.size() + m_hasSeparator);
        return m_previous;
    }

    /// Takes what no ".." may remove, or a leading "./".
    void takeRoot()
    {
        const std::size_t slashes = std::min(m_rest.find_first_not_of(u'/'), m_rest.size());
        m_rest.remove_prefix(slashes);
        if (slashes > 1 && !m_rest.empty()) {
            m_output.assign(u"//").append(takeComponent());
        } else if (slashes > 0) {
            m_output = u"/";
        } else if (m_rest.starts_with(u"./")) {
            m_rest.remove_prefix(2);
        } else if (isAnchor(m_rest.substr(0, m_rest.find(u'/')))) {
            m_output = takeComponent();
            if (m_hasSeparator && m_output.size() == io::DriveLength && m_output.ends_with(u':'))
                m_output += u'/';
        }
        m_fixedLength = m_output.size();
    }

    void descend(View name)
    {
        if (m_output.empty() && (name == u"." || isAnchor(name))) {
            // A name that only now comes first must not turn into an anchor.
            appendFixed(u".");
            if (name == u".")
                return;
        }
        append(name);
    }

    void ascend(bool followsDot)
    {
        if (m_output.size() == m_fixedLength)
            return appendFixed(u"..");

        // The first name of a relative path goes only in the plain form "name/../".
        const std::size_t separator = m_output.rfind(u'/');
        if (separator != View::npos)
            m_output.resize(std::max(separator, m_fixedLength));
        else if (m_hasSeparator && !followsDot)
            m_output.clear();
        else
            appendFixed(u"..");
    }

    void append(View name)
    {
        if (!m_output.empty() && !m_output.ends_with(u'/'))
            m_output += u'/';
        m_output += name;
    }

    void appendFixed(View name)
    {
        append(name);
        m_fixedLength = m_output.size();
    }

    View m_rest;
    View m_previous;
    /// Whether a "/" stood behind `m_previous`.
    bool m_hasSeparator = false;
    std::u16string m_output;
    /// How much of the output no ".." can take back.
    std::size_t m_fixedLength = 0;
};

struct YDirSearchPaths {
    YMap<YString, YStringList> paths;
    YReadWriteLock lock;
};

YDirSearchPaths *searchPathRegistry()
{
    return windows::sharedStatic<YDirSearchPaths>();
}

bool checkPrefix(const YString &prefix)
{
    if (prefix.size() < 2) {
        yWarning("YDir::setSearchPaths: Prefix must be longer than 1 character");
        return false;
    }
    if (!std::ranges::all_of(prefix, [](YChar ch) { return ch.isLetterOrNumber(); })) {
        yWarning("YDir::setSearchPaths: Prefix can only contain letters or numbers");
        return false;
    }
    return true;
}

} // namespace

YChar YDir::separator()
{
    return u'\\';
}

YString YDir::toNativeSeparators(const YString &path)
{
    return YString(path).replace(YChar(u'/'), separator());
}

YString YDir::fromNativeSeparators(const YString &path)
{
    return YString(path).replace(separator(), YChar(u'/'));
}

YString YDir::cleanPath(const YString &path)
{
    if (path.isEmpty())
        return path;
    return PathCleaner(strings::view(fromNativeSeparators(path))).clean();
}

YStringList YDir::nameFiltersFromString(const YString &text)
{
    YStringList filters = text.split(io::nameFilterSeparator(text));
    for (YString &filter : filters)
        filter = filter.trimmed();
    return filters;
}

bool YDir::match(const YStringList &filters, const YString &fileName)
{
    return io::NameMatcher(filters, Yx::CaseInsensitive).matches(fileName);
}

bool YDir::match(const YString &filter, const YString &fileName)
{
    return match(nameFiltersFromString(filter), fileName);
}

YStringList YDir::searchPaths(const YString &prefix)
{
    YDirSearchPaths *const registry = searchPathRegistry();
    if (!registry)
        return {};
    const YReadLocker locker(&registry->lock);
    return registry->paths.value(prefix);
}

void YDir::setSearchPaths(const YString &prefix, const YStringList &paths)
{
    YDirSearchPaths *const registry = searchPathRegistry();
    if (!checkPrefix(prefix) || !registry)
        return;
    const YWriteLocker locker(&registry->lock);
    if (paths.isEmpty())
        registry->paths.remove(prefix);
    else
        registry->paths.insert(prefix, paths);
}

void YDir::addSearchPath(const YString &prefix, const YString &path)
{
    YDirSearchPaths *const registry = searchPathRegistry();
    if (path.isEmpty() || !registry)
        return;
    const YWriteLocker locker(&registry->lock);
    registry->paths[prefix].append(path);
}

} // namespace Tovrane
