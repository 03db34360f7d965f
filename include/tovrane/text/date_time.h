#pragma once

#include <tovrane/core/shared_data.h>
#include <tovrane/text/date.h>
#include <tovrane/text/time.h>

namespace Tovrane {

struct YDateTimePrivate;

/// A date and a time of day in local time, in UTC or at a fixed offset from UTC.
///
/// Local time follows the C runtime's time zone. Dates before 1980 or after 2037 get the offset
/// that the same day has in the nearer of those years. Copies share a record until one changes;
/// different copies may be used by different threads.
class Y_CORE_EXPORT YDateTime {
public:
    /// Makes the null date-time.
    YDateTime();
    /// Makes the midnight that begins `date`, in local time.
    explicit YDateTime(const YDate &date);
    /// Makes `time` on `date`, in UTC or for any other `spec` in local time. A valid date with an
    /// invalid time gets midnight.
    YDateTime(const YDate &date, const YTime &time, Yx::TimeSpec spec = Yx::LocalTime);

    /// A value always has a record, so moving from one shares or exchanges it.
    YDateTime(const YDateTime &other) noexcept;
    YDateTime &operator=(const YDateTime &other) noexcept;
    YDateTime &operator=(YDateTime &&other) noexcept;
    ~YDateTime();

    /// Return the present moment, in local time or for any other `spec` in UTC.
    static YDateTime currentDateTime();
    static YDateTime currentDateTime(Yx::TimeSpec spec);

    /// Whether date and time are both null; and whether both are valid.
    bool isNull() const;
    bool isValid() const;

    /// Return the parts as they are held, without any conversion.
    YDate date() const;
    YTime time() const;
    Yx::TimeSpec timeSpec() const;
    /// Returns the seconds east of UTC of a valid value at a fixed offset, else 0.
    int utcOffset() const;

    /// Replaces the date; an invalid time becomes midnight when `date` is valid.
    void setDate(const YDate &date);
    void setTime(const YTime &time);
    /// Change what the date and time mean, but not their numbers. An offset of 0 means UTC.
    void setTimeSpec(Yx::TimeSpec spec);
    void setUtcOffset(int seconds);

    /// Return the same instant in UTC or in local time. No conversion leads to a fixed offset:
    /// asked for one, a value that has one stays as it is and any other comes in local time.
    [[nodiscard]] YDateTime toTimeSpec(Yx::TimeSpec spec) const;
    [[nodiscard]] YDateTime toLocalTime() const { return toTimeSpec(Yx::LocalTime); }
    [[nodiscard]] YDateTime toUTC() const { return toTimeSpec(Yx::UTC); }

    /// Returns the seconds since 1970-01-01 00:00 UTC, or 0xFFFFFFFF when they do not fit.
    uint toTime_t() const;
    /// Becomes that instant: in UTC when this value is in UTC or `spec` says so, else in local
    /// time.
    void setTime_t(uint seconds);
    void setTime_t(uint seconds, Yx::TimeSpec spec);
    /// Returns that instant in local time.
    static YDateTime fromTime_t(uint seconds);

    /// Return the same time of day, with the same meaning, on a date moved as YDate moves it.
    [[nodiscard]] YDateTime addDays(int days) const;
    [[nodiscard]] YDateTime addMonths(int months) const;
    [[nodiscard]] YDateTime addYears(int years) const;
    /// Return the instant that much later: in UTC when this value is, else in local time. It is
    /// null when its date cannot be held.
    [[nodiscard]] YDateTime addSecs(int seconds) const;
    [[nodiscard]] YDateTime addMSecs(yint64 msecs) const;

    /// Returns the days between the dates as they are held.
    int daysTo(const YDateTime &other) const { return date().daysTo(other.date()); }
    /// Returns the seconds from this instant to `other`, limited to the range of an int.
    int secsTo(const YDateTime &other) const;

    /// Compare the instants. Null values are equal, and come before all valid ones.
    bool operator==(const YDateTime &other) const;
    std::weak_ordering operator<=>(const YDateTime &other) const;

    /// Returns the date and time as they are held, in a fixed form: "Sat Jan 1 12:00:00 2000" (or
    /// "Sat 1. Jan ...", as the user's settings say), "2000-01-01T12:00:00" or a locale's. An
    /// invalid value gives a null string. The ISO form ends in "Z" in UTC and in "+01:30" or
    /// "-05:00" at a fixed offset; an offset of a day or more, or not of whole minutes, is written
    /// as the same instant in UTC.
    YString toString(Yx::DateFormat format = Yx::TextDateFormat) const;

    /// Returns `format` with its letters replaced, or a null string for an invalid value.
    ///
    ///     d dd ddd dddd   the day, with two digits, the short and the long name of its weekday
    ///     M MM MMM MMMM   the month, with two digits, its short and its long name
    ///     yy yyyy         the year, with two and with at least four digits
    ///     h hh H HH       the hour; h counts to 12 when the format has an A or an a
    ///     m mm s ss       the minute and the second
    ///     z zzz           the milliseconds, with as many digits as needed and with three
    ///     A AP a ap       "AM" or "PM", "am" or "pm"
    ///
    /// Names are the system locale's. Text in single quotes is copied, and '' gives one quote,
    /// inside quoted text too.
    YString toString(const YString &format) const;

    /// Returns the value that `text` spells in a fixed form, or an invalid one. It is in local
    /// time, unless the ISO form ends in "Z" (UTC) or in an offset, "+01:30", "+0130" or "+01"
    /// (or "-"), behind the time or the date; the fraction of a second stands behind "." or ",".
    /// The text form may end in "GMT" or "GMT+0100". White space at the end is ignored.
    static YDateTime fromString(const YString &text, Yx::DateFormat format = Yx::TextDateFormat);
    /// Returns the local value that the whole of `text` spells in `format`, or the null one. Parts
    /// that the format lacks, the century of yy too, are those of 1900-01-01 00:00.
    static YDateTime fromString(const YString &text, const YString &format);

private:
    friend struct YDateTimePrivate;

    YSharedDataPointer<YDateTimePrivate> d;
};

Y_DECLARE_MOVABLE_TYPE(YDateTime);

} // namespace Tovrane
