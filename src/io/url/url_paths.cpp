// Resolving relative URLs, and URLs as file names.

#include "io/url/url_private.h"

#include "core/bytes/byte_view.h"

#include <tovrane/io/file_info.h>

namespace Tovrane {
namespace {

/// Removes the last segment, and the "/" before it if there is one. Returns whether there was.
bool removeLastSegment(YByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    path.truncate(std::max(slash, 0));
    return slash >= 0;
}

/// RFC 3986, section 5.2.3.
YByteArray joinPaths(YUrlPrivate &base, const YByteArray &relative)
{
    const YByteArray &path = base.path.encoded();
    if (relative.isEmpty())
        return path;
    if (relative.startsWith('/'))
        return relative;
    if (path.isEmpty() && base.hasAuthority())
        return '/' + relative;
    return path.left(path.lastIndexOf('/') + 1) + relative;
}

/// Returns whether `path` has the colon of a drive behind the unit at `letter`.
bool hasDriveAt(const YString &path, int letter)
{
    return path.size() > letter + 1 && path.at(letter + 1) == YChar(u':');
}

} // namespace

YByteArray url::removeDotSegments(const YByteArray &path)
{
    if (!path.contains('.'))
        return path;
    YByteArray output("");
    for (std::string_view input = bytes::view(path); !input.empty();) {
        const std::string_view segment = input.substr(0, input.find('/', 1));
        input.remove_prefix(segment.size());
        bool dropsSlash = segment == "." || segment == "..";
        if (segment == "/..")
            dropsSlash = !output.isEmpty() && !removeLastSegment(output);
        else if (!dropsSlash && segment != "/.")
            output.append(segment.data(), int(segment.size()));

        if (dropsSlash && !input.empty())
            input.remove_prefix(1);
        else if (!dropsSlash && input.empty() && (segment == "/." || segment == "/.."))
            output += '/';
    }
    return output;
}

YUrl YUrl::resolved(const YUrl &relative) const
{
    YUrlPrivate &base = parsed();
    YUrlPrivate &reference = relative.parsed();
    const bool hasOwnScheme = !reference.scheme.isEmpty() && reference.scheme != base.scheme;

    YUrl result = relative;
    if (!hasOwnScheme && !reference.hasAuthority()) {
        result.clear();
        YUrlPrivate &target = result.edited();
        target.userName = base.userName;
        target.password = base.password;
        target.host = base.host;
        target.port = base.port;
        target.path.setEncoded(joinPaths(base, reference.path.encoded()));
        const bool hasOwnQuery = reference.hasQuery || !reference.path.isEmpty();
        result.setEncodedQuery(hasOwnQuery ? reference.query : base.query);
    }
    if (!hasOwnScheme)
        result.setScheme(base.scheme);
    // The fragment's escapes are copied, not decoded: they need not spell UTF-8.
    result.setEncodedFragment(reference.fragment.encoded());
    result.setEncodedPath(url::removeDotSegments(result.encodedPath()));
    return result;
}

bool YUrl::isParentOf(const YUrl &child) const
{
    if (!child.isRelative() && child.scheme() != scheme())
        return false;
    if (child.parsed().hasAuthority() && child.authority() != authority())
        return false;
    const YString ours = path();
    const YString theirs = child.path();
    return theirs.size() > ours.size() && theirs.startsWith(ours)
           && (ours.endsWith(YChar(u'/')) || theirs.at(ours.size()) == YChar(u'/'));
}

YString YUrl::toLocalFile() const
{
    if (!isRelative() && scheme().toLower() != YLatin1String(url::FileScheme))
        return {};
    const YString name = path();
    const bool isRooted = name.startsWith(YChar(u'/'));
    if (const YString &server = d->host.stored(); !server.isEmpty())
        return "//" + server + (isRooted || name.isEmpty() ? name : '/' + name);
    return isRooted && hasDriveAt(name, 1) ? name.mid(1) : name;
}

YUrl YUrl::fromLocalFile(const YString &localFile)
{
    YString name = localFile;
    name.replace(YChar(u'\\'), YChar(u'/'));
    YUrl url;
    url.setScheme(YLatin1String(url::FileScheme));
    if (name.startsWith(YLatin1String("//"))) {
        const YString share = name.mid(2);
        const int slash = share.indexOf(YChar(u'/'));
        url.setHost(slash < 0 ? share : share.left(slash));
        if (slash >= 0)
            url.setPath(share.mid(slash));
    } else {
        url.setPath(hasDriveAt(name, 0) && !name.startsWith(YChar(u'/')) ? '/' + name : name);
    }
    return url;
}

YString YUrl::fileName() const
{
    return YFileInfo(path()).fileName();
}

YString YUrl::dirPath() const
{
    const YFileInfo info(path());
    if (info.isRelative())
        return info.path();
    const YString directory = info.absolutePath();
    return hasDriveAt(directory, 0) ? directory.mid(2) : directory;
}

void YUrl::setFileName(const YString &name)
{
    setPath(YFileInfo(name).filePath());
}

void YUrl::addPath(const YString &text)
{
    setPath(path() + '/' + text);
}

bool YUrl::cdUp()
{
    *this = resolved(fromEncoded(".."));
    return true;
}

} // namespace Tovrane
