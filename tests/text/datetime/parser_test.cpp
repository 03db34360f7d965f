// The date-time parser as an editor uses it. Reading a text once is tested through the values.

#include "support/dates.h"
#include "support/messages.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/text/private/date_time_parser.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Tovrane {
namespace {

using Parser = YDateTimeParser;
using Node = Parser::SectionNode;
using namespace test;

// Plays the part of an edit field for the parser, supplying the current value, the minimum and the
// cursor that the parser asks for.
struct Editor : Parser {
    explicit Editor(const YString &format) : Parser(YVariant::DateTime, EditingContext)
    {
        // Month and day names come out in English, whatever the locale of the machine.
        parserLocale = YLocale::c();
        EXPECT_TRUE(parseFormat(format));
    }

    YDateTime getMinimum() const override { return minimum; }
    int cursorPosition() const override { return cursor; }

    StateNode type(YString text, bool fixUp = false)
    {
        // The cursor stands at the end, as after typing. The parser moves it when a correction
        // lengthens the text, so tests can read its new place here.
        cursor = text.size();
        return parse(text, cursor, current, fixUp);
    }

    YDateTime current{YDate(2000, 1, 1)};
    // Names the base class because the override would return this very member before it has a
    // value.
    YDateTime minimum = Parser::getMinimum();
    int cursor = 0;
};

TEST(DateTimeParser, SplitsFormatsIntoFieldsAndSeparators)
{
    // Positions count in the format without its quotes, so in "'d'ddd" the field starts at 1.
    // There is one separator more than fields, with empty ones at the ends: "dd.MM.yyyy" gives "",
    // ".", "." and "", joined as "|.|.|".
    const struct {
        const char *format;
        YVector<Node> nodes;
        const char *separators;
    } cases[] = {
        {"dd.MM.yyyy",
         {{Parser::DaySection, 0, 2}, {Parser::MonthSection, 3, 2}, {Parser::YearSection, 6, 4}},
         "|.|.|"},
        {"yyy", {{Parser::YearSection2Digits, 0, 2}}, "|y"},
        {"'d'ddd", {{Parser::DayOfWeekSection, 1, 3}}, "d|"},
        {"zz", {{Parser::MSecSection, 0, 1}, {Parser::MSecSection, 1, 1}}, "||"},
        {"hh' \\''", {{Parser::Hour24Section, 0, 2}}, "| '"},
        {"hh''mm", {{Parser::Hour24Section, 0, 2}, {Parser::MinuteSection, 3, 2}}, "|'|"},
        {"'at '''h", {{Parser::Hour24Section, 4, 1}}, "at '|"},
        {"'o''clock'h", {{Parser::Hour24Section, 7, 1}}, "o'clock|"},
        {"h ap", {{Parser::Hour12Section, 0, 1}, {Parser::AmPmSection, 2, 0}}, "| |"},
    };
    for (const auto &[format, nodes, separators] : cases) {
        Editor editor(format);
        // A format without fields is refused and must leave the earlier fields and separators as
        // they were.
        EXPECT_FALSE(editor.parseFormat("'no field'"));
        EXPECT_TRUE(editor.nodes == nodes) << format;
        EXPECT_EQ(editor.separatorTexts.join("|"), separators);
        EXPECT_TRUE(std::ranges::none_of(editor.separatorTexts, &YString::isNull)) << format;
    }
}

TEST(DateTimeParser, DescribesItsFields)
{
    Editor editor("dddd d MMM yyyy zzz AP.");
    // The questions about text and position below refer to the text parsed last, so this must
    // succeed first.
    EXPECT_EQ(editor.type("Saturday 1 Jan 2000 005 PM.").state, Parser::Acceptable);
    const int numeric = Parser::NumericField, fixed = Parser::FixedWidthField,
              partial = Parser::PartialInputField, fraction = Parser::FractionField;
    // Position and text come from the typed line, but the digit comes from the other value below:
    // the year field shows 2000 and yields 2004. For a day's name the digit is the day of the
    // month, and its greatest size is that of "Wednesday".
    const struct {
        const char *name, *format, *text;
        int position, maxSize, info, digit;
    } fields[] = {
        {"DayOfWeekSection", "dddd", "Saturday", 0, 9, 0, 29},
        {"DaySection", "d", "1", 9, 2, numeric | partial, 29},
        {"MonthSection", "MMM", "Jan", 11, 3, 0, 2},
        {"YearSection", "yyyy", "2000", 15, 4, numeric | fixed, 2004},
        {"MSecSection", "zzz", "005", 20, 3, numeric | fixed | partial | fraction, 4},
        {"AmPmSection", "AP", "PM", 24, 2, fixed, 1},
    };
    YDateTime value({2004, 2, 29}, {13, 2, 3, 4});
    for (int index = 0; const auto &field : fields) {
        EXPECT_EQ(editor.sectionName(editor.sectionType(index)), field.name);
        EXPECT_EQ(editor.sectionFormat(index), field.format);
        EXPECT_EQ(editor.sectionText(index), field.text);
        EXPECT_EQ(editor.sectionPos(index), field.position);
        EXPECT_EQ(editor.sectionMaxSize(index), field.maxSize);
        EXPECT_EQ(int(editor.fieldInfo(index)), field.info);
        EXPECT_EQ(editor.getDigit(value, index++), field.digit);
    }
    // The end of the last field: "PM" starts at 24 and ends at 26, before the closing full stop.
    EXPECT_EQ(editor.sectionPos(Parser::LastIndex), 26);
    EXPECT_EQ(editor.absoluteMax(1, value), 29);

    // February 2004 ends with the 29th, so the value stays as it is.
    EXPECT_FALSE(editor.setDigit(value, 1, 30));
    // 2005 has no 29 February, so the day drops to the 28th. The next line turns 13 hours into 1.
    EXPECT_TRUE(editor.setDigit(value, 3, 2005));
    EXPECT_TRUE(editor.setDigit(value, 5, 0));
    EXPECT_EQ(value, YDateTime({2005, 2, 28}, {1, 2, 3, 4}));
}

TEST(DateTimeParser, WarnsOfMisuse)
{
    MessageCatcher catcher;
    // The format has a single field, so index 1 is already past the end.
    Editor editor("AP");
    YString text = "1";
    EXPECT_EQ(editor.sectionType(5), Parser::NoSection);
    EXPECT_EQ(editor.sectionSize(1), -1);
    EXPECT_EQ(editor.maxChange(0), -1);
    EXPECT_EQ(editor.absoluteMin(Parser::FirstIndex), -1);
    // Several kinds of field at once have no common size, and the name of such a mixture is
    // reported as unknown.
    EXPECT_EQ(editor.sectionMaxSize(Parser::TimeSections, 1), -1);
    EXPECT_FALSE(editor.setDigit(editor.current, 1, 7));
    EXPECT_EQ(editor.findMonth(text, 1, 0), -1);
    EXPECT_EQ(catcher.take(),
              (Messages{"YDateTimeParser::sectionNode() Internal error (5)",
                        "YDateTimeParser::sectionSize Internal error (1)",
                        "YDateTimeParser::maxChange() Internal error (AmPmSection)",
                        "YDateTimeParser::absoluteMin() Internal error (FirstSection, 12000)",
                        "YDateTimeParser::sectionMaxSize: Invalid section Unknown section 63",
                        "YDateTimeParser::setDigit() Internal error (Sat Jan 1 00:00:00 2000 1 7)",
                        "YDateTimeParser::findMonth Internal error"}));
}

TEST(DateTimeParser, JudgesAndCorrectsPartialInput)
{
    // A field is filled up once it cannot grow. The day "1" may still become 10 to 19 and stays,
    // while "4" and the month "2" can only be 04 and 02. Names and AM/PM take on the proper case
    // even when they are incomplete.
    const struct {
        const char *format, *typed;
        Parser::State state;
        const char *corrected;
    } cases[] = {
        {"dd.MM.yyyy", "..", Parser::Intermediate, ".."},
        {"dd.MM.yyyy", "1.2.2000", Parser::Intermediate, "1.02.2000"},
        {"dd.MM.yyyy", "4.2.2000", Parser::Acceptable, "04.02.2000"},
        {"dd.MM.yyyy", "00.01.2000", Parser::Invalid, "00.01.2000"},
        {"dd.MM.yyyy", "x.01.2000", Parser::Invalid, "x.01.2000"},
        {"dd.MM.yyyy", "30.02.2000", Parser::Intermediate, "30.02.2000"},
        {"dd.MM.yyyy", "01.01.8000", Parser::Invalid, "01.01.8000"},
        {"MMMM yyyy", "sEPT 2000", Parser::Intermediate, "Sept 2000"},
        {"MMMM yyyy", "may 2000", Parser::Acceptable, "May 2000"},
        {"h AP", "1 p", Parser::Intermediate, "1 P"},
        {"h ap", "1  M", Parser::Intermediate, "1  m"},
        {"h AP", "1 pm", Parser::Acceptable, "1 PM"},
        {"h AP", "1 x", Parser::Invalid, "1 x"},
    };
    for (const auto &[format, typed, state, corrected] : cases) {
        Editor editor(format);
        const Parser::StateNode result = editor.type(typed);
        EXPECT_EQ(result.state, state) << typed;
        EXPECT_EQ(result.input, corrected);
        // The cursor keeps to the end when zeros are put in: "4.2.2000" grows from 8 to 10
        // characters.
        EXPECT_EQ(editor.cursor, result.input.size());
    }
    // Milliseconds are read as a fraction, so "5" is half a second.
    EXPECT_EQ(Editor("zzz").type("5").value.time().msec(), 500);
    // With fixUp even a "1" that could still grow is filled up.
    EXPECT_EQ(Editor("dd.MM").type("1.1", true).input, "01.01");
}

TEST(DateTimeParser, LetsTheEditedFieldWinAConflict)
{
    // 1 January 2000 was a Saturday, so "Mon", "1" and the year "01" contradict each other.
    // Editing the day keeps the 1st, editing the weekday moves to Monday the 3rd, and editing the
    // short year gives 2001.
    const std::pair<int, YDate> cases[] = {{1, {2000, 1, 1}}, {0, {2000, 1, 3}}, {4, {2001, 1, 1}}};
    for (const auto &[edited, expected] : cases) {
        Editor editor("ddd d MMM yyyy yy");
        // Must be set before typing, since it decides which field the parser believes.
        editor.currentSection = edited;
        const Parser::StateNode result = editor.type("Mon 1 Jan 2000 01");
        EXPECT_TRUE(result.conflicts);
        EXPECT_EQ(result.value.date(), expected);
    }
}

TEST(DateTimeParser, RemembersTheDayThroughShortMonths)
{
    Editor editor("dddd dd.MM.yyyy");
    editor.fixDay = true;
    editor.currentSection = 1;
    editor.type("Monday 31.01.2000");
    editor.currentSection = 2;
    // February has no 31st, so the parser goes back to the 29th, corrects the weekday and
    // remembers the 31.
    EXPECT_EQ(editor.type("Monday 31.02.2000").input, "Tuesday 29.02.2000");
    // "Tuesday" is one letter longer than "Monday", so this also checks that field positions
    // follow the corrected text.
    EXPECT_EQ(editor.sectionText(2), "02");
    // March has 31 days again, so the remembered day replaces the 29 in the text.
    const Parser::StateNode result = editor.type("Tuesday 29.03.2000");
    EXPECT_EQ(result.input, "Friday 31.03.2000");
    EXPECT_EQ(result.value.date(), YDate(2000, 3, 31));
}

TEST(DateTimeParser, ReadsEachTextAfresh)
{
    Parser parser(YVariant::Date, Parser::ReadingContext);
    parser.parseFormat("d.M.yyyy");
    YDate date;
    // The 31 read here must not be remembered, or the next text would not give the 1st.
    EXPECT_FALSE(parser.fromString("31.2.2000", &date, nullptr));
    EXPECT_TRUE(parser.fromString("1.2.2000", &date, nullptr));
    EXPECT_EQ(date, YDate(2000, 2, 1));
}

TEST(DateTimeParser, AllowsAValueBelowTheMinimumWhileItCanStillRise)
{
    // With a minimum of 14:00 on 15 June 2000, "20" can still become 2000 or later but "19" ends
    // at 1999. "1:00" can grow to 14:00 and "3 " can be 3 PM, while "1 " is 13:00 at best. "J" may
    // become July.
    const struct {
        const char *format, *typed;
        Parser::State state;
    } cases[] = {
        {"yyyy", "20", Parser::Intermediate}, {"yyyy", "19", Parser::Invalid},
        {"yyyy", "1999", Parser::Invalid},    {"hh:mm", "1:00", Parser::Intermediate},
        {"hh:mm", "0:00", Parser::Invalid},   {"h AP", "3 ", Parser::Intermediate},
        {"h AP", "1 ", Parser::Invalid},      {"MMMM", "J", Parser::Intermediate},
    };
    for (const auto &[format, typed, state] : cases) {
        Editor editor(format);
        editor.current = YDateTime(YDate(2000, 6, 15));
        editor.minimum = YDateTime({2000, 6, 15}, {14, 0});
        EXPECT_EQ(editor.type(typed).state, state) << format << " with " << typed;
    }
}

/// Tries every way of typing on.
bool canBecome(const std::string &digits, int lowest, int highest, int insertAt)
{
    // Four digits fill the field, which ends the recursion, and the number is then final.
    if (digits.size() == 4)
        return std::stoi(digits) >= lowest && std::stoi(digits) <= highest;
    // A digit may go to the end or, unless insertAt is negative, to the cursor; both ways are
    // followed to full length.
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (canBecome(digits + digit, lowest, highest, insertAt))
            return true;
        if (insertAt >= 0
            && canBecome(std::string(digits).insert(insertAt, 1, digit), lowest, highest, insertAt))
            return true;
    }
    return false;
}

