// From the parts of a URL to its texts: encoded, for display and for comparing.

#include "io/url/url_private.h"

#include "io/url/grammar.h"

#include "core/bytes/byte_view.h"
#include "core/bytes/latin1.h"
#include "core/bytes/percent_encoding.h"

#include <tovrane/core/c_text.h>
#include <tovrane/io/data_stream.h>
#include <tovrane/io/debug.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <optional>

namespace Tovrane {
namespace {

using Options = YUrl::FormattingOptions;

/// Takes the encoded text piece by piece and tells whether it is the same as a given one, so that
/// validation builds no text for a URL that is already written as its parts would write it.
class Comparison {
public:
    explicit Comparison(std::string_view expected) : m_expected(expected) {}

    void reserve(int) {}
    Comparison &operator+=(std::string_view piece)
    {
        const std::string_view rest = m_expected.substr(std::min(m_written, m_expected.size()));
        m_same = m_same && rest.starts_with(piece);
        m_written += piece.size();
        return *this;
    }
    Comparison &operator+=(const YByteArray &piece) { return *this += bytes::view(piece); }
    Comparison &operator+=(const char *piece) { return *this += std::string_view(piece); }
    Comparison &operator+=(char byte) { return *this += std::string_view(&byte, 1); }

    /// Those two serve the stripping of slashes, which only a text that is still the same needs.
    bool endsWith(const char *tail) const
    {
        return m_same && m_expected.substr(0, m_written).ends_with(tail);
    }
    void chop(int size) { m_written -= size; }

