#pragma once

#include <tovrane/core/byte_array.h>
#include <tovrane/core/flags.h>
#include <tovrane/core/list.h>
#include <tovrane/core/pair.h>
#include <tovrane/core/shared_data.h>
#include <tovrane/core/string.h>
#include <tovrane/core/string_list.h>

namespace Tovrane {

class YDataStream;
class YDebug;
struct YUrlPrivate;

/// An implicitly shared URL as RFC 3986 describes it. Most parts can be read and set in two forms:
/// decoded, as a string, and percent-encoded UTF-8, as bytes. Bad text never warns; it makes
/// isValid() false, and when it cannot be parsed all parts are empty.
///
/// **A URL and its copies belong to one thread at a time.** Parsing and converting wait until
/// their result is needed, and const members store it in the shared record without a lock. Call
/// detach() on a copy before handing it to another thread. Only making and destroying copies is
/// safe from any thread.
///
/// A URL that has been moved from can only be assigned to or destroyed.
class Y_CORE_EXPORT YUrl {
public:
    enum ParsingMode {
        Tolerant, ///< escapes what the grammar forbids
        Strict
    };

    /// An option made of several bits is in force only when all of them are set.
    enum FormattingOption {
        NoFormatting = 0,
        RemoveScheme = 0x1,
        RemovePassword = 0x2,
        RemoveUserInfo = RemovePassword | 0x4,
        RemovePort = 0x8,
        RemoveAuthority = RemoveUserInfo | RemovePort | 0x10,
        RemovePath = 0x20,
        RemoveQuery = 0x40,
        RemoveFragment = 0x80,
        StripTrailingSlashes = 0x10000
    };
    using FormattingOptions = YFlags<FormattingOption>;

    using QueryItems = YList<YPair<YString, YString>>;
    using EncodedQueryItems = YList<YPair<YByteArray, YByteArray>>;

    /// Makes the empty URL, which is not valid.
    YUrl();
    /// Reads Unicode text as setUrl() does.
    YUrl(const YString &url, ParsingMode mode = Tolerant);
    YUrl(const YUrl &other) noexcept;
    YUrl(YUrl &&other) noexcept;
    ~YUrl();
    YUrl &operator=(const YUrl &other);
    YUrl &operator=(YUrl &&other) noexcept;
    YUrl &operator=(const YString &url);

    /// Stops sharing the record with any copy.
    void detach();
    /// Make this the empty URL, with the default query delimiters.
    void clear();
    void reset() { clear(); }

    // The whole URL

    /// Replaces the URL by Unicode text. A "%" stands for itself, except in the tolerant mode: it
    /// reads "%20" as a blank, and keeps the escapes of the user information, so that "u%41" there
    /// is the user "uA" (a display text escapes what would end or divide a user name there).
    /// Brackets are those of an IP literal only in the authority, which "//" opens at the start
    /// or right behind the scheme; elsewhere the tolerant mode escapes them.
    void setUrl(const YString &url, ParsingMode mode = Tolerant);
    /// Replace the URL by, or make one of, percent-encoded text. The tolerant mode escapes each "%"
    /// that starts no escape, and what the grammar forbids, brackets outside the authority too.
    void setEncodedUrl(const YByteArray &url, ParsingMode mode = Tolerant);
    static YUrl fromEncoded(const YByteArray &url, ParsingMode mode = Tolerant);

    /// Returns the percent-encoded text, with the host in its ASCII form. Where no authority is
    /// written, a path that starts with "//" gets "/." in front, so that it is not read as one;
    /// where neither a scheme nor an authority is, a path that starts like a scheme and its ":"
    /// gets "./" in front. toString() does the same.
    YByteArray toEncoded(FormattingOptions options = NoFormatting) const;
    /// Return the text for people to read. All escapes are decoded, so it may parse as another URL.
    YString toString(FormattingOptions options = NoFormatting) const;
    operator YString() const { return toString(); }

