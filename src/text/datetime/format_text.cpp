/*
 * Scans format strings from the front, with one quote character switching between letters and
 * literal text.
 */
#include "text/datetime/format_text.h"

#include <algorithm>

namespace Tovrane::dates {

using strings::View;

int runLength(View format, int limit)
{
    const View head = format.substr(0, limit);
    // A head of equal units gives npos, which min turns into its size: "dddd" with limit 4 yields
    // 4.
    return int(std::min(head.find_first_not_of(head.front()), head.size()));
}

int amPmLength(View format)
{
    return format.starts_with(u"AP") || format.starts_with(u"ap") ? 2 : 1;
}

bool hasUnquoted(View format, View letters)
{
    bool isQuoted = false;
    for (const char16_t unit : format) {
        // A doubled quote flips the state twice and so leaves it unchanged.
        isQuoted ^= unit == Quote;
        if (!isQuoted && letters.find(unit) != View::npos)
            return true;
    }
    return false;
}

YString readQuotedText(View &format)
{
    const auto takeQuote = [&] {
        const bool found = format.starts_with(Quote);
        format.remove_prefix(found);
        return found;
    };

    takeQuote();
    if (takeQuote())
        return YChar(Quote);

    strings::Builder text;
    while (true) {
        const View plain = format.substr(0, format.find(Quote));
        text.append(plain);
        format.remove_prefix(plain.size());
        // The first call takes the closing quote, the second succeeds only if another follows:
        // 'o''clock' gives o'clock. Without a closing quote, the text runs to the end.
        if (!takeQuote() || !takeQuote())
            return text.take();
        text.append(Quote);
    }
}

} // namespace Tovrane::dates
