// Reading reals from C text, without a guard of their own. A float's text is rounded once, to
// float: rounding its double again would go the wrong way where that double is the tie of two
// floats and the text is not.

#pragma once

#include <tovrane/text/private/locale_private.h>

namespace Tovrane::numbers {

/// Returns the double nearest to the whole of a C text, as `YLocalePrivate::bytearrayToDouble`
/// does.
double cTextToDouble(const char *text, bool *ok);

/// Returns the float nearest to the whole of a C text. It fails where
/// `YLocalePrivate::bytearrayToDouble` fails and where a number rounds to infinity as a float;
/// "inf" and "nan" give their values.
float cTextToFloat(const char *text, bool *ok);

/// Returns the float nearest to `text` in the symbols of `row`, failing as `cTextToFloat` does and
/// also for infinity.
float localizedToFloat(const YLocalePrivate &row, const YString &text, bool *ok,
                       YLocalePrivate::GroupSeparatorMode mode);

} // namespace Tovrane::numbers
