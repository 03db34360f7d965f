// Sharing, and the parts of a URL one by one.

#include "io/url/url_private.h"

#include "core/bytes/byte_view.h"

#include <tovrane/core/messages.h>

namespace Tovrane {
namespace {

// Gives access to the parts of a URL, held in a record that copies share by reference count. The
// getters of parts read through parsed(), while the setters write through edited(), which first
// separates the record from its other owners and drops results worked out from the old parts.
// After a setter the source text may lag behind the parts until validate() writes it anew. The
// query is kept as encoded bytes, unlike the user name, password, path and fragment, which can be
// set and read in decoded or encoded form.
constexpr int LargestPort = 65535;

void assignUserInfo(YUrlPrivate &url, const YString &text)
{
    // The first colon divides, so a password may hold more of them: "ann:a:b" gives the user name
    // "ann" and the password "a:b".
    const int colon = text.indexOf(YChar(u':'));
    url.userName.setDecoded(colon < 0 ? text : text.left(colon));
    // Without a colon the password is overwritten too, so that an earlier one does not stay with
    // the new user name.
    url.password.setDecoded(colon < 0 ? YString() : text.mid(colon + 1));
}

/// Removes a colon and the digits behind it from the end of an authority and returns their number.
/// Anything else stays in the host, where the colon makes the URL invalid.
int takePort(YString &authority)
{
    const int colon = authority.lastIndexOf(YChar(u':'));
    if (colon < 0)
        return url::NoPort;
    const YByteArray digits = authority.mid(colon + 1).toLatin1();
    const std::optional<int> port = url::decimalNumber(bytes::view(digits));
    // "host:80" becomes "host" with port 80, and "host:" only loses its colon. In "[::1]" the last
    // colon is followed by "1]", which is no number, so the address stays whole.
    if (port || digits.isEmpty())
        authority.truncate(colon);
    return port.value_or(url::NoPort);
}

} // namespace

YUrl::YUrl() : d(new YUrlPrivate) {}

YUrl::YUrl(const YUrl &other) noexcept = default;
YUrl::YUrl(YUrl &&other) noexcept = default;
YUrl::~YUrl() = default;
YUrl &YUrl::operator=(const YUrl &other) = default;
YUrl &YUrl::operator=(YUrl &&other) noexcept = default;

YUrl &YUrl::operator=(const YString &url)
{
    return *this = YUrl(url);
}

void YUrl::detach()
{
    // A sole owner keeps its record, and references to it stay good.
    if (record().ref == 1)
        return;
    d.detach();
    d->error = {};
}

void YUrl::clear()
{
    *this = YUrl();
}

/// Returns the unshared record for changing a part.
YUrlPrivate &YUrl::edited()
{
    // Parsing must come before the change, since parse() fills the parts from the source and would
    // overwrite a part set earlier.
    parsed();
    detach();
    // Makes the next validate() compare the source with the changed parts and rewrite it where
    // they differ.
    d->isValidated = false;
    // comparisonForm() returns this text for as long as it is set, so a stale one would make
    // comparisons use the old parts.
    d->normalized.reset();
    return *d;
}

bool YUrl::isEmpty() const
{
    // Before parsing, the source alone decides; afterwards the parts do, as a setter does not
    // update the source.
    if (!d->isParsed)
        return d->source.isEmpty();
    return d->scheme.isEmpty() && d->userName.isEmpty() && d->password.isEmpty()
           && d->host.stored().isEmpty() && d->port == url::NoPort && d->path.isEmpty()
           && d->query.isEmpty() && d->fragment.isEmpty();
}

bool YUrl::isRelative() const
{
    // Only the scheme counts: "//host/path" is relative although it names a host.
    return parsed().scheme.isEmpty();
}

YString YUrl::scheme() const
{
    return parsed().scheme;
}

void YUrl::setScheme(const YString &scheme)
{
    edited().scheme = scheme;
}

YString YUrl::authority() const
{
    return parsed().formatAuthority();
}

void YUrl::setAuthority(const YString &authority)
{
    // An empty text changes nothing, so it cannot be used to remove an authority.
    if (authority.isEmpty())
        return;
    YUrlPrivate &url = edited();
    const int at = authority.indexOf(YChar(u'@'));
    if (at >= 0)
        assignUserInfo(url, authority.left(at));
    // Without "@", `at` is -1 and the whole text is taken; the user information then stays as it
    // was.
    YString host = authority.mid(at + 1);
    // takePort() has to run before the host is set because it cuts the port off `host`. A text
    // without a port clears the earlier one.
    url.port = takePort(host);
    url.host.setDecoded(host.trimmed());
}

YString YUrl::userInfo() const
{
    return parsed().formatUserInfo();
}

void YUrl::setUserInfo(const YString &userInfo)
{
    assignUserInfo(edited(), userInfo.trimmed());
}

YString YUrl::userName() const
{
    return parsed().userName.decoded();
}

void YUrl::setUserName(const YString &userName)
{
    edited().userName.setDecoded(userName);
}

YByteArray YUrl::encodedUserName() const
{
    return parsed().userName.encoded();
}

void YUrl::setEncodedUserName(const YByteArray &userName)
{
    edited().userName.setEncoded(userName);
}

YString YUrl::password() const
{
    return parsed().password.decoded();
}

void YUrl::setPassword(const YString &password)
{
    edited().password.setDecoded(password);
}

YByteArray YUrl::encodedPassword() const
{
    return parsed().password.encoded();
}

void YUrl::setEncodedPassword(const YByteArray &password)
{
    edited().password.setEncoded(password);
}

YString YUrl::host() const
{
    return parsed().host.name();
}

void YUrl::setHost(const YString &host)
{
    edited().host.setDecoded(host);
}

YByteArray YUrl::encodedHost() const
{
    return parsed().host.encodedName();
}

void YUrl::setEncodedHost(const YByteArray &host)
{
    setHost(url::decodePart(host));
}

int YUrl::port() const
{
    parsed().validate();
    return d->port;
}

int YUrl::port(int defaultPort) const
{
    return parsed().port == url::NoPort ? defaultPort : d->port;
}

void YUrl::setPort(int port)
{
    // NoPort itself is accepted and removes the port. A number such as 70000 does so too, after
    // the warning, instead of leaving the earlier port in place.
    if (port < url::NoPort || port > LargestPort) {
        yWarning("YUrl::setPort: Out of range");
        port = url::NoPort;
    }
    edited().port = port;
}

YString YUrl::path() const
{
    return parsed().path.decoded();
}

void YUrl::setPath(const YString &path)
{
    edited().path.setDecoded(path);
}

YByteArray YUrl::encodedPath() const
{
    return parsed().path.encoded();
}

void YUrl::setEncodedPath(const YByteArray &path)
{
    edited().path.setEncoded(path);
}

YString YUrl::query() const
{
    const YByteArray &query = parsed().query;
    // Escapes are not decoded here: "%20" stays three characters.
    return query.isNull() ? YString() : YString::fromLatin1(query.constData(), query.size());
}

void YUrl::setQuery(const YString &query)
{
    setEncodedQuery(query.toLatin1());
}

YByteArray YUrl::encodedQuery() const
{
    return parsed().query;
}

void YUrl::setEncodedQuery(const YByteArray &query)
{
    edited().query = query;
    // An empty query that is not null still counts as present and is written as a lone "?"; a null
    // one removes the "?" as well.
    d->hasQuery = !query.isNull();
}

bool YUrl::hasQuery() const
{
    return parsed().hasQuery;
}

YString YUrl::fragment() const
{
    return parsed().fragment.decoded();
}

void YUrl::setFragment(const YString &fragment)
{
    edited().fragment.setDecoded(fragment);
    // As with the query, null removes the fragment together with its "#", while an empty one keeps
    // the "#".
    d->hasFragment = !fragment.isNull();
}

YByteArray YUrl::encodedFragment() const
{
    return parsed().fragment.encoded();
}

void YUrl::setEncodedFragment(const YByteArray &fragment)
{
    edited().fragment.setEncoded(fragment);
    d->hasFragment = !fragment.isNull();
}

bool YUrl::hasFragment() const
{
    return parsed().hasFragment;
}

YByteArray YUrl::toPercentEncoding(const YString &text, const YByteArray &exclude,
                                   const YByteArray &include)
{
    return url::encodePart(text, exclude.constData(), include.constData());
}

YString YUrl::fromPercentEncoding(const YByteArray &encoded)
{
    return url::decodePart(encoded);
}

void YUrl::encode(YString &text)
{
    if (!text.isEmpty())
        text = YString::fromLatin1(toPercentEncoding(text).constData());
}

void YUrl::decode(YString &text)
{
    if (!text.isEmpty())
        text = fromPercentEncoding(text.toLatin1());
}

} // namespace Tovrane
