#pragma once

#include "io/streams/device_text.h"

#include <tovrane/io/text_stream.h>
#include <tovrane/text/locale.h>

namespace Tovrane {

/// Flushes a stream's text when its device is about to close.
class YDeviceClosedNotifier : public YObject {
    Y_META_OBJECT

public:
    explicit YDeviceClosedNotifier(io::DeviceText &text);

    Y_SLOT void flushStream() { m_text.flush(); }

private:
    io::DeviceText &m_text;
};

/// The state of a text stream. It gives the formatters and scanners one view of either source.
class YTextStreamPrivate {
public:
    static constexpr int DefaultPrecision = 6;
    /// The integer base that writes decimal and reads by the prefix.
    static constexpr int AutomaticBase = 0;

    struct Format {
        int realNumberPrecision = DefaultPrecision;
        int integerBase = AutomaticBase;
        int fieldWidth = 0;
        YChar padChar = YLatin1Char(' ');
        YTextStream::FieldAlignment fieldAlignment = YTextStream::AlignRight;
        YTextStream::RealNumberNotation realNumberNotation = YTextStream::SmartNotation;
        YTextStream::NumberFlags numberFlags;
    };

    /// Flushes, takes one of the sources or none, and resets everything but the locale.
    void setSource(YIODevice *newDevice, YString *newString);
    /// Takes a device that the stream has made and opened.
    void adopt(std::unique_ptr<YIODevice> newDevice);
    /// Returns whether there is a source, and warns when there is none.
    bool checkSource() const { return string || deviceText.device() || warnOfNoSource(); }

    /// The text that is at hand and not consumed. It lasts until the source is used again.
    strings::View unread() const
    {
        if (!string)
            return deviceText.unread();
        return strings::view(*string).substr(std::min(stringOffset, string->size()));
    }
    /// Tries to add to unread(). Returns false at the end of the input.
    bool fill() { return !string && deviceText.fill(); }
    void consume(int count)
    {
        if (string)
            stringOffset += count;
        else
            deviceText.consume(count);
    }
    /// Whether unread() is all that is left.
    bool isFilledToEnd() const { return string || deviceText.device()->atEnd(); }

    void write(strings::View text)
    {
        if (string)
            string->insert(string->size(), reinterpret_cast<const YChar *>(text.data()),
                           int(text.size()));
        else
            deviceText.write(text);
    }

    void setStatus(YTextStream::Status newStatus)
    {
        if (status == YTextStream::Ok)
            status = newStatus;
    }

    std::unique_ptr<YIODevice> ownDevice;
    io::DeviceText deviceText;
    /// Null without a device, which spares a stream on a string the cost of an object.
    std::unique_ptr<YDeviceClosedNotifier> notifier;
    YString *string = nullptr;
    int stringOffset = 0;
    Format format;
    YTextStream::Status status = YTextStream::Ok;
    YLocale locale = YLocale::c();

private:
    static bool warnOfNoSource();
};

} // namespace Tovrane
