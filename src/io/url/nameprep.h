#pragma once

#include "core/strings/text.h"

namespace Tovrane::url {

/// The units that end a label of a domain.
constexpr strings::View LabelSeparators = u".\u3002\uFF0E\uFF61";

/// Calls `visit(label, separator)` for each label of `domain`; the last separator is empty.
template <typename Visit>
void forEachLabel(strings::View domain, Visit visit)
{
    for (std::size_t end; (end = domain.find_first_of(LabelSeparators)) != domain.npos;) {
        visit(domain.substr(0, end), domain.substr(end, 1));
        domain.remove_prefix(end + 1);
    }
    visit(domain, strings::View());
}

/// Applies nameprep (RFC 3491) to the code points of a domain. It never fails: a prohibited
/// character is removed, as is a lone surrogate, and a label that breaks the bidirectional rule
/// becomes empty.
YString prepareName(const YString &domain);

} // namespace Tovrane::url
