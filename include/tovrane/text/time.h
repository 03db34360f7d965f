#pragma once

#include <tovrane/core/namespace.h>
#include <tovrane/core/string.h>

#include <compare>

namespace Tovrane {

/// A time of day to the millisecond, or the null time; also a stopwatch.
///
/// A time that is not valid reads as midnight, in differences and sums too. A plain value, which
/// any thread may use.
class Y_CORE_EXPORT YTime {
public:
    enum : int {
        MSecsPerSecond = 1000,
        MSecsPerMinute = 60 * MSecsPerSecond,
        MSecsPerHour = 60 * MSecsPerMinute,
        MSecsPerDay = 24 * MSecsPerHour,
    };

    /// Makes the null time.
    constexpr YTime() = default;
    /// Makes that time, or the null time when a part is out of range.
    YTime(int hour, int minute, int second = 0, int msec = 0)
    {
        setHMS(hour, minute, second, msec);
    }

    /// Return the time now, in local time or for any other `spec` in UTC.
    static YTime currentTime();
    static YTime currentTime(Yx::TimeSpec spec);

    bool isNull() const { return m_msecs == NullTime; }
    /// Only a time from a damaged stream can be neither null nor valid.
    bool isValid() const { return m_msecs >= 0 && m_msecs < MSecsPerDay; }
    /// Returns whether every part is in its range.
    static bool isValid(int hour, int minute, int second, int msec = 0);

    /// Return the parts of the time.
    int hour() const { return sinceMidnight() / MSecsPerHour; }
    int minute() const { return sinceMidnight() % MSecsPerHour / MSecsPerMinute; }
    int second() const { return sinceMidnight() % MSecsPerMinute / MSecsPerSecond; }
    int msec() const { return sinceMidnight() % MSecsPerSecond; }

    /// Becomes that time, or the null time when there is none, and returns whether there is one.
    bool setHMS(int hour, int minute, int second, int msec = 0);

    /// Return the time that much later, going round at midnight. The result is always valid.
    [[nodiscard]] YTime addSecs(int seconds) const;
    [[nodiscard]] YTime addMSecs(int msecs) const;
    /// Return the span to `other` within one day; whole seconds are cut toward zero.
    int secsTo(const YTime &other) const { return msecsTo(other) / MSecsPerSecond; }
    int msecsTo(const YTime &other) const { return other.sinceMidnight() - sinceMidnight(); }

    /// The null time comes before midnight.
    std::strong_ordering operator<=>(const YTime &other) const = default;

    /// Becomes the current time. The stopwatch follows the local clock and goes round in a day.
    void start() { *this = currentTime(); }
    /// Returns the milliseconds from this time to now.
    int elapsed() const;
    /// Returns them too, and starts again.
    int restart();

    /// Returns the time as "13:05:09" or in a locale's form; a null string when it is not valid.
    YString toString(Yx::DateFormat format = Yx::TextDateFormat) const;
    /// Returns the time in a format of the letters that YDateTime::toString lists.
    YString toString(const YString &format) const;

    /// Return the time that `text` spells in that form, or the null time. The text and ISO forms
    /// take a fraction of a second behind "." or "," as well: "13:05:09.25". A time alone has no
    /// offset from UTC, so "13:05:09+01:00" gives the null time.
    static YTime fromString(const YString &text, Yx::DateFormat format = Yx::TextDateFormat);
    static YTime fromString(const YString &text, const YString &format);

private:
    static constexpr int NullTime = -1;

    int sinceMidnight() const { return isValid() ? m_msecs : 0; }
    YTime movedBy(yint64 msecs) const;

    int m_msecs = NullTime;
};

} // namespace Tovrane