TEST(DateTimeParser, KnowsWhatANumberCanBecome)
{
    const Editor editor("yyyy dddd");
    std::mt19937 random(1);
    // The fixed seed makes the 400 rounds the same on each run, so a failure can be repeated.
    for (int round = 0; round < 400; ++round) {
        // Drops the leading 1 and one or two digits more, which keeps zeros in front: 10407 gives
        // "407" or "07".
        const std::string digits = std::to_string(10'000 + random() % 10'000).substr(2 + round % 2);
        // Ranges from -1, no insertion, to the place before the last digit. Inserting at the very
        // end would equal typing on.
        const int insertAt = int(random() % (digits.size() + 1)) - 1;
        const int lowest = random() % 10'000;
        const int highest = lowest + random() % 1000;
        ASSERT_EQ(editor.potentialValue(digits.c_str(), lowest, highest, 0, {}, insertAt),
                  canBecome(digits, lowest, highest, insertAt))
            << digits << " at " << insertAt << " from " << lowest << " to " << highest;
    }
    // Trying every digit in the eight open places of a day's name would take hours.
    EXPECT_FALSE(editor.potentialValue("m", 1, 31, 1, {}, 0));
    // The one permitted number contains no 1, so no added digits can help.
    EXPECT_FALSE(editor.potentialValue("1", 987'654'320, 987'654'320, 1, {}, 0));
}

TEST(DateTimeParser, SurvivesDamagedInput)
{
    Editor editor("dddd dd MMMM yyyy h:mm:ss.zzz AP");
    editor.fixDay = true;
    // The undamaged text lies a day below this minimum, so the search for what it can become runs
    // too.
    editor.minimum = YDateTime(YDate(2000, 2, 1));
    int round = 0;
    forEachMutation("Monday 31 January 2000 1:02:03.004 PM", 600, [&](std::string_view bytes) {
        // Nine fields and two settings of fixUp take turns: field 1 comes with fixUp in round 1
        // and without it in round 10. No result is compared, as the test is about getting through.
        editor.currentSection = ++round % editor.nodes.size();
        editor.type(YString::fromLatin1(bytes.data(), int(bytes.size())), round % 2);
    });
}

} // namespace
} // namespace Tovrane