    bool isSame() const { return m_same && m_written == m_expected.size(); }

private:
    std::string_view m_expected;
    std::size_t m_written = 0;
    bool m_same = true;
};

void put(YByteArray &text, std::string_view piece)
{
    text.append(piece.data(), int(piece.size()));
}

void put(Comparison &text, std::string_view piece)
{
    text += piece;
}

void put(YString &text, const YString &piece)
{
    text += piece;
}

/// A path is a decoded string or a view of encoded bytes.
bool startsWith(const YString &path, const char *prefix)
{
    return path.startsWith(YLatin1String(prefix));
}

bool startsWith(std::string_view path, const char *prefix)
{
    return path.starts_with(prefix);
}

bool startsWithScheme(const YString &path)
{
    return url::schemeLength(strings::view(path)) > 0;
}

bool startsWithScheme(std::string_view path)
{
    return url::schemeLength(path) > 0;
}

/// Returns whether "//" comes before `path` though there is no authority. Without it, the first
/// segment of a path that starts with "//" would be read as the host.
template <typename Path>
bool needsEmptyAuthority(const YString &scheme, const Path &path, Options options)
{
    return (scheme == YLatin1String(url::FileScheme) && startsWith(path, "/"))
           || (!options.testFlag(YUrl::RemovePath) && startsWith(path, "//"));
}

/// Returns whether a path would be read as an authority where none is written. "/." before it
/// keeps it a path, which removing its dot segments gives back.
template <typename Path>
bool needsDotSegment(const Path &path, bool withSlashes, Options options)
{
    const auto isSlash = [](auto unit) { return unit == '/'; };
    return !withSlashes && startsWith(path, "//")
           && !(options.testFlag(YUrl::StripTrailingSlashes) && std::ranges::all_of(path, isSlash));
}

/// Writes the path behind an authority, or behind its "//" when `withSlashes`. `atStart` tells
/// that neither a scheme nor "//" comes before it.
template <typename Text, typename Path>
void appendPath(Text &text, const Path &path, bool behindAuthority, bool withSlashes, bool atStart,
                Options options)
{
    if (options.testFlag(YUrl::RemovePath))
        return;
    if (behindAuthority && path.size() > 0 && !startsWith(path, "/"))
        text += '/';
    if (needsDotSegment(path, withSlashes, options))
        text += "/.";
    // A first segment that would be read as a scheme is kept a path by "./" before it.
    if (atStart && startsWithScheme(path))
        text += "./";
    if (path.size() > 0)
        put(text, path);
    while (options.testFlag(YUrl::StripTrailingSlashes) && text.endsWith("/"))
        text.chop(1);
}

/// Writes each unit as YString::toLatin1() does, without a copy of the whole text.
template <typename Text>
void putLatin1(Text &text, strings::View units)
{
    constexpr std::size_t ChunkSize = 64;
    char chunk[ChunkSize];
    while (!units.empty()) {
        const std::size_t size = std::min(units.size(), ChunkSize);
        std::ranges::transform(units.substr(0, size), chunk, latin1::byteOf);
        put(text, {chunk, size});
        units.remove_prefix(size);
    }
}

template <typename Text>
void putNumber(Text &text, int number)
{
    char digits[std::numeric_limits<int>::digits10 + 2];
    put(text, {digits, std::size_t(std::to_chars(std::begin(digits), std::end(digits), number).ptr
                                   - digits)});
}

template <typename Text>
void putHost(Text &text, url::Host &host)
{
    if (const std::optional<strings::View> plain = host.plainText())
        putLatin1(text, *plain);
    else
        text += host.encoded();
}

template <typename Text>
void appendEncodedAuthority(Text &text, YUrlPrivate &url, Options options)
{
    // A password may follow an empty user name.
    const bool withPassword = !options.testFlag(YUrl::RemovePassword) && !url.password.isEmpty();
    if (!options.testFlag(YUrl::RemoveUserInfo) && (withPassword || !url.userName.isEmpty())) {
        put(text, url.userName.encodedView());
        if (withPassword) {
            text += ':';
            put(text, url.password.encodedView());
        }
        text += '@';
    }
    putHost(text, url.host);
    if (!options.testFlag(YUrl::RemovePort) && url.port != url::NoPort) {
        text += ':';
        putNumber(text, url.port);
    }
}

/// Writes the encoded text of `url` into a byte array, or into a comparison.
template <typename Text>
void writeEncoded(Text &text, YUrlPrivate &url, Options options)
{
    const bool withScheme = !options.testFlag(YUrl::RemoveScheme) && !url.scheme.isEmpty();
    const bool withAuthority = url.hasAuthority();
    const bool withSlashes =
        !options.testFlag(YUrl::RemoveAuthority)
        && (withAuthority || needsEmptyAuthority(url.scheme, url.path.encodedView(), options));
    const bool withPath = !options.testFlag(YUrl::RemovePath) && !url.path.encodedView().empty();
    const bool withQuery = !options.testFlag(YUrl::RemoveQuery) && url.hasQuery;
    const bool withFragment = !options.testFlag(YUrl::RemoveFragment) && url.hasFragment;

    // The text is mostly put together again as it was set, and then needs no steps of growth. One
    // that nothing goes into stays null.
    if (withScheme || withSlashes || withPath || withQuery || withFragment)
        text.reserve(url.source.size());
    if (withScheme) {
        putLatin1(text, strings::view(url.scheme));
        text += ':';
    }
    if (withSlashes) {
        text += "//";
        appendEncodedAuthority(text, url, options);
    }
    appendPath(text, url.path.encodedView(), withAuthority, withSlashes,
               !withScheme && !withSlashes, options);
    if (withQuery) {
        text += '?';
        text += url.query;
    }
    if (withFragment) {
        text += '#';
        put(text, url.fragment.encodedView());
    }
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

/// Returns a user name or password as a display text shows it: decoded, except for the characters
/// that would end or divide the user information there, and a "%" that would read as an escape.
YString shownInUrl(const YString &part)
{
    constexpr strings::View Delimiters = u":@/?#[]";
    const strings::View units = strings::view(part);
    const auto needsEscape = [&](std::size_t i) {
        return Delimiters.find(units[i]) != Delimiters.npos
               || url::startsWithEscape(units.substr(i));
    };
    strings::Builder text;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (!needsEscape(i))
            continue;
        text.append(units.substr(copied, i - copied));
        text.appendLatin1(bytes::view(YByteArray(1, char(units[i])).toPercentEncoding()));
        copied = i + 1;
    }
    if (copied == 0)
        return part;
    text.append(units.substr(copied));
    return text.take();
}

} // namespace

YString YUrlPrivate::formatUserInfo(Options options, UserText form)
{
    if (options.testFlag(YUrl::RemoveUserInfo))
        return {};
    const auto shown = [form](const YString &part) {
        return form == UserText::InUrl ? shownInUrl(part) : part;
    };
    if (options.testFlag(YUrl::RemovePassword) || password.isEmpty())
        return shown(userName.decoded());
    return shown(userName.decoded()) + ':' + shown(password.decoded());
}

YString YUrlPrivate::formatAuthority(Options options, UserText form)
{
    if (options.testFlag(YUrl::RemoveAuthority))
        return {};
    YString text = formatUserInfo(options, form);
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
    YByteArray text;
    writeEncoded(text, *this, options);
    return text;
}

bool YUrlPrivate::isWrittenAs(const YByteArray &text)
{
    Comparison comparison(bytes::view(text));
    writeEncoded(comparison, *this, {});
    return comparison.isSame();
}

const YByteArray &YUrlPrivate::comparisonForm()
{
    if (normalized)
        return *normalized;
    YUrlPrivate copy = *this;
    copy.scheme = scheme.toLower();
    copy.userName.setEncoded(recoded(userName.encoded(), url::PlainInName));
    copy.password.setEncoded(recoded(password.encoded(), url::PlainInName));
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
    const bool withScheme = !options.testFlag(RemoveScheme) && !url.scheme.isEmpty();
    if (withScheme)
        text = url.scheme + ':';
    const YString authority = url.formatAuthority(options, YUrlPrivate::UserText::InUrl);
    const bool withSlashes =
        !options.testFlag(RemoveAuthority)
        && (!authority.isEmpty() || needsEmptyAuthority(url.scheme, url.path.decoded(), options));
    if (withSlashes)
        text += "//" + authority;
    appendPath(text, url.path.decoded(), !authority.isEmpty(), withSlashes,
               !withScheme && !withSlashes, options);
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
