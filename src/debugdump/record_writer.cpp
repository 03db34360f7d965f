/*
 * Sends a record to the debugger as lines of text through OutputDebugStringA. The put functions
 * end in putChar, which collects a chunk and flushes it when it is full. finish sends the
 * remainder and the closing line, so it must come last.
 */
#include "debugdump/record_writer.h"

#include <tovrane/core/messages.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include <windows.h>

namespace Tovrane::debugdump {
namespace {

/// Room for what a line holds besides the text of the record.
constexpr int lineOverhead = 40;

} // namespace

void RecordWriter::put(std::string_view text)
{
    for (const char c : text)
        putChar(c);
}

void RecordWriter::put(const void *address)
{
    put("0x");
    putHex(reinterpret_cast<yuintptr>(address), 2 * sizeof address, "0123456789ABCDEF");
}

void RecordWriter::put(const YString &string)
{
    constexpr int maxUnits = 1'000'000;
    put("\\\"");
    for (int i = 0; i < std::min(string.size(), maxUnits); ++i) {
        const char16_t unit = string.at(i).unicode();
        if (unit >= u' ' && unit <= u'~' && unit != u'"' && unit != u'\\') {
            putChar(char(unit));
        } else {
            put("\\u");
            putHex(unit, 2 * sizeof unit, "0123456789abcdef");
        }
    }
    put("\\\"");
    if (string.size() > maxUnits)
        put("<incomplete string>");
}

void RecordWriter::putNumber(yint64 number)
{
    // The longest number, -9223372036854775808, takes 20 characters: digits10 is 18, and 2 more
    // make room for a 19th digit and the sign.
    char digits[std::numeric_limits<yint64>::digits10 + 2];
    put(std::string_view(digits, std::to_chars(digits, std::end(digits), number).ptr));
}

void RecordWriter::putHex(yuintptr value, int digitCount, const char *digits)
{
    while (digitCount-- > 0)
        putChar(digits[(value >> 4 * digitCount) & 0xf]);
}

void RecordWriter::putChar(char c)
{
    if (m_count == ChunkSize)
        flush();
    // A 0 would end the line before the length that it announces.
    m_chunk[m_count++] = m_last = c ? c : '?';
}

void RecordWriter::putCommaIfNeeded()
{
    // m_last outlives a flush, so the test also works when a new chunk has just begun.
    if (m_last == '}' || m_last == '"')
        putChar(',');
}

void RecordWriter::flush()
{
    char line[ChunkSize + lineOverhead];
    ysnprintf(line, sizeof line, "@@RXK#%d#%d,%.*s\n", m_token, m_count, m_count, m_chunk);
    OutputDebugStringA(line);
    m_count = 0;
}

void RecordWriter::finish()
{
    // The first call sends what is left, the second a line that announces length 0.
    flush();
    flush();
    char line[lineOverhead];
    ysnprintf(line, sizeof line, "@@RXK/%d/done\n", m_token);
    OutputDebugStringA(line);
}

} // namespace Tovrane::debugdump
