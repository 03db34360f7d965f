#include "benchmark.h"

#include <tovrane/xml/xml_stream_reader.h>
#include <tovrane/xml/xml_stream_writer.h>

#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include <psapi.h>
#include <shlwapi.h>
#include <xmllite.h>

namespace Tovrane::bench {
namespace {

void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "xml: %s\n", what);
    std::exit(EXIT_FAILURE);
}

YByteArray records(int size)
{
    YByteArray text;
    for (int i = 0; text.size() < size; ++i) {
        const YByteArray number = YByteArray::number(i);
        text +=
            "  <record id=\"" + number + "\" kind=\"customer\">\n    <name>Name " + number
            + "</name>\n    <note>Smith &amp; Sons pay their bills on time.</note>\n  </record>\n";
    }
    return text;
}

/// Reads to the end of the input at hand, looking at every name, text and attribute.
void readAll(YXmlStreamReader &reader)
{
    while (!reader.atEnd()) {
        reader.readNext();
        keep(reader.name());
        keep(reader.text());
        if (reader.isStartElement()) {
            const YXmlStreamAttributes attributes = reader.attributes();
            for (const YXmlStreamAttribute &attribute : attributes)
                keep(attribute.value());
        }
    }
}

void readInPieces(const YByteArray &document, int size)
{
    YXmlStreamReader reader;
    for (int position = 0; position < document.size(); position += size) {
        reader.addData(document.mid(position, size));
        readAll(reader);
    }
    require(reader.isEndDocument(), "the document was refused");
}

template <typename Function>
Function *systemFunction(const char *library, const char *name)
{
    const FARPROC address = GetProcAddress(LoadLibraryA(library), name);
    require(address, name);
    return reinterpret_cast<Function *>(reinterpret_cast<void *>(address));
}

void readWithXmlLite(const YByteArray &document)
{
    static const GUID readerId = {
        0x7279fc81, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};
    static const auto createReader =
        systemFunction<decltype(CreateXmlReader)>("xmllite.dll", "CreateXmlReader");
    static const auto createStream =
        systemFunction<decltype(SHCreateMemStream)>("shlwapi.dll", "SHCreateMemStream");

    IStream *const stream =
        createStream(reinterpret_cast<const BYTE *>(document.constData()), document.size());
    IXmlReader *reader = nullptr;
    createReader(readerId, reinterpret_cast<void **>(&reader), nullptr);
    reader->SetInput(stream);

    const wchar_t *text = nullptr;
    HRESULT result;
    for (XmlNodeType type; (result = reader->Read(&type)) == S_OK;) {
        reader->GetLocalName(&text, nullptr);
        reader->GetValue(&text, nullptr);
        while (type == XmlNodeType_Element && reader->MoveToNextAttribute() == S_OK)
            reader->GetValue(&text, nullptr);
    }
    require(result == S_FALSE, "XmlLite refused the document");
    reader->Release();
    stream->Release();
}

const Row readingRecords("xml: read 4 MB of records", 0.6, [] {
    const YByteArray document = "<records>\n" + records(4'000'000) + "</records>\n";
    return compare([&] { readInPieces(document, document.size()); },
                   [&] { readWithXmlLite(document); });
});

// The peers of the next two rows read half as much: linear time gives 2, quadratic time 4.
const Row manyAttributes("xml: 50,000 attributes, against half", 3.0, [] {
    const auto tagWith = [](int count) {
        YByteArray tag = "<a";
        for (int i = 0; i < count; ++i)
            tag += " attribute" + YByteArray::number(i) + "='value'";
        return tag + "/>";
    };
    const YByteArray whole = tagWith(50'000), half = tagWith(25'000);
    return compare([&] { readInPieces(whole, whole.size()); },
                   [&] { readInPieces(half, half.size()); });
});

const Row longComment("xml: 2 MB comment in 64-byte pieces, against half", 3.0, [] {
    const auto commentOf = [](int size) { return "<!--" + YByteArray(size, 'x') + "--><a/>"; };
    const YByteArray whole = commentOf(2'000'000), half = commentOf(1'000'000);
    return compare([&] { readInPieces(whole, 64); }, [&] { readInPieces(half, 64); });
});

/// Writes `text` 20 times in Latin-1, as the content of one element each time.
void writeInLatin1(const YString &text)
{
    YByteArray bytes;
    YXmlStreamWriter writer(&bytes);
    writer.setCodec("ISO-8859-1");
    writer.writeStartElement("texts");
    for (int i = 0; i < 20; ++i)
        writer.writeTextElement("text", text);
    writer.writeEndDocument();
    keep(bytes);
}

// One character in a hundred needs a reference in the first text, and none in the second.
const Row writingLatin1("xml: write 20 MB of Latin-1 with 1% outside / without", 3.0, [] {
    YString inside;
    for (int i = 0; inside.size() < 1'000'000; ++i)
        inside += YChar(i % 100 == 99 ? u'\u00e9' : u'a' + i % 26);
    const YString outside = YString(inside).replace(YChar(u'\u00e9'), YChar(u'\u20ac'));
    return compare([&] { writeInLatin1(outside); }, [&] { writeInLatin1(inside); });
});

/// Writes `text` in the ANSI code page, as the content of one element.
void writeInSystem(const YString &text)
{
    YByteArray bytes;
    YXmlStreamWriter writer(&bytes);
    writer.setCodec("System");
    writer.writeTextElement("text", text);
    keep(bytes);
}

/// Returns `size` units of Latin letters, of which one in a hundred is `other`.
YString lettersWith(char16_t other, int size)
{
    YString text;
    for (int i = 0; text.size() < size; ++i)
        text += YChar(i % 100 == 99 ? other : u'a' + i % 26);
    return text;
}

// One character in a hundred is one that no ANSI code page has in the first text, and one that
// every Windows code page has in the second.
const Row writingSystem("xml: write 400,000 units of System, 1% outside / none", 3.0, [] {
    const YString outside = lettersWith(u'\u2603', 400'000);
    const YString inside = lettersWith(u'\u00e9', 400'000);
    return compare([&] { writeInSystem(outside); }, [&] { writeInSystem(inside); });
});

const Row writingMoreSystem("xml: write System, 1% outside, 400,000 units / 10 x 40,000", 2.0, [] {
    const YString large = lettersWith(u'\u2603', 400'000);
    const YString small = lettersWith(u'\u2603', 40'000);
    return compare([&] { writeInSystem(large); },
                   [&] {
                       for (int i = 0; i < 10; ++i)
                           writeInSystem(small);
                   });
});

// The figures of this row are megabytes of working set: after 100 MB, and after the first 10 MB.
const Row streaming("xml: memory over a 100 MB stream (MB, not ms)", 1.1, [] {
    const YByteArray piece = records(100'000);
    YXmlStreamReader reader("<records>");
    const auto workingSetAfter = [&](int pieces) {
        for (; pieces > 0; --pieces) {
            reader.addData(piece);
            readAll(reader);
        }
        require(reader.error() == YXmlStreamReader::PrematureEndOfDocumentError,
                "the stream was refused");
        PROCESS_MEMORY_COUNTERS counters{};
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return double(counters.WorkingSetSize) / 1e9;
    };
    const double early = workingSetAfter(100);
    return Timing{workingSetAfter(900), early};
});

} // namespace
} // namespace Tovrane::bench
