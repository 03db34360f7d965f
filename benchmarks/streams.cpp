#include "benchmark.h"

#include <tovrane/io/data_stream.h>
#include <tovrane/io/text_stream.h>
#include <tovrane/text/locale.h>

#include <memory>
#include <random>
#include <sstream>
#include <vector>

namespace Tovrane::bench {
namespace {

template <typename Number>
std::vector<Number> randomNumbers()
{
    std::mt19937 random(1);
    std::vector<Number> numbers(100'000);
    for (Number &number : numbers)
        number = Number(int(random()) >> random() % 24) / Number(7);
    return numbers;
}

std::vector<std::string> randomLines()
{
    std::mt19937 random(1);
    std::vector<std::string> lines(50'000);
    for (std::string &line : lines)
        line.assign(random() % 80, char('a' + random() % 26));
    return lines;
}

/// Return the items as text, one a line.
template <typename Item>
YByteArray ourText(const std::vector<Item> &items)
{
    YByteArray bytes;
    YTextStream stream(&bytes, YIODevice::WriteOnly);
    for (const Item &item : items)
        stream << item << '\n';
    stream.flush();
    return bytes;
}

template <typename Item>
std::string peerText(const std::vector<Item> &items)
{
    std::ostringstream stream;
    for (const Item &item : items)
        stream << item << '\n';
    return std::move(stream).str();
}

template <typename Number>
Timing writeNumbers()
{
    const std::vector<Number> numbers = randomNumbers<Number>();
    return compare([&] { keep(ourText(numbers)); }, [&] { keep(peerText(numbers)); });
}

template <typename Number>
Timing readNumbers()
{
    const std::string text = peerText(randomNumbers<Number>());
    const YByteArray bytes(text.c_str());
    Number number = 0;
    return compare(
        [&] {
            for (YTextStream stream(bytes); (stream >> number).status() == YTextStream::Ok;)
                keep(number);
        },
        [&] {
            for (std::istringstream stream(text); stream >> number;)
                keep(number);
        });
}

const Row binaryIntegers("data stream: write ints / ostringstream", 2.0, [] {
    const std::vector<int> numbers = randomNumbers<int>();
    return compare(
        [&] {
            YByteArray bytes;
            YDataStream stream(&bytes, YIODevice::WriteOnly);
            for (const int number : numbers)
                stream << number;
            keep(bytes);
        },
        [&] {
            std::ostringstream stream;
            for (const int &number : numbers)
                stream.write(reinterpret_cast<const char *>(&number), sizeof number);
            keep(stream);
        });
});

/// Reading is linear when one large block costs about as much as the same bytes in small ones.
const Row largeBlock("data stream: read 32 MB / 8 x 4 MB", 2.0, [] {
    constexpr int smallSize = 4 << 20;
    constexpr int count = 8;
    const auto stored = [](int size) {
        YByteArray bytes;
        YDataStream(&bytes, YIODevice::WriteOnly) << YByteArray(size, 'x');
        return bytes;
    };
    const auto read = [](const YByteArray &bytes) {
        char *block = nullptr;
        YDataStream(bytes) >> block;
        keep(std::unique_ptr<char[]>(block));
    };
    const YByteArray large = stored(count * smallSize);
    const YByteArray small = stored(smallSize);
    return compare([&] { read(large); },
                   [&] {
                       for (int i = 0; i < count; ++i)
                           read(small);
                   });
});

const Row writeInts("text stream: write ints / iostreams", 1.0, writeNumbers<int>);
const Row writeDoubles("text stream: write doubles / iostreams", 1.0, writeNumbers<double>);
const Row readInts("text stream: read ints / iostreams", 1.0, readNumbers<int>);
const Row readDoubles("text stream: read doubles / iostreams", 1.0, readNumbers<double>);

/// A real takes time linear in its digits, here the locale's own.
const Row longReal("text stream: a real of 400,000 digits / ten of 40,000", 2.0, [] {
    const YLocale locale("ar_EG");
    const auto digits = [&](int count) {
        YString ten;
        for (int digit = 1; digit <= 10; ++digit)
            ten += YChar(ushort(locale.zeroDigit().unicode() + digit % 10));
        return ten.repeated(count / 10);
    };
    const auto read = [&](YString text) {
        YTextStream stream(&text);
        stream.setLocale(locale);
        double value = 0;
        stream >> value;
        keep(value);
    };
    const YString large = digits(400'000);
    const YString small = digits(40'000);
    return compare([&] { read(large); },
                   [&] {
                       for (int i = 0; i < 10; ++i)
                           read(small);
                   });
});

const Row writeLines("text stream: write lines / iostreams", 1.0, [] {
    const std::vector<std::string> lines = randomLines();
    std::vector<YString> ourLines;
    for (const std::string &line : lines)
        ourLines.emplace_back(line.c_str());
    return compare([&] { keep(ourText(ourLines)); }, [&] { keep(peerText(lines)); });
});

const Row readLines("text stream: read lines / iostreams", 1.0, [] {
    const std::string text = peerText(randomLines());
    const YByteArray bytes(text.c_str());
    return compare(
        [&] {
            for (YTextStream stream(bytes); !stream.atEnd();)
                keep(stream.readLine());
        },
        [&] {
            for (std::istringstream stream(text); !stream.eof();) {
                std::string line;
                std::getline(stream, line);
                keep(line);
            }
        });
});

} // namespace
} // namespace Tovrane::bench
