#pragma once

#include <tovrane/core/string.h>

#include <concepts>
#include <string_view>

namespace Tovrane::debugdump {

/// Writes the record of one answer to the debug output, in chunks and without using the heap.
///
/// A value is put together from pieces: texts as they are, integers in decimal, truth values as
/// words, pointers as addresses, and strings quoted and escaped.
class RecordWriter {
public:
    explicit RecordWriter(int token) : m_token(token) {}

    template <typename... Pieces>
    void attribute(const char *name, const Pieces &...pieces)
    {
        putCommaIfNeeded();
        put(name);
        put("=\"");
        (put(pieces), ...);
        put("\"");
    }

    /// Writes one child, whose attributes `write` gives.
    template <typename Write>
    void child(Write write)
    {
        putCommaIfNeeded();
        put("{");
        write();
        put("}");
    }

    /// Writes a child that has none of its own.
    template <typename Value>
    void leaf(const char *name, const Value &value, const char *type)
    {
        child([&] {
            attribute("name", name);
            attribute("value", value);
            attribute("type", type);
            attribute("numchild", 0);
        });
    }

    /// Sends the rest of the record, an empty chunk and the end line.
    void finish();

protected:
    void put(const char *text) { put(std::string_view(text ? text : "")); }

private:
    void put(std::string_view text);
    void put(const void *address);
    void put(const YString &string);
    void put(std::same_as<bool> auto value) { put(value ? "true" : "false"); }
    void put(int number) { putNumber(number); }
    void put(yuint64 number) { putNumber(yint64(number)); }

    void putNumber(yint64 number);
    void putHex(yuintptr value, int digitCount, const char *digits);
    void putChar(char c);
    void putCommaIfNeeded();
    void flush();

    static constexpr int ChunkSize = 900;

    const int m_token;
    char m_chunk[ChunkSize];
    int m_count = 0;
    char m_last = '\0';
};

} // namespace Tovrane::debugdump
