/*
 * Lets a stream's options be changed in the middle of a chain of stream operators. Each function
 * makes its calls on the stream it is given and returns that same stream, so the chain can go on.
 * Format settings made this way stay in force for later items until they are changed or reset. Two
 * macros generate the plain functions, and the operator applies manipulators that are objects.
 */
#include <tovrane/io/text_stream_manipulators.h>

namespace Tovrane {

YTextStream &YTextStream::operator<<(const YTextStreamManipulator &manipulator)
{
    manipulator.exec(*this);
    return *this;
}

// The call is pasted behind "stream.", so its arguments may refer to the function's parameter by
// that name, as the flag macro below does.
#define Y_DEFINE_MANIPULATOR(name, call)                                                           \
    YTextStream &name(YTextStream &stream)                                                         \
    {                                                                                              \
        stream.call;                                                                               \
        return stream;                                                                             \
    }

#define Y_DEFINE_FLAG_MANIPULATORS(set, clear, flag)                                               \
    Y_DEFINE_MANIPULATOR(set, setNumberFlags(stream.numberFlags() | YTextStream::flag))            \
    Y_DEFINE_MANIPULATOR(clear, setNumberFlags(stream.numberFlags() & ~YTextStream::flag))

// Sets base 10 explicitly, which differs from the automatic base 0: both write decimal, but only 0
// chooses the base by the prefix when reading.
Y_DEFINE_MANIPULATOR(bin, setIntegerBase(2))
Y_DEFINE_MANIPULATOR(oct, setIntegerBase(8))
Y_DEFINE_MANIPULATOR(dec, setIntegerBase(10))
Y_DEFINE_MANIPULATOR(hex, setIntegerBase(16))

Y_DEFINE_FLAG_MANIPULATORS(showbase, noshowbase, ShowBase)
Y_DEFINE_FLAG_MANIPULATORS(forcepoint, noforcepoint, ForcePoint)
Y_DEFINE_FLAG_MANIPULATORS(forcesign, noforcesign, ForceSign)
Y_DEFINE_FLAG_MANIPULATORS(uppercasebase, lowercasebase, UppercaseBase)
Y_DEFINE_FLAG_MANIPULATORS(uppercasedigits, lowercasedigits, UppercaseDigits)

Y_DEFINE_MANIPULATOR(fixed, setRealNumberNotation(YTextStream::FixedNotation))
Y_DEFINE_MANIPULATOR(scientific, setRealNumberNotation(YTextStream::ScientificNotation))

Y_DEFINE_MANIPULATOR(left, setFieldAlignment(YTextStream::AlignLeft))
Y_DEFINE_MANIPULATOR(right, setFieldAlignment(YTextStream::AlignRight))
Y_DEFINE_MANIPULATOR(center, setFieldAlignment(YTextStream::AlignCenter))

Y_DEFINE_MANIPULATOR(flush, flush())
Y_DEFINE_MANIPULATOR(reset, reset())
Y_DEFINE_MANIPULATOR(bom, setGenerateByteOrderMark(true))
Y_DEFINE_MANIPULATOR(ws, skipWhiteSpace())

YTextStream &endl(YTextStream &stream)
{
    // The newline is an item like any other and is padded: with a field width of 5 and right
    // alignment, 4 pad characters precede it.
    return stream << YChar(YLatin1Char('\n')) << flush;
}

} // namespace Tovrane
