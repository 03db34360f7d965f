/*
 * Gathers debug text in a record that the copies of a YDebug share and count. Spacing is part of
 * that record, so a change made through one copy holds for the others. When the last copy goes, a
 * message record hands its buffer to the message output, while one on a device or string is just
 * deleted.
 */
#include <tovrane/io/debug.h>

namespace Tovrane {

struct YDebug::Record {
    explicit Record(YxMsgType type) : stream(&buffer), type(type), isMessage(true) {}
    explicit Record(YIODevice *device) : stream(device) {}
    explicit Record(YString *string) : stream(string) {}

    YTextStream stream;
    YString buffer; ///< The text of a message.
    int ref = 1;
    YxMsgType type = YxDebugMsg;
    bool isSpacing = true;
    bool isMessage = false;
};

YDebug::YDebug(YxMsgType type) : d(new Record(type)) {}
YDebug::YDebug(YIODevice *device) : d(new Record(device)) {}
YDebug::YDebug(YString *string) : d(new Record(string)) {}

YDebug::YDebug(const YDebug &other) : d(other.d)
{
    ++d->ref;
}

YDebug &YDebug::operator=(const YDebug &other)
{
    // The copy takes its reference first and releases the old record on return, so assigning an
    // object to itself changes nothing.
    YDebug copy(other);
    std::swap(d, copy.d);
    return *this;
}

YDebug::~YDebug()
{
    if (--d->ref > 0)
        return;
    if (d->isMessage)
        yx_message_output(d->type, d->buffer.toLocal8Bit().constData());
    delete d;
}

YTextStream &YDebug::textStream()
{
    return d->stream;
}

YDebug &YDebug::space()
{
    // Besides turning spacing on, this writes a blank at once.
    d->isSpacing = true;
    return maybeSpace();
}

YDebug &YDebug::nospace()
{
    d->isSpacing = false;
    return *this;
}

YDebug &YDebug::maybeSpace()
{
    if (d->isSpacing)
        d->stream << " ";
    return *this;
}

YDebug &YDebug::operator<<(YTextStreamFunction function)
{
    d->stream << function;
    return *this;
}

YDebug &YDebug::operator<<(const YTextStreamManipulator &manipulator)
{
    d->stream << manipulator;
    return *this;
}

YDebug yDebug()
{
    return YDebug(YxDebugMsg);
}

YDebug yWarning()
{
    return YDebug(YxWarningMsg);
}

YDebug yCritical()
{
    return YDebug(YxCriticalMsg);
}

} // namespace Tovrane
