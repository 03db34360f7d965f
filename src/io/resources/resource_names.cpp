/*
 * Brings the spellings of a resource name to one absolute form, asking YResource first for the
 * place where a name is found.
 */
#include "io/resources/resource_names.h"

#include <tovrane/io/dir.h>
#include <tovrane/io/resource.h>

#include <algorithm>

namespace Tovrane {

YString resources::lookupPath(const YString &path)
{
    const YString slashed = YDir::fromNativeSeparators(path);
    int slashes = 0;
    while (slashes < slashed.size() && slashed.at(slashes) == u'/')
        ++slashes;
    return YDir::cleanPath(slashed.mid(std::max(slashes - 1, 0)));
}

bool resources::isSearchedName(const YString &name)
{
    return name.startsWith(u':') && name.size() > 1 && name.at(1) != u'/' && name.at(1) != u'\\';
}

YString resources::absoluteName(const YString &name)
{
    if (const YResource resource(name); resource.isValid())
        return resource.absoluteFilePath();
    // The added slash does no harm to a name that has one: ":/a" gives "//a", which lookupPath()
    // turns back into "/a".
    return YChar(u':') + lookupPath(u'/' + name.mid(1));
}

} // namespace Tovrane
