#include "benchmark.h"
#include "text.h"

#include <tovrane/text/text_codec.h>

namespace Tovrane::bench {
namespace {

constexpr double Target = 1.2;
constexpr UINT Western = 1252;

Timing decode(const char *name, UINT codePage)
{
    const YTextCodec *const codec = YTextCodec::codecForName(name);
    const YByteArray bytes = codec->fromUnicode(prose());
    YTextDecoder decoder(codec);
    return compare(repeat([&] { return decoder.toUnicode(bytes); }),
                   repeat([&] { return decodeWithWindows(codePage, bytes); }));
}

Timing encode(const char *name, UINT codePage, const YString &text = prose())
{
    YTextEncoder encoder(YTextCodec::codecForName(name));
    return compare(repeat([&] { return encoder.fromUnicode(text); }),
                   repeat([&] { return encodeWithWindows(codePage, text); }));
}

/// The prose without the characters beyond ASCII, which the local code page takes a short way.
YString asciiProse()
{
    return prose().replace(YChar(u'\u00e9'), YChar(u'e')).replace(YChar(u'\u20ac'), YChar(u'E'));
}

/// The prose with one character in the middle that no ANSI code page has.
YString proseWithOneOutside()
{
    YString text = prose();
    return text.insert(text.size() / 2, YChar(u'\u2603'));
}

/// Encodes with a state, which counts what the code page lacks, against without one.
Timing encodeSystemCounting()
{
    const YString text = proseWithOneOutside();
    const YTextCodec *const codec = YTextCodec::codecForName("System");
    YTextEncoder encoder(codec);
    return compare(repeat([&] { return encoder.fromUnicode(text); }),
                   repeat([&] { return codec->fromUnicode(text); }));
}

const Row rows[] = {
    {"codec: decode UTF-8", Target, [] { return decode("UTF-8", CP_UTF8); }},
    {"codec: encode UTF-8", Target, [] { return encode("UTF-8", CP_UTF8); }},
    {"codec: decode windows-1252", Target, [] { return decode("windows-1252", Western); }},
    {"codec: encode windows-1252", Target, [] { return encode("windows-1252", Western); }},
    {"codec: encode System, ASCII", Target, [] { return encode("System", CP_ACP, asciiProse()); }},
    {"codec: encode System, one outside, with a state / none", 1.5, encodeSystemCounting},
};

} // namespace
} // namespace Tovrane::bench