    /// Returns whether the URL fits the grammar and the rules of "mailto", "ftp" and "http".
    bool isValid() const;
    /// Returns why isValid() was false, or an empty string.
    YString errorString() const;
    /// Returns whether no part holds anything.
    bool isEmpty() const;
    /// Return whether there is no scheme.
    bool isRelative() const;
    static bool isRelativeUrl(const YString &url) { return YUrl(url).isRelative(); }

    /// Compare the encoded texts, with case, escapes and dot segments normalized.
    bool operator==(const YUrl &other) const;
    bool operator!=(const YUrl &other) const { return !(*this == other); }
    bool operator<(const YUrl &other) const;

    // The parts

    /// The scheme, in the case in which it was written.
    YString scheme() const;
    void setScheme(const YString &scheme);

    /// The authority, "user:password@host:port". Setting an empty text changes nothing, and one
    /// without "@" keeps the user name and the password.
    YString authority() const;
    void setAuthority(const YString &authority);

    /// The user name and the password as "user:password". The setter splits at the first colon.
    YString userInfo() const;
    void setUserInfo(const YString &userInfo);

    /// The user name and, below, the password. Their encoded forms write a colon as "%3A", since
    /// an encoded text is split at the last colon before the "@".
    YString userName() const;
    void setUserName(const YString &userName);
    YByteArray encodedUserName() const;
    void setEncodedUserName(const YByteArray &userName);

    /// The password, which toEncoded() writes also behind an empty user name.
    YString password() const;
    void setPassword(const YString &password);
    YByteArray encodedPassword() const;
    void setEncodedPassword(const YByteArray &password);

    /// The host: a name as fromAce() shows it (encoded: as toAce() writes it), or an IP literal
    /// without its brackets. The setters take a text with a colon for an IP literal.
    YString host() const;
    void setHost(const YString &host);
    YByteArray encodedHost() const;
    void setEncodedHost(const YByteArray &host);

    /// The port; -1 or `defaultPort` when there is none. Setting one outside -1 to 65535 warns and
    /// sets none.
    int port() const;
    int port(int defaultPort) const;
    void setPort(int port);

    /// The path.
    YString path() const;
    void setPath(const YString &path);
    YByteArray encodedPath() const;
    void setEncodedPath(const YByteArray &path);

    /// The query without its "?", percent-encoded in both forms. Setting a null one removes it.
    YString query() const;
    void setQuery(const YString &query);
    YByteArray encodedQuery() const;
    void setEncodedQuery(const YByteArray &query);

    /// The fragment without its "#". Setting a null one removes it.
    YString fragment() const;
    void setFragment(const YString &fragment);
    YByteArray encodedFragment() const;
    void setEncodedFragment(const YByteArray &fragment);

    /// Return whether the part is present, even if it is empty.
    bool hasQuery() const;
    bool hasFragment() const;
    bool hasPort() const { return port() != -1; }

    /// Return whether the part is not empty.
    bool hasUser() const { return !userName().isEmpty(); }
    bool hasPassword() const { return !password().isEmpty(); }
    bool hasHost() const { return !host().isEmpty(); }
    bool hasPath() const { return !path().isEmpty(); }
    bool hasRef() const { return !fragment().isEmpty(); }

    /// Other names for the scheme, the user name and the fragment.
    YString protocol() const { return scheme(); }
    void setProtocol(const YString &scheme) { setScheme(scheme); }
    YString user() const { return userName(); }
    void setUser(const YString &userName) { setUserName(userName); }
    YString ref() const { return fragment(); }
    void setRef(const YString &fragment) { setFragment(fragment); }

    // The query as items. Keys are compared byte for byte in their encoded form, and an item
    // without a value delimiter has the null value.

    /// The characters between key and value ("=") and between items ("&").
    void setQueryDelimiters(char valueDelimiter, char pairDelimiter);
    char queryValueDelimiter() const;
    char queryPairDelimiter() const;

    /// Replace the query by the items; an empty list removes it.
    void setQueryItems(const QueryItems &items);
    void setEncodedQueryItems(const EncodedQueryItems &items);
    /// Append an item.
    void addQueryItem(const YString &key, const YString &value);
    void addEncodedQueryItem(const YByteArray &key, const YByteArray &value);

