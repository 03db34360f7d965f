// A text stream's source and options.

#include "io/streams/text_stream_private.h"

#include <tovrane/core/messages.h>
#include <tovrane/io/buffer.h>
#include <tovrane/io/file.h>

namespace Tovrane {
namespace {

// The buffer gets the caller's own array by pointer, while openCopy() passes the bytes through
// setData().
std::unique_ptr<YBuffer> openBuffer(YByteArray *array, YIODevice::OpenMode mode)
{
    auto buffer = std::make_unique<YBuffer>(array);
    buffer->open(mode);
    return buffer;
}

std::unique_ptr<YBuffer> openCopy(const YByteArray &bytes, YIODevice::OpenMode mode)
{
    auto buffer = std::make_unique<YBuffer>();
    buffer->setData(bytes);
    buffer->open(mode);
    return buffer;
}

} // namespace

// Keeps a reference to the text it flushes, so that object must outlive the notifier at the same
// address. setSource() therefore drops the notifier before it replaces the text.
YDeviceClosedNotifier::YDeviceClosedNotifier(io::DeviceText &text) : m_text(text)
{
    // Direct from any thread: a queued call would find the device closed.
    connect(text.device(), SIGNAL(aboutToClose()), SLOT(flushStream()), Yx::DirectConnection);
}

// Every change of source after construction comes through here, and the order of the steps
// matters: the former source is finished and released before the new one is put in place.
void YTextStreamPrivate::setSource(YIODevice *newDevice, YString *newString)
{
    // Pending text must go out while the former device is still alive and attached, because the
    // object that holds it is replaced below.
    deviceText.flush();
    notifier.reset();
    // If the caller passes the stream's own device again, it must survive, since the new text
    // object will point to it. Otherwise its signals are blocked first, so that nobody hears from
    // a device that is being destroyed.
    if (ownDevice && ownDevice.get() != newDevice) {
        ownDevice->blockSignals(true);
        ownDevice.reset();
    }

    // The codec and the byte order mark settings live in this object, so they are reset as well
    // and have to be set again after a change of source.
    deviceText = io::DeviceText(newDevice);
    if (newDevice)
        notifier = std::make_unique<YDeviceClosedNotifier>(deviceText);
    // Reading starts at the front of the string, whereas write() appends at its end whatever the
    // offset is.
    string = newString;
    stringOffset = 0;
    format = {};
    status = YTextStream::Ok;
}

void YTextStreamPrivate::adopt(std::unique_ptr<YIODevice> newDevice)
{
    // This must come before the assignment to ownDevice. Assigning first would destroy the former
    // device before its pending text was flushed.
    setSource(newDevice.get(), nullptr);
    ownDevice = std::move(newDevice);
}

// The false result becomes the result of checkSource(), which calls this as the last operand of
// its condition.
bool YTextStreamPrivate::warnOfNoSource()
{
    yWarning("YTextStream: No device");
    return false;
}

// The source

YTextStream::YTextStream() : d(std::make_unique<YTextStreamPrivate>()) {}

YTextStream::YTextStream(YIODevice *device) : YTextStream()
{
    setDevice(device);
}

YTextStream::YTextStream(YString *string, YIODevice::OpenMode) : YTextStream()
{
    // A new state has nothing to flush or reset, so the member is set without setSource(). The
    // open mode is ignored.
    d->string = string;
}

YTextStream::YTextStream(YByteArray *array, YIODevice::OpenMode mode) : YTextStream()
{
    d->adopt(openBuffer(array, mode));
}

YTextStream::YTextStream(const YByteArray &bytes, YIODevice::OpenMode mode) : YTextStream()
{
    d->adopt(openCopy(bytes, mode));
}

YTextStream::YTextStream(FILE *stream, YIODevice::OpenMode mode) : YTextStream()
{
    auto file = std::make_unique<YFile>();
    file->open(stream, mode);
    d->adopt(std::move(file));
}

YTextStream::~YTextStream()
{
    // Text written to a string is already in it, so only a stream with a device has work left
    // here.
    if (device())
        unsetDevice();
}

YIODevice *YTextStream::device() const
{
    return d->deviceText.device();
}

YString *YTextStream::string() const
{
    return d->string;
}

void YTextStream::setDevice(YIODevice *device)
{
    // Setting the same device again still resets the format, the status and the encoding options.
    d->setSource(device, nullptr);
}

void YTextStream::setString(YString *string, YIODevice::OpenMode)
{
    d->setSource(nullptr, string);
}

void YTextStream::flush()
{
    d->deviceText.flush();
}

bool YTextStream::atEnd() const
{
    // A stream without a source counts as ended, after a warning. Text that is decoded but not
    // consumed keeps the result false even when the device itself has reached its end.
    return !d->checkSource() || (d->unread().empty() && d->isFilledToEnd());
}

yint64 YTextStream::pos() const
{
    if (device())
        return d->deviceText.pos();
    // For a string the position counts UTF-16 units from its start.
    if (d->string)
        return d->stringOffset;
    yWarning("YTextStream::pos: no device");
    return -1;
}

bool YTextStream::seek(yint64 position)
{
    if (device())
        return d->deviceText.seek(position);
    // The end itself is a valid target: a string of 5 units accepts 0 to 5. The check also
    // guarantees that the cast to int below loses nothing.
    if (!d->string || position < 0 || position > d->string->size())
        return false;
    d->stringOffset = int(position);
    return true;
}

YTextStream::Status YTextStream::status() const
{
    return d->status;
}

void YTextStream::setStatus(Status status)
{
    // Only the first failure is kept. After ReadPastEnd, a later ReadCorruptData changes nothing
    // until resetStatus() is called.
    d->setStatus(status);
}

void YTextStream::resetStatus()
{
    // Assigned directly, because the private setStatus() ignores any change once the status is not
    // Ok.
    d->status = Ok;
}

// The encoding

YTextCodec *YTextStream::codec() const
{
    return d->deviceText.codec();
}

void YTextStream::setCodec(YTextCodec *codec)
{
    d->deviceText.setCodec(codec);
}

void YTextStream::setCodec(const char *name)
{
    // An unknown name leaves the present codec in use.
    if (YTextCodec *const codec = YTextCodec::codecForName(name))
        setCodec(codec);
}

bool YTextStream::autoDetectUnicode() const
{
    return d->deviceText.detectsUnicode();
}

void YTextStream::setAutoDetectUnicode(bool enabled)
{
    d->deviceText.setDetectsUnicode(enabled);
}

bool YTextStream::generateByteOrderMark() const
{
    return d->deviceText.writesMark();
}

void YTextStream::setGenerateByteOrderMark(bool generate)
{
    d->deviceText.setWritesMark(generate);
}

// Formatting options

YLocale YTextStream::locale() const
{
    return d->locale;
}

void YTextStream::setLocale(const YLocale &locale)
{
    d->locale = locale;
}

int YTextStream::fieldWidth() const
{
    return d->format.fieldWidth;
}

void YTextStream::setFieldWidth(int width)
{
    d->format.fieldWidth = width;
}

YChar YTextStream::padChar() const
{
    return d->format.padChar;
}

void YTextStream::setPadChar(YChar ch)
{
    d->format.padChar = ch;
}

YTextStream::FieldAlignment YTextStream::fieldAlignment() const
{
    return d->format.fieldAlignment;
}

void YTextStream::setFieldAlignment(FieldAlignment alignment)
{
    d->format.fieldAlignment = alignment;
}

int YTextStream::integerBase() const
{
    return d->format.integerBase;
}

void YTextStream::setIntegerBase(int base)
{
    d->format.integerBase = base;
}

YTextStream::NumberFlags YTextStream::numberFlags() const
{
    return d->format.numberFlags;
}

void YTextStream::setNumberFlags(NumberFlags flags)
{
    d->format.numberFlags = flags;
}

YTextStream::RealNumberNotation YTextStream::realNumberNotation() const
{
    return d->format.realNumberNotation;
}

void YTextStream::setRealNumberNotation(RealNumberNotation notation)
{
    d->format.realNumberNotation = notation;
}

int YTextStream::realNumberPrecision() const
{
    return d->format.realNumberPrecision;
}

void YTextStream::setRealNumberPrecision(int precision)
{
    // A negative precision is replaced, not rejected: -1 gives a warning and then stores 6.
    if (precision < 0) {
        yWarning("YTextStream::setRealNumberPrecision: Invalid precision (%d)", precision);
        precision = YTextStreamPrivate::DefaultPrecision;
    }
    d->format.realNumberPrecision = precision;
}

void YTextStream::reset()
{
    // Only the formatting options return to their defaults. The locale, the status, the source and
    // the encoding stay as they are.
    d->format = {};
}

} // namespace Tovrane
