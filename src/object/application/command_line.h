#pragma once

#include <tovrane/core/char.h>

#include <type_traits>
#include <vector>

namespace Tovrane {

/// Splits a terminated command line in place at white space, and returns the terminated pieces.
///
/// Single and double quotes keep white space in a piece and are dropped. A backslash makes the
/// quote after it an ordinary character; before anything else it is ordinary itself.
template <typename Char>
std::vector<Char *> splitCommandLine(Char *text)
{
    const auto isQuote = [](Char c) { return c == '"' || c == '\''; };
    const auto isSpace = [](Char c) {
        // A byte above ASCII may be half a character of the local encoding.
        return c > 0 && YChar(char16_t(c)).isSpace();
    };
    static_assert(std::is_signed_v<char>);

    std::vector<Char *> pieces;
    for (Char *in = text;;) {
        while (isSpace(*in))
            ++in;
        if (!*in)
            return pieces;

        Char *out = pieces.emplace_back(in);
        for (Char openQuote = 0; *in && (openQuote || !isSpace(*in)); ++in) {
            if (*in == '\\' && isQuote(in[1]))
                *out++ = *++in;
            else if (*in == openQuote)
                openQuote = 0;
            else if (!openQuote && isQuote(*in))
                openQuote = *in;
            else
                *out++ = *in;
        }
        if (*in)
            ++in;
        *out = 0;
    }
}

} // namespace Tovrane
