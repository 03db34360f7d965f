#include <tovrane/io/resource.h>

#include "io/resources/resource_names.h"
#include "io/resources/resource_registry.h"

#include <tovrane/core/messages.h>
#include <tovrane/io/dir.h>

#include <algorithm>

namespace Tovrane {
namespace {

/// What all roots together hold at one path. The oldest root that has a file there defines it.
struct Entry {
    resources::Roots roots;
    bool isDirectory = false;
    bool isCompressed = false;
    resources::Tree::Bytes contents;
};

Entry entryAt(const YString &path)
{
    Entry entry;
    for (const auto &root : resources::registeredRoots()) {
        const resources::Tree &tree = root->tree();
        if (const auto node = root->locateNode(path)) {
            if (entry.roots.empty())
                entry = {
                    {}, tree.isDirectory(*node), tree.isCompressed(*node), tree.contents(*node)};
            else if (entry.isDirectory != tree.isDirectory(*node))
                yWarning("YResourceInfo: Resource [%s] has both data and children!",
                         path.toUtf8().constData());
        } else if (root->stepToMountPoint(path)) {
            entry = {std::move(entry.roots), true, false, {}};
        } else {
            continue;
        }
        entry.roots.push_back(root);
    }
    return entry;
}

YStringList childrenIn(const YResourceRoot &root, const YString &path)
{
    if (const auto step = root.stepToMountPoint(path); step && !step->isEmpty())
        return YStringList(*step);
    const auto node = root.locateNode(path);
    return node ? root.tree().childNames(*node) : YStringList();
}

} // namespace

class YResourcePrivate {
public:
    /// Looks the name up, unless it has been found already.
    const YResourcePrivate &resolved();

    YString fileName;
    YLocale locale;
    YString path; ///< The absolute file path without its ":".
    Entry entry;
};

const YResourcePrivate &YResourcePrivate::resolved()
{
    if (!entry.roots.empty())
        return *this;
    if (fileName == YLatin1String(":"))
        fileName += u'/';

    // A resource that is found is named by the path under which it was found.
    const auto attach = [this](const YString &given) {
        const YString found = resources::lookupPath(given);
        entry = entryAt(found);
        if (!entry.roots.empty())
            path = found;
        return !entry.roots.empty();
    };
    path = YDir::fromNativeSeparators(fileName.startsWith(u':') ? fileName.mid(1) : fileName);
    if (path.startsWith(u'/')) {
        attach(path);
        return *this;
    }
    const YStringList directories = YResource::searchPaths() << YString();
    for (const YString &directory : directories) {
        if (attach(directory + u'/' + path))
            break;
    }
    return *this;
}

YResource::YResource(const YString &fileName, const YLocale &locale)
    : d(new YResourcePrivate{fileName, locale, {}, {}})
{}

YResource::~YResource() = default;

YString YResource::fileName() const
{
    return d->resolved().fileName;
}

void YResource::setFileName(const YString &fileName)
{
    d->fileName = fileName;
    d->entry = {};
}

YString YResource::absoluteFilePath() const
{
    return YChar(u':') + d->resolved().path;
}

YLocale YResource::locale() const
{
    return d->locale;
}

void YResource::setLocale(const YLocale &locale)
{
    d->locale = locale;
    d->entry = {};
}

bool YResource::isValid() const
{
    return !d->resolved().entry.roots.empty();
}

const uchar *YResource::data() const
{
    return d->resolved().entry.contents.data();
}

yint64 YResource::size() const
{
    return d->resolved().entry.contents.size();
}

bool YResource::isCompressed() const
{
    return d->resolved().entry.isCompressed;
}

bool YResource::isDir() const
{
    return d->resolved().entry.isDirectory;
}

YStringList YResource::children() const
{
    if (!isDir())
        return {};
    YStringList names;
    for (const auto &root : d->entry.roots)
        names += childrenIn(*root, d->path);
    names.removeDuplicates();
    return names;
}

} // namespace Tovrane
