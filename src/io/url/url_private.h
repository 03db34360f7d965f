#pragma once

#include "io/url/grammar.h"
#include "io/url/parts.h"

#include <tovrane/io/url.h>

#include <optional>

namespace Tovrane {

/// The record of a URL. It starts as text; parse() fills the parts, which rule from then on.
struct YUrlPrivate : YSharedData {
    /// Why the URL is not valid.
    struct Error {
        const char *message = "";
        int position = -1; ///< of the offending byte in `source`, if there is one
    };

    void parse();
    void validate();

    /// How the user name and password appear in user information and authority.
    enum class UserText {
        Decoded,
        /// As in a display text, which has to read back as the same URL.
        InUrl,
    };

    YString formatUserInfo(YUrl::FormattingOptions options = {}, UserText form = UserText::Decoded);
    YString formatAuthority(YUrl::FormattingOptions options = {},
                            UserText form = UserText::Decoded);
    bool hasAuthority();
    YByteArray toEncoded(YUrl::FormattingOptions options = {});
    /// Returns whether toEncoded() would give `text`, without building it.
    bool isWrittenAs(const YByteArray &text);
    const YByteArray &comparisonForm();

    /// The text that was set, or the one that validation has put together.
    YByteArray source;
    /// The text that the parts were parsed from, into which they may still point.
    YByteArray parsedText;

    YString scheme;
    url::Part userName{url::PlainInName, url::Part::Colons::Escaped};
    url::Part password{url::PlainInName, url::Part::Colons::Escaped};
    url::Host host;
    int port = url::NoPort;
    url::Part path{url::PlainInPath};
    YByteArray query;
    url::Part fragment{url::PlainInQuery};
    bool hasQuery = false;
    bool hasFragment = false;

    char valueDelimiter = '=';
    char pairDelimiter = '&';

    bool isParsed = false;
    bool isValidated = false;
    bool isValid = false;
    /// Whether `source` is known to be well-formed, whatever its scheme asks for.
    bool sourceFitsGrammar = false;
    Error error;
    std::optional<YByteArray> normalized;
};

/// Returns the record for filling its caches, which does not change the URL's value.
inline YUrlPrivate &YUrl::record() const
{
    return const_cast<YUrlPrivate &>(*d);
}

/// Returns the record with its parts filled.
inline YUrlPrivate &YUrl::parsed() const
{
    if (!d->isParsed)
        record().parse();
    return record();
}

namespace url {

constexpr char FileScheme[] = "file";

/// Removes "." and ".." as RFC 3986, section 5.2.4 does, but keeps a relative path relative.
YByteArray removeDotSegments(const YByteArray &path);

} // namespace url
} // namespace Tovrane
