#pragma once

#include <tovrane/core/char.h>

namespace Tovrane::YxPrivate {

/// Gives `Proxy`, a class that converts to YChar, the queries of the character it stands for.
template <typename Proxy>
class CharQueries {
public:
    char toAscii() const { return get().toAscii(); }
    char ascii() const { return get().ascii(); }
    char toLatin1() const { return get().toLatin1(); }
    char latin1() const { return get().latin1(); }
    ushort unicode() const { return get().unicode(); }
    uchar cell() const { return get().cell(); }
    uchar row() const { return get().row(); }
    bool isNull() const { return get().isNull(); }

    YChar::Category category() const { return get().category(); }
    YChar::Direction direction() const { return get().direction(); }
    YChar::Joining joining() const { return get().joining(); }
    uchar combiningClass() const { return get().combiningClass(); }
    YChar::UnicodeVersion unicodeVersion() const { return get().unicodeVersion(); }
    int digitValue() const { return get().digitValue(); }
    auto decomposition() const { return get().decomposition(); }
    YChar::Decomposition decompositionTag() const { return get().decompositionTag(); }

    bool isDigit() const { return get().isDigit(); }
    bool isLetter() const { return get().isLetter(); }
    bool isNumber() const { return get().isNumber(); }
    bool isLetterOrNumber() const { return get().isLetterOrNumber(); }
    bool isMark() const { return get().isMark(); }
    bool isPunct() const { return get().isPunct(); }
    bool isSymbol() const { return get().isSymbol(); }
    bool isLower() const { return get().isLower(); }
    bool isUpper() const { return get().isUpper(); }
    bool isTitleCase() const { return get().isTitleCase(); }
    bool isPrint() const { return get().isPrint(); }
    bool isSpace() const { return get().isSpace(); }
    bool isHighSurrogate() const { return get().isHighSurrogate(); }
    bool isLowSurrogate() const { return get().isLowSurrogate(); }

    YChar mirroredChar() const { return get().mirroredChar(); }
    bool hasMirrored() const { return get().hasMirrored(); }
    bool mirrored() const { return get().mirrored(); }
    YChar toLower() const { return get().toLower(); }
    YChar toUpper() const { return get().toUpper(); }
    YChar toTitleCase() const { return get().toTitleCase(); }
    YChar toCaseFolded() const { return get().toCaseFolded(); }
    YChar lower() const { return get().lower(); }
    YChar upper() const { return get().upper(); }

private:
    // The deduced type puts off the need for a complete YString until decomposition() is used.
    auto get() const { return static_cast<const Proxy &>(*this).operator YChar(); }
};

} // namespace Tovrane::YxPrivate
