#pragma once

#include <tovrane/text/text_codec.h>

namespace Tovrane {

/// The codec "TSCII" for Tamil, in which one byte stands for up to four units. Bytes and units keep
/// their order, and nothing is carried from chunk to chunk. The registry has one from the start.
class Y_CORE_EXPORT YTsciiCodec : public YTextCodec {
public:
    YTsciiCodec();
    ~YTsciiCodec() override;

    YByteArray name() const override;
    int mibEnum() const override;

protected:
    YString convertToUnicode(const char *in, int length, ConverterState *state) const override;
    YByteArray convertFromUnicode(const YChar *in, int length,
                                  ConverterState *state) const override;
};

} // namespace Tovrane