    /// Return all items in order.
    QueryItems queryItems() const;
    EncodedQueryItems encodedQueryItems() const;
    /// Return whether an item has this key.
    bool hasQueryItem(const YString &key) const;
    bool hasEncodedQueryItem(const YByteArray &key) const;
    /// Return the value of the first item with this key, or the null value.
    YString queryItemValue(const YString &key) const;
    YByteArray encodedQueryItemValue(const YByteArray &key) const;
    /// Return the values of all items with this key.
    YStringList allQueryItemValues(const YString &key) const;
    YList<YByteArray> allEncodedQueryItemValues(const YByteArray &key) const;

    /// Remove the first item, or all items, with this key, each with the delimiter behind it.
    void removeQueryItem(const YString &key);
    void removeEncodedQueryItem(const YByteArray &key);
    void removeAllQueryItems(const YString &key);
    void removeAllEncodedQueryItems(const YByteArray &key);

    // Resolution and paths

    /// Returns what `relative` denotes with this URL as its base (RFC 3986, section 5.2). A scheme
    /// that equals the base's counts as none. The fragment is the relative URL's, with its escapes
    /// as they are.
    YUrl resolved(const YUrl &relative) const;
    /// Returns whether the path of `child` lies below this one's, with the same scheme and
    /// authority or none.
    bool isParentOf(const YUrl &child) const;

    /// Returns the file name of a URL with the scheme "file" or none, else the null string.
    YString toLocalFile() const;
    /// Returns the "file" URL of a name; the server of a share becomes the host.
    static YUrl fromLocalFile(const YString &localFile);

    /// Return the path's last segment, and what comes before it, as YFileInfo divides them.
    YString fileName() const;
    YString dirPath() const;
    /// Replaces the whole path by the file name.
    void setFileName(const YString &name);
    /// Appends "/" and `text` to the path.
    void addPath(const YString &text);
    /// Resolves ".." against this URL and returns true.
    bool cdUp();

    // Encodings

    /// Returns UTF-8 with an escape for each byte that is in `include`, or is neither unreserved
    /// nor in `exclude`. Null stays null.
    static YByteArray toPercentEncoding(const YString &text, const YByteArray &exclude = {},
                                        const YByteArray &include = {});
    /// Decodes the escapes and reads the result as UTF-8. Null stays null.
    static YString fromPercentEncoding(const YByteArray &encoded);
    /// Do the same in place, on Latin-1 text.
    static void encode(YString &text);
    static void decode(YString &text);

    /// Returns one label as "xn--" and its Punycode (RFC 3492); an ASCII label stays as it is.
    static YByteArray toPunycode(const YString &label);
    /// Decodes a label that starts with "xn--", giving an empty string for a malformed one. Any
    /// other is read as Latin-1.
    static YString fromPunycode(const YByteArray &label);

    /// Returns the ASCII form of a domain: nameprep (RFC 3491), then Punycode label by label.
    /// Prohibited characters are dropped, and so is a label that breaks the bidirectional rule.
    static YByteArray toAce(const YString &domain);
    /// Returns the form of a domain to show: Unicode under a top-level domain on the whitelist,
    /// else the ASCII form.
    static YString fromAce(const YByteArray &domain);

    /// The top-level domains whose names are shown in Unicode. The list is the whole process's
    /// and has no lock: set it before other threads use URLs.
    static YStringList idnWhitelist();
    static void setIdnWhitelist(const YStringList &domains);

private:
    inline YUrlPrivate &record() const;
    inline YUrlPrivate &parsed() const;
    YUrlPrivate &edited();

    YSharedDataPointer<YUrlPrivate> d;
};

Y_DECLARE_FLAG_OPERATORS(YUrl::FormattingOptions)
Y_DECLARE_MOVABLE_TYPE(YUrl);

/// Write and read the encoded text as a byte array.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YUrl &url);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YUrl &url);

/// Prints toString(), which includes the password.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YUrl &url);

} // namespace Tovrane
