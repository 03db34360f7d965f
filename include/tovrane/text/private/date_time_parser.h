#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/core/vector.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/date_time.h>
#include <tovrane/text/locale.h>

namespace Tovrane {

/// Reads dates and times by a format string: once, or after every keystroke in an editor that
/// derives from this class.
///
/// A format consists of fields (the letters of YDateTime::toString) and the separators around them.
/// Text in single quotes is literal, and there \' stands for a quote. An `index` is the number of a
/// field. Bad input is told by the state alone; an index or a type that a function has no answer
/// for gives a warning and -1, false or a null value. One thread at a time uses a parser.
class Y_CORE_EXPORT YDateTimeParser {
public:
    /// The types of fields.
    enum Section : int {
        NoSection = 0x00000,
        AmPmSection = 0x00001,
        MSecSection = 0x00002,
        SecondSection = 0x00004,
        MinuteSection = 0x00008,
        Hour12Section = 0x00010,
        Hour24Section = 0x00020,
        TimeSections = 0x0003f,

        DaySection = 0x00100,
        MonthSection = 0x00200,
        YearSection = 0x00400,
        YearSection2Digits = 0x00800,
        DayOfWeekSection = 0x01000,
        DateSections = 0x01f00,

        InternalSections = 0x10000, ///< The bit of the following, which stand for no text.
        FirstSection = 0x12000,
        LastSection = 0x14000,
        PopupSection = 0x18000,
    };
    using Sections = YFlags<Section>;

    /// The indexes of the nodes that are no fields.
    enum SpecialIndex { NoIndex = -1, FirstIndex = -2, LastIndex = -3 };

    enum State {
        Invalid,
        Intermediate, ///< More typing could make the text acceptable.
        Acceptable,
    };

    enum Context {
        ReadingContext, ///< Incomplete or conflicting input fails.
        EditingContext, ///< Incomplete input is judged too, and values are held within the limits.
    };

    enum AmPm { AmText, PmText };
    enum Case { UpperCase, LowerCase };
    enum AmPmMatch { NeitherAmNorPm = -1, IsAm, IsPm, MayBeAm, MayBePm, MayBeAmOrPm };

    enum FieldInfoFlag {
        NumericField = 0x01,
        FixedWidthField = 0x02,
        PartialInputField = 0x04,
        FractionField = 0x08,
    };
    using FieldInfo = YFlags<FieldInfoFlag>;

    struct SectionNode {
        Section type = NoSection;
        int position = -1; ///< In the displayed text.
        int count = -1;    ///< Of format letters; for AM/PM, 1 means upper and 0 lower case.

        bool operator==(const SectionNode &other) const = default;
    };

    /// The result of parse().
    struct StateNode {
        YString input; ///< With its corrections.
        State state = Invalid;
        bool conflicts = false; ///< Whether fields contradict each other.
        YDateTime value;
    };

    /// `type` is Date, Time or DateTime, and says which letters are fields.
    YDateTimeParser(YVariant::Type type, Context context);
    YDateTimeParser(const YDateTimeParser &other) = default;
    YDateTimeParser &operator=(const YDateTimeParser &other) = default;
    virtual ~YDateTimeParser();

    // What an editor overrides.

    /// Return the limits of the value; here the years 100 and 7999.
    virtual YDateTime getMinimum() const;
    virtual YDateTime getMaximum() const;
    /// Returns the position of the cursor in the displayed text; here -1.
    virtual int cursorPosition() const;
    /// Returns the displayed text; here `lastText`.
    virtual YString displayText() const;
    /// Returns "AM", "PM", "am" or "pm".
    virtual YString getAmPmText(AmPm which, Case letterCase) const;
    /// Returns the locale of names and digits; here `parserLocale`.
    virtual YLocale locale() const;

    // Parsing.

    /// Takes `format` on. Returns false, changing nothing, for an editor's format without fields.
    bool parseFormat(const YString &format);

    /// Judges `input` and returns its value; parts without a field are those of `current`. The case
    /// of names is corrected in place, and a short number that cannot grow gets leading zeros,
    /// which move `cursor`. With `fixUp`, every short number of a fixed width gets them.
    StateNode parse(YString &input, int &cursor, const YDateTime &current, bool fixUp) const;

    /// Returns whether `text` is acceptable and without conflicts, and then stores the parts asked
    /// for. Parts without a field are those of 1900-01-01 00:00.
    bool fromString(const YString &text, YDate *date, YTime *time) const;

