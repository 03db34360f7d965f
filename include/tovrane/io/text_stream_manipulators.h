#pragma once

// Values that act on a text stream when they are written or read: `stream << hex << 255 << endl`.

#include <tovrane/io/text_stream.h>

namespace Tovrane {

/// A call of one of the stream's setters, with its argument.
class YTextStreamManipulator {
public:
    using IntSetter = void (YTextStream::*)(int);
    using CharSetter = void (YTextStream::*)(YChar);

    YTextStreamManipulator(IntSetter setter, int argument) : m_intSetter(setter), m_int(argument) {}
    YTextStreamManipulator(CharSetter setter, YChar argument)
        : m_charSetter(setter), m_char(argument)
    {}

    /// Makes the call on `stream`.
    void exec(YTextStream &stream) const
    {
        if (m_intSetter)
            (stream.*m_intSetter)(m_int);
        else
            (stream.*m_charSetter)(m_char);
    }

private:
    IntSetter m_intSetter = nullptr;
    CharSetter m_charSetter = nullptr;
    int m_int = 0;
    YChar m_char;
};

/// Set the integer base to 2, 8, 10 and 16.
Y_CORE_EXPORT YTextStream &bin(YTextStream &stream);
Y_CORE_EXPORT YTextStream &oct(YTextStream &stream);
Y_CORE_EXPORT YTextStream &dec(YTextStream &stream);
Y_CORE_EXPORT YTextStream &hex(YTextStream &stream);

/// Set a number flag.
Y_CORE_EXPORT YTextStream &showbase(YTextStream &stream);
Y_CORE_EXPORT YTextStream &forcepoint(YTextStream &stream);
Y_CORE_EXPORT YTextStream &forcesign(YTextStream &stream);
Y_CORE_EXPORT YTextStream &uppercasebase(YTextStream &stream);
Y_CORE_EXPORT YTextStream &uppercasedigits(YTextStream &stream);

/// Clear a number flag.
Y_CORE_EXPORT YTextStream &noshowbase(YTextStream &stream);
Y_CORE_EXPORT YTextStream &noforcepoint(YTextStream &stream);
Y_CORE_EXPORT YTextStream &noforcesign(YTextStream &stream);
Y_CORE_EXPORT YTextStream &lowercasebase(YTextStream &stream);
Y_CORE_EXPORT YTextStream &lowercasedigits(YTextStream &stream);

/// Set the notation of real numbers.
Y_CORE_EXPORT YTextStream &fixed(YTextStream &stream);
Y_CORE_EXPORT YTextStream &scientific(YTextStream &stream);

/// Set the field alignment.
Y_CORE_EXPORT YTextStream &left(YTextStream &stream);
Y_CORE_EXPORT YTextStream &right(YTextStream &stream);
Y_CORE_EXPORT YTextStream &center(YTextStream &stream);

/// Writes a LF and flushes.
Y_CORE_EXPORT YTextStream &endl(YTextStream &stream);

/// Call flush(), reset(), setGenerateByteOrderMark(true) and skipWhiteSpace().
Y_CORE_EXPORT YTextStream &flush(YTextStream &stream);
Y_CORE_EXPORT YTextStream &reset(YTextStream &stream);
Y_CORE_EXPORT YTextStream &bom(YTextStream &stream);
Y_CORE_EXPORT YTextStream &ws(YTextStream &stream);

} // namespace Tovrane
