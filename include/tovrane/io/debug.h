#pragma once

#include <tovrane/core/messages.h>
#include <tovrane/core/string_ref.h>
#include <tovrane/io/text_stream.h>

namespace Tovrane {

/// Collects values into a diagnostic, with a blank behind each: `yDebug() << "size" << size`.
///
/// Copies share the text and the spacing, and all belong to one thread. A stream made for a message
/// type outputs its text when the last copy goes. A caller's device or string must outlive all
/// copies. The forms of the library's classes are in debug_forms.h, which this header includes.
class Y_CORE_EXPORT YDebug {
public:
    explicit YDebug(YxMsgType type);
    /// Write to `device`, or append to `string`, and output no message.
    explicit YDebug(YIODevice *device);
    explicit YDebug(YString *string);

    YDebug(const YDebug &other);
    YDebug &operator=(const YDebug &other);
    ~YDebug();

    /// Writes a blank and turns the spacing on.
    YDebug &space();
    /// Turns the spacing off.
    YDebug &nospace();
    /// Writes a blank if the spacing is on.
    YDebug &maybeSpace();

    /// Write "true" or "false".
    YDebug &operator<<(bool value) { return item(value ? "true" : "false"); }
    YDebug &operator<<(YBool value) { return *this << bool(value); }

    /// Write a number or an address as a text stream does; one of 64 bits always in decimal.
    YDebug &operator<<(short value) { return item(value); }
    YDebug &operator<<(ushort value) { return item(value); }
    YDebug &operator<<(int value) { return item(value); }
    YDebug &operator<<(uint value) { return item(value); }
    YDebug &operator<<(long value) { return item(value); }
    YDebug &operator<<(ulong value) { return item(value); }
    YDebug &operator<<(yint64 value) { return item(YString::number(value)); }
    YDebug &operator<<(yuint64 value) { return item(YString::number(value)); }
    YDebug &operator<<(float value) { return item(value); }
    YDebug &operator<<(double value) { return item(value); }
    YDebug &operator<<(const void *pointer) { return item(pointer); }

    /// Write text as it is.
    YDebug &operator<<(char ch) { return item(ch); }
    YDebug &operator<<(const char *text) { return item(YString::fromAscii(text)); }

    /// Write text between quotes, with nothing escaped.
    YDebug &operator<<(YChar ch) { return quoted('\'', ch); }
    YDebug &operator<<(const YString &text) { return quoted('"', text); }
    YDebug &operator<<(const YStringRef &text) { return quoted('"', text.toString()); }
    YDebug &operator<<(const YLatin1String &text) { return quoted('"', text.latin1()); }
    YDebug &operator<<(const YByteArray &bytes) { return quoted('"', bytes); }

    /// Apply a manipulator to the text stream. No blank follows.
    YDebug &operator<<(YTextStreamFunction function);
    YDebug &operator<<(const YTextStreamManipulator &manipulator);

private:
    struct Record;

    YTextStream &textStream();

    template <typename T>
    YDebug &item(const T &value)
    {
        textStream() << value;
        return maybeSpace();
    }

    template <typename T>
    YDebug &quoted(char quote, const T &value)
    {
        textStream() << quote << value << quote;
        return maybeSpace();
    }

    Record *d;
};

/// Return a stream for a message of each type.
Y_CORE_EXPORT YDebug yDebug();
Y_CORE_EXPORT YDebug yWarning();
Y_CORE_EXPORT YDebug yCritical();

} // namespace Tovrane

#include <tovrane/io/debug_forms.h>
