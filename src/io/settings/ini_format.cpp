#include "io/settings/ini_format.h"

#include "core/bytes/byte_view.h"
#include "core/bytes/latin1.h"
#include "io/settings/ini_escapes.h"
#include "io/settings/value_texts.h"

#include <tovrane/io/io_device.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace Tovrane::settings {
namespace {

constexpr std::size_t NotFound = std::string_view::npos;

/// What some editors put at the start of a file saved as UTF-8. It is not part of the first line,
/// and the file is written without it.
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// Reading

/// A line without its indentation and comment. Quotes and backslashes carry it over line breaks.
struct Line {
    std::string_view text;
    /// The place in `text` of the first "=" outside quotes.
    std::size_t equals = NotFound;
};

void skipTo(std::string_view &data, std::size_t position)
{
    data.remove_prefix(std::min(position, data.size()));
}

void skipSpaceAndComments(std::string_view &data)
{
    for (;;) {
        skipTo(data, data.find_first_not_of(" \t\r\n"));
        if (!data.starts_with(';'))
            return;
        skipTo(data, data.find_first_of("\r\n"));
    }
}

/// Takes the next line, which is never empty, from the front of `data`.
std::optional<Line> nextIniLine(std::string_view &data)
{
    skipSpaceAndComments(data);
    if (data.empty())
        return std::nullopt;

    Line line;
    bool inQuotes = false;
    std::size_t end = 0;
    for (; end < data.size(); ++end) {
        const char byte = data[end];
        if (byte == '\\')
            end += std::max<std::size_t>(lineBreakLength(data.substr(end + 1)), 1);
        else if (byte == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && byte == '=')
            line.equals = std::min(line.equals, end);
        else if (!inQuotes && (byte == '\r' || byte == '\n' || byte == ';'))
            break;
    }
    line.text = data.substr(0, end);
    skipTo(data, end);
    return line;
}

/// "[General]" heads the keys outside any group, so a group of that name is headed "[%General]".
bool isGeneral(std::string_view name)
{
    return std::ranges::equal(name, std::string_view("general"), {}, latin1::toLower);
}

/// Returns the prefix of the keys under the header with these bytes between its brackets.
YString sectionPrefix(std::string_view header)
{
    const YByteArray trimmed = YByteArray(header.data(), int(header.size())).trimmed();
    std::string_view name = bytes::view(trimmed);
    if (isGeneral(name))
        return {};
    if (name.starts_with('%') && isGeneral(name.substr(1)))
        name.remove_prefix(1);
    return unescapeIniKey(name) + u'/';
}

/// A section that occurs again gets the further lines appended.
void addSection(YRawIniSections &sections, const YSettingsKey &key, std::string_view lines)
{
    YByteArray &known = sections[key];
    if (!known.isEmpty())
        known.append('\n');
    known.append(lines.data(), int(lines.size()));
}

YVariant readValue(std::string_view bytes, const YTextCodec *codec)
{
    const YStringList items = unescapeIniValue(bytes, codec);
    return items.size() == 1 ? textToValue(items.first()) : textListToValue(items);
}

// Writing

struct Entry {
    int position;
    YString name;
    const YVariant *value;
};

struct Section {
    /// The lowest of its keys' positions; having none counts as the highest.
    uint position = UINT_MAX;
    YString name;
    std::vector<Entry> entries;
};

/// Orders sections or entries.
constexpr auto comesFirst = [](const auto &a, const auto &b) {
    return std::tie(a.position, a.name) < std::tie(b.position, b.name);
};

/// Returns the keys in the order of the file. The first level of a key is its section.
std::vector<Section> arrange(const YSettingsKeyMap &keys)
{
    std::map<YString, Section> byName;
    for (const auto &[key, value] : keys) {
        const int slash = key.spelling.indexOf(YChar(u'/'));
        const YString name = key.spelling.left(std::max(slash, 0));
        Section &section = byName[name];
        section.name = name;
        section.position = std::min(section.position, uint(key.position));
        section.entries.push_back({key.position, key.spelling.mid(slash + 1), &value});
    }

    std::vector<Section> sections;
    for (auto &[name, section] : byName) {
        std::ranges::sort(section.entries, comesFirst);
        sections.push_back(std::move(section));
    }
    std::ranges::sort(sections, comesFirst);
    return sections;
}

std::string headerOf(const YString &sectionName)
{
    const std::string name = escapeIniKey(sectionName);
    if (name.empty())
        return "[General]";
    return isGeneral(name) ? "[%General]" : '[' + name + ']';
}

std::string encodeValue(const YVariant &value, const YTextCodec *codec)
{
    if (value.type() == YVariant::StringList
        || (value.type() == YVariant::List && value.toList().size() != 1))
        return escapeIniStringList(elementTexts(value), codec);
    return escapeIniString(valueToText(value), codec);
}

} // namespace

bool splitIniSections(std::string_view data, YRawIniSections &sections)
{
    if (data.starts_with(Utf8Mark))
        data.remove_prefix(Utf8Mark.size());
    bool wellFormed = true;
    YSettingsKey section(YString(), Yx::CaseInsensitive, 0);
    const char *sectionStart = data.data();
    for (int position = 0; const std::optional<Line> line = nextIniLine(data); ++position) {
        if (!line->text.starts_with('['))
            continue;
        addSection(sections, section, {sectionStart, line->text.data()});

        const std::string_view header = line->text.substr(1);
        const std::size_t bracket = header.find(']');
        wellFormed &= bracket != NotFound;
        section = {sectionPrefix(header.substr(0, bracket)), Yx::CaseInsensitive, ++position};
        sectionStart = data.data();
    }
    addSection(sections, section, {sectionStart, data.data()});
    return wellFormed;
}

bool parseIniSection(const YSettingsKey &section, std::string_view lines, YSettingsKeyMap &keys,
                     const YTextCodec *codec)
{
    bool wellFormed = true;
    int position = section.position;
    while (const std::optional<Line> line = nextIniLine(lines)) {
        if (line->equals == NotFound) {
            wellFormed = false;
            continue;
        }
        std::string_view name = line->text.substr(0, line->equals);
        name = name.substr(0, name.find_last_not_of(IniBlanks) + 1);
        keys.insert_or_assign(
            {section.spelling + unescapeIniKey(name), Yx::CaseInsensitive, position++},
            readValue(line->text.substr(line->equals + 1), codec));
    }
    return wellFormed;
}

bool writeIniData(YIODevice &device, const YSettingsKeyMap &keys, const YTextCodec *codec)
{
    std::string text;
    for (const Section &section : arrange(keys)) {
        if (!text.empty())
            text += "\r\n";
        text += headerOf(section.name) + "\r\n";
        for (const Entry &entry : section.entries)
            text += escapeIniKey(entry.name) + '=' + encodeValue(*entry.value, codec) + "\r\n";
    }
    return device.write(text.data(), text.size()) == std::ssize(text);
}

} // namespace Tovrane::settings
