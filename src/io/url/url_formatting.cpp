// From the parts of a URL to its texts: encoded, for display and for comparing.

#include "io/url/url_private.h"

#include "core/bytes/latin1.h"
#include "core/bytes/percent_encoding.h"

#include <tovrane/core/c_text.h>
#include <tovrane/io/data_stream.h>
#include <tovrane/io/debug.h>

namespace Tovrane {
namespace {

using Options = YUrl::FormattingOptions;

/// Returns whether "//" comes before `path` though there is no authority. Without it, the first
/// segment of a path that starts with "//" would be read as the host.
template <typename Text>
bool needsEmptyAuthority(const YString &scheme, const Text &path, Options options)
{
    return (scheme == YLatin1String(url::FileScheme) && path.startsWith("/"))
           || (!options.testFlag(YUrl::RemovePath) && path.startsWith("//"));
}

template <typename Text>
void appendPath(Text &text, const Text &path, bool behindAuthority, Options options)
{
    if (options.testFlag(YUrl::RemovePath))
        return;
    if (behindAuthority && !path.isEmpty() && !path.startsWith("/"))
        text += '/';
    if (!path.isEmpty())
        text += path;
    while (options.testFlag(YUrl::StripTrailingSlashes) && text.endsWith("/"))
        text.chop(1);
}

void appendEncodedAuthority(YByteArray &text, YUrlPrivate &url, Options options)
{
    if (!options.testFlag(YUrl::RemoveUserInfo) && !url.userName.isEmpty()) {
        text += url.userName.encoded();
        if (!options.testFlag(YUrl::RemovePassword) && !url.password.isEmpty())
            text.append(':').append(url.password.encoded());
        text += '@';
    }
    text += url.host.encoded();
    if (!options.testFlag(YUrl::RemovePort) && url.port != url::NoPort)
        text.append(':').append(YByteArray::number(url.port));
}

/// Gives all ways of escaping a text the same one.
YByteArray recoded(YByteArray encoded, const char *plain)
{
    if (encoded.contains('%'))
        percentRecodeInPlace(&encoded, plain);
    return encoded;
}

YByteArray recodedPath(const YByteArray &path)
{
    if (!path.contains('%'))
        return path;
    YByteArray result;
    for (const YByteArray &segment : path.split('/'))
        result.append(recoded(segment, url::PlainInPath)).append('/');
    result.chop(1);
    return result;
}

/// A query is never decoded for comparing: an escaped delimiter means something else.
void lowerEscapes(YByteArray &query)
{
    for (int i = query.indexOf('%'); i >= 0 && i + 2 < query.size();
         i = query.indexOf('%', i + 3)) {
        query[i + 1] = latin1::toLower(query.at(i + 1));
        query[i + 2] = latin1::toLower(query.at(i + 2));
    }
}

} // namespace

YString YUrlPrivate::formatUserInfo(Options options)
{
    if (options.testFlag(YUrl::RemoveUserInfo))
        return {};
    if (options.testFlag(YUrl::RemovePassword) || password.isEmpty())
        return userName.decoded();
    return userName.decoded() + ':' + password.decoded();
}

YString YUrlPrivate::formatAuthority(Options options)
{
    if (options.testFlag(YUrl::RemoveAuthority))
        return {};
    YString text = formatUserInfo(options);
    if (!text.isEmpty())
        text += '@';
    text += host.displayed();
    if (!options.testFlag(YUrl::RemovePort) && port != url::NoPort)
        text += ':' + YString::number(port);
    return text;
}

bool YUrlPrivate::hasAuthority()
{
    return !host.displayed().isEmpty() || !userName.isEmpty() || !password.isEmpty()
           || port != url::NoPort;
}

YByteArray YUrlPrivate::toEncoded(Options options)
{
    const bool withScheme = !options.testFlag(YUrl::RemoveScheme) && !scheme.isEmpty();
    const bool withAuthority = hasAuthority();
    const bool withSlashes =
        !options.testFlag(YUrl::RemoveAuthority)
        && (withAuthority || needsEmptyAuthority(scheme, path.encoded(), options));
    const bool withPath = !options.testFlag(YUrl::RemovePath) && !path.encoded().isEmpty();
    const bool withQuery = !options.testFlag(YUrl::RemoveQuery) && hasQuery;
    const bool withFragment = !options.testFlag(YUrl::RemoveFragment) && hasFragment;

    YByteArray text;
    // The text is mostly put together again as it was set, and then needs no steps of growth. One
    // that nothing goes into stays null.
    if (withScheme || withSlashes || withPath || withQuery || withFragment)
        text.reserve(source.size());
    if (withScheme)
        text.append(scheme.toLatin1()).append(':');
    if (withSlashes) {
        text += "//";
        appendEncodedAuthority(text, *this, options);
    }
    appendPath(text, path.encoded(), withAuthority, options);
    if (withQuery)
        text.append('?').append(query);
    if (withFragment)
        text.append('#').append(fragment.encoded());
    return text;
}

const YByteArray &YUrlPrivate::comparisonForm()
{
    if (normalized)
        return *normalized;
    YUrlPrivate copy = *this;
    copy.scheme = scheme.toLower();
    copy.userName.setEncoded(recoded(userName.encoded(), url::PlainInName));
    copy.password.setEncoded(recoded(password.encoded(), url::PlainInPassword));
    copy.fragment.setEncoded(recoded(fragment.encoded(), url::PlainInQuery));
    const YByteArray plainPath = recodedPath(path.encoded());
    copy.path.setEncoded(scheme.isEmpty() ? plainPath : url::removeDotSegments(plainPath));
    lowerEscapes(copy.query);
    return normalized.emplace(copy.toEncoded());
}

YByteArray YUrl::toEncoded(FormattingOptions options) const
{
    return parsed().toEncoded(options);
}

YString YUrl::toString(FormattingOptions options) const
{
    YUrlPrivate &url = parsed();
    YString text;
    if (!options.testFlag(RemoveScheme) && !url.scheme.isEmpty())
        text = url.scheme + ':';
    const YString authority = url.formatAuthority(options);
    if (!options.testFlag(RemoveAuthority)
        && (!authority.isEmpty() || needsEmptyAuthority(url.scheme, url.path.decoded(), options)))
        text += "//" + authority;
    appendPath(text, url.path.decoded(), !authority.isEmpty(), options);
    if (!options.testFlag(RemoveQuery) && url.hasQuery)
        text += '?' + url::decodePart(url.query);
    if (!options.testFlag(RemoveFragment) && url.hasFragment)
        text += '#' + url.fragment.decoded();
    return text;
}

bool YUrl::operator==(const YUrl &other) const
{
    return parsed().comparisonForm() == other.parsed().comparisonForm();
}

bool YUrl::operator<(const YUrl &other) const
{
    return ystrcmp(parsed().comparisonForm().constData(),
                   other.parsed().comparisonForm().constData())
           < 0;
}

YDataStream &operator<<(YDataStream &stream, const YUrl &url)
{
    return stream << url.toEncoded();
}

YDataStream &operator>>(YDataStream &stream, YUrl &url)
{
    YByteArray encoded;
    stream >> encoded;
    url.setEncodedUrl(encoded);
    return stream;
}

YDebug operator<<(YDebug debug, const YUrl &url)
{
    debug.maybeSpace() << "YUrl(" << url.toString() << ")";
    return debug.space();
}

} // namespace Tovrane