    /// Reads the one field at `position` of `text`, correcting it as parse() does. Returns its
    /// number or -1, and stores its state and, if asked, the number of characters that it has.
    int parseSection(const YDateTime &current, int index, YString &text, int &cursor, int position,
                     State &state, int *used = nullptr) const;

    /// Return the month or the day, from `first` on, with the longest name that the lower-case
    /// `text` begins with; when editing, else the one that agrees furthest with it; else -1. Store
    /// the name and the number of characters that agree, if asked.
    int findMonth(const YString &text, int first, int index, YString *name = nullptr,
                  int *used = nullptr) const;
    int findDay(const YString &text, int first, int index, YString *name = nullptr,
                int *used = nullptr) const;
    /// Returns the AmPmMatch of `text`, whose case it corrects.
    int findAmPm(YString &text, int index, int *used = nullptr) const;

    /// Returns whether digits added to a field's `text`, at its end or at `insertAt` (-1: nowhere
    /// else), can make it a full number from `lowest` to `highest`.
    bool potentialValue(const YString &text, int lowest, int highest, int index,
                        const YDateTime &current, int insertAt) const;
    /// Returns whether a field's `text` is complete, as no further digit keeps it within the
    /// limits.
    bool skipToNextSection(int index, const YDateTime &current, const YString &text) const;

    // The layout of the fields.

    /// Return the node of a field or a special index, and its type.
    const SectionNode &sectionNode(int index) const;
    Section sectionType(int index) const { return sectionNode(index).type; }
    /// Return where a field begins in the displayed text.
    int sectionPos(int index) const { return sectionPos(sectionNode(index)); }
    int sectionPos(const SectionNode &node) const;
    /// Returns the number of characters that a field has in the displayed text.
    int sectionSize(int index) const;
    /// Return the number of characters that a field can have.
    int sectionMaxSize(int index) const;
    int sectionMaxSize(Section type, int count) const;
    /// Return as many characters as the field has: its own, or those of `text` from `position` on.
    YString sectionText(int index) const;
    YString sectionText(const YString &text, int index, int position) const;
    /// Return the format letters of a field.
    YString sectionFormat(int index) const;
    YString sectionFormat(Section type, int count) const;
    /// Return the names of the enumerators.
    YString sectionName(int section) const;
    YString stateName(int state) const;

    // The numbers of the fields.

    /// Returns what kind of input a field takes.
    FieldInfo fieldInfo(int index) const;
    /// Return the range of a field; that of a day depends on `current` if it is valid.
    int absoluteMin(int index) const;
    int absoluteMax(int index, const YDateTime &current = YDateTime()) const;
    /// Returns the most that a field can change a value: in milliseconds for a time, else in days.
    int maxChange(int index) const;
    /// Returns the number that a field has in `value`.
    int getDigit(const YDateTime &value, int index) const;
    /// Gives it `number`, fitting the day to the month. Returns false, changing nothing, when the
    /// result would be invalid.
    bool setDigit(YDateTime &value, int index, int number) const;

    // The state, which an editor shares.

    /// The field being edited, which wins conflicts.
    int currentSection = NoIndex;
    /// The types that the format has.
    Sections displayedSections;
    /// The day last typed, which comes back after a passage through shorter months.
    mutable int rememberedDay = -1;
    /// The text that parse() saw last.
    mutable YString lastText;
    /// The fields; parse() updates their positions.
    mutable YVector<SectionNode> nodes;
    SectionNode firstNode = {FirstSection};
    SectionNode lastNode = {LastSection};
    SectionNode noneNode = {NoSection};
    SectionNode popupNode = {PopupSection};
    /// The literal text before each field, and then the one behind the last.
    YStringList separatorTexts;
    YString formatText;
    YLocale parserLocale = YLocale::system();
    YVariant::Type valueType;
    /// When editing, corrects a day that its month lacks rather than calling it intermediate.
    bool fixDay = false;
    /// What the values made are read in.
    Yx::TimeSpec valueSpec = Yx::LocalTime;
    Context parseContext;
};

Y_DECLARE_FLAG_OPERATORS(YDateTimeParser::Sections)
Y_DECLARE_FLAG_OPERATORS(YDateTimeParser::FieldInfo)

} // namespace Tovrane
