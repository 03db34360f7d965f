#pragma once

#include <tovrane/core/string.h>
#include <tovrane/core/string_ref.h>

namespace Tovrane {

struct YXmlCharRange;

/// The character classes of XML 1.0 (fourth edition), and the kinds of text made of them. They look
/// at single UTF-16 units, so nothing outside the Basic Multilingual Plane is a member.
class Y_CORE_EXPORT YXmlUtils {
public:
    /// Return whether the unit matches the production Letter, NameChar or Char.
    static bool isLetter(YChar ch);
    static bool isNameChar(YChar ch);
    static bool isChar(YChar ch);

    /// Return whether the text is a name without a colon.
    static bool isNCName(const YString &text);
    static bool isNCName(const YStringRef &text);

    /// Returns whether the text, which may be empty, can be a public identifier.
    static bool isPublicID(const YString &text);
    /// Returns whether the text has the form of the name of an encoding.
    static bool isEncName(const YString &text);

private:
    static bool rangeContains(const YXmlCharRange *first, const YXmlCharRange *end, YChar ch);
    static bool isBaseChar(YChar ch);
    static bool isIdeographic(YChar ch);
    static bool isCombiningChar(YChar ch);
    static bool isDigit(YChar ch);
    static bool isExtender(YChar ch);
};

} // namespace Tovrane
