// A codec plug-in with two encodings that shift every byte by their MIB number.

#include <tovrane/plugins/text_codec_plugin.h>
#include <tovrane/text/text_codec.h>

using namespace Tovrane;

class ShiftCodec : public YTextCodec {
public:
    explicit ShiftCodec(int mib) : m_mib(mib) {}

    YByteArray name() const override { return "Shift-" + YByteArray::number(m_mib); }
    int mibEnum() const override { return m_mib; }

protected:
    YString convertToUnicode(const char *bytes, int size, ConverterState *) const override
    {
        YString text;
        for (int i = 0; i < size; ++i)
            text += YChar(bytes[i] + m_mib);
        return text;
    }

    YByteArray convertFromUnicode(const YChar *text, int size, ConverterState *) const override
    {
        YByteArray bytes;
        for (int i = 0; i < size; ++i)
            bytes += char(text[i].unicode() - m_mib);
        return bytes;
    }

private:
    const int m_mib;
};

class ShiftPlugin : public YTextCodecPlugin {
public:
    // The lookup comes back to the loader that is scanning this plug-in.
    ShiftPlugin() { YTextCodec::codecForName("no such codec"); }

    YList<YByteArray> codecNames() const override { return {"Shift-5000", "Shift-6000"}; }
    YList<YByteArray> codecAliases() const override { return {"Shifted"}; }
    YList<int> codecMibs() const override { return {5000, 6000}; }

    YTextCodec *createCodec(int mib) override { return new ShiftCodec(mib); }
    YTextCodec *createCodec(const YByteArray &name) override
    {
        return createCodec(name == "Shift-6000" ? 6000 : 5000);
    }
};

Y_EXPORT_PLUGIN(ShiftPlugin)
