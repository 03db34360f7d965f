// From text to the parts of a URL, and whether they make a valid one.

#include "io/url/url_private.h"

#include "core/bytes/byte_view.h"
#include "core/strings/text.h"

#include <algorithm>
#include <utility>

namespace Tovrane {
namespace {

using Text = std::string_view;

/// The reserved characters, and those of them that are allowed behind the host.
constexpr char Reserved[] = "!$&'()*+,;=:/?#@[]";
constexpr char ReservedBehindHost[] = "!$&'()*+,;=:/?#@";
/// The user information of a text also keeps its escapes.
constexpr char ReservedInUserInfo[] = "!$&'()*+,;=:/?#@[]%";

/// The stretch of a text in which brackets are taken for those of an IP literal: from the "//"
/// that opens the authority to the first "/", "?" or "#" behind it, or to the end.
struct HostRange {
    std::size_t first = 0;
    std::size_t end = 0;

    bool contains(std::size_t position) const { return position >= first && position < end; }
};

/// Finds the range in encoded bytes or in Unicode text.
template <typename Char>
HostRange findHostRange(std::basic_string_view<Char> text)
{
    constexpr Char Ends[] = {'/', '?', '#'};
    const std::size_t first = url::authorityStart(text);
    if (first == text.npos)
        return {};
    return {first, std::min(text.find_first_of({Ends, std::size(Ends)}, first), text.size())};
}

bool needsEscape(Text text, std::size_t position, HostRange host)
{
    switch (const uchar byte = text[position]) {
    case '%':
        return !url::startsWithEscape(text.substr(position));
    case '[':
    case ']':
        return !host.contains(position);
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
        return true;
    default:
        return byte <= ' ' || byte > '\x7F';
    }
}

/// Escapes the bytes that a URL may not hold, and each "%" that starts no escape. Brackets stay
/// inside the host range.
YByteArray repaired(const YByteArray &encoded, HostRange host)
{
    const Text text = bytes::view(encoded);
    YByteArray result;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!needsEscape(text, i, host))
            continue;
        result.append(&text[copied], int(i - copied));
        result += YByteArray(1, text[i]).toPercentEncoding();
        copied = i + 1;
    }
    return copied == 0 ? encoded : result.append(text.data() + copied, int(text.size() - copied));
}

YByteArray encodeUrl(YString text, YUrl::ParsingMode mode)
{
    // Being tolerant makes a difference only to escapes and brackets.
    const auto matters = [](char16_t unit) { return unit == u'%' || unit == u'[' || unit == u']'; };
    if (mode == YUrl::Strict
        || (!text.isEmpty() && std::ranges::none_of(strings::view(text), matters)))
        return url::encodePart(text, Reserved);
    text.replace(YLatin1String("%20"), YLatin1String(" "));

    // The host range and the delimiter that ends it may hold an IP literal. Its user information
    // keeps the escapes through which a display text writes what would end or divide it.
    const strings::View units = strings::view(text);
    const HostRange host = findHostRange(units);
    const std::size_t at = units.substr(0, host.end).rfind(u'@');
    const std::size_t userInfoEnd = at != units.npos && at >= host.first ? at : host.first;
    const std::size_t hostPartEnd = std::min(host.end + (host.first > 0), units.size());
    const auto piece = [&](std::size_t first, std::size_t end) {
        return text.mid(int(first), int(end - first));
    };
    const YByteArray userInfo = url::encodePart(piece(host.first, userInfoEnd), ReservedInUserInfo);
    return url::encodePart(piece(0, host.first), Reserved)
           + repaired(userInfo, {0, std::size_t(userInfo.size())})
           + url::encodePart(piece(userInfoEnd, hostPartEnd), Reserved)
           + url::encodePart(text.mid(int(hostPartEnd)), ReservedBehindHost);
}

/// Records whether the source text, of which `parts` were made, fits the grammar.
void checkSyntax(YUrlPrivate &url, const url::Components &parts)
{
    url.isValid = !url.source.isEmpty() && parts.unexpected.empty();
    url.sourceFitsGrammar = url.isValid;
    if (url.isValid)
        url.error = {};
    else if (url.source.isEmpty())
        url.error = {"empty"};
    else
        url.error = {"expected end of URL", url.source.size() - int(parts.unexpected.size())};
}

/// Returns how the parts break the rules of their scheme, or null.
const char *schemeViolation(YUrlPrivate &url)
{
    const strings::View scheme = strings::view(url.scheme);
    const bool hasHost = !url.host.displayed().isEmpty();
    if (scheme == u"mailto" && url.hasAuthority())
        return "expected empty host, username,port and password";
    if ((scheme == u"ftp" || scheme == u"http") && !hasHost && !url.path.isEmpty())
        return "the host is empty, but not the path";
    return nullptr;
}

} // namespace

void YUrlPrivate::parse()
{
    const url::Components parts = url::split(bytes::view(source));
    isParsed = true;
    hasQuery = parts.query.data();
    hasFragment = parts.fragment.data();
    checkSyntax(*this, parts);
    isValidated = !isValid;
    if (!isValid)
        return;
    parsedText = source;
    scheme = url::decodePart(parts.scheme);
    userName.setParsed(parts.userName);
    password.setParsed(parts.password);
    host.setParsed(parts.host);
    port = parts.port;
    path.setParsed(parts.path);
    query = url::toByteArray(parts.query);
    fragment.setParsed(parts.fragment);
}

void YUrlPrivate::validate()
{
    if (std::exchange(isValidated, true))
        return;
    // The text that the parts make is mostly the one that they were made of.
    if (sourceFitsGrammar && isWrittenAs(source)) {
        isValid = true;
        error = {};
    } else {
        source = toEncoded();
        checkSyntax(*this, url::split(bytes::view(source)));
    }
    if (const char *violation = isValid ? schemeViolation(*this) : nullptr) {
        isValid = false;
        error = {violation};
    }
}

YUrl::YUrl(const YString &url, ParsingMode mode) : YUrl()
{
    d->source = encodeUrl(url, mode);
}

void YUrl::setUrl(const YString &url, ParsingMode mode)
{
    *this = YUrl(url, mode);
}

YUrl YUrl::fromEncoded(const YByteArray &url, ParsingMode mode)
{
    YUrl result;
    result.d->source = mode == Tolerant ? repaired(url, findHostRange(bytes::view(url))) : url;
    return result;
}

void YUrl::setEncodedUrl(const YByteArray &url, ParsingMode mode)
{
    *this = fromEncoded(url, mode);
}

bool YUrl::isValid() const
{
    parsed().validate();
    return d->isValid;
}

YString YUrl::errorString() const
{
    if (parsed().isValid)
        return {};
    const auto [message, position] = d->error;
    YByteArray text = "Invalid URL \"" + d->source + '"';
    if (position >= 0) {
        // The place is named by what follows it; without a number, that text is shown.
        const YByteArray rest = d->source.mid(position + 1);
        const int shown = d->source.indexOf(rest) - 1;
        text += shown > 0 ? ": error at position " + YByteArray::number(shown) : ": " + rest;
    }
    text.append(": ").append(message);
    if (const char found = position >= 0 ? d->source.at(position) : '\0')
        text.append(", but found '").append(found).append('\'');
    return YString::fromLatin1(text.constData(), text.size());
}

} // namespace Tovrane
