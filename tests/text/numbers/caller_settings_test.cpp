// Every public function that reads, writes, converts or compares a real, under each setting of
// the floating-point units that a host program may choose.

#include <tovrane/concurrent/block_size_manager.h>
#include <tovrane/core/line.h>
#include <tovrane/core/messages.h>
#include <tovrane/core/numeric.h>
#include <tovrane/core/rect.h>
#include <tovrane/io/data_stream.h>
#include <tovrane/io/data_stream_forms.h>
#include <tovrane/io/debug.h>
#include <tovrane/io/debug_forms.h>
#include <tovrane/io/settings.h>
#include <tovrane/io/text_stream.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/date_time.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/number_conversion.h>
#include <tovrane/text/private/locale_private.h>

#include "support/arithmetic.h"
#include "support/devices.h"
#include "support/strings.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Tovrane::test {
namespace {

// A real as a call hands it back. On 32 bits it comes on the x87 stack, from where only a store in
// the unit's own width cannot trap; on 64 bits it comes in an SSE register, in its own type.
#if defined(__i386__)
using ReceivedDouble = long double;
using ReceivedFloat = long double;
#else
using ReceivedDouble = double;
using ReceivedFloat = float;
#endif

/// What one call gave, taken without arithmetic, so that the caller's settings cannot change it.
struct Outcome {
    // A case sets one of the three members and the others keep their zero or empty value, so one
    // description serves every kind of result.
    ReceivedDouble real = 0;
    ReceivedFloat narrow = 0;
    YString text;

    /// To be called under plain settings.
    std::string description() const
    {
        // Bits are printed rather than values, so that zeros of different sign and different NaNs
        // stay apart. 1e-320 is 2024 times the smallest double and gives 00000000000007e8. The 26
        // characters and the null fit easily.
        char bits[64];
        std::snprintf(bits, sizeof bits, "%016llx %08x ",
                      static_cast<unsigned long long>(std::bit_cast<yuint64>(double(real))),
                      std::bit_cast<yuint32>(float(narrow)));
        return bits + std::string(text.toUtf8().constData());
    }
};

// The parameter has the width in which the call delivers its result. A plain double would force a
// narrowing store on 32 bits, still under the caller's settings, and that store could round or
// trap.
Outcome returned(ReceivedDouble real)
{
    Outcome outcome;
    outcome.real = real;
    return outcome;
}

// This cannot be an overload of returned(): on 32 bits both received types are long double, and
// the two signatures would be the same.
Outcome returnedFloat(ReceivedFloat narrow)
{
    Outcome outcome;
    outcome.narrow = narrow;
    return outcome;
}

Outcome written(const YString &text)
{
    Outcome outcome;
    outcome.text = text;
    return outcome;
}

/// The bits of a real in memory, read as an integer.
template <typename Real>
YString bitsText(const Real &value)
{
    using Bits = std::conditional_t<sizeof(Real) == 4, yuint32, yuint64>;
    Bits bits;
    // Copying the bytes keeps the real out of the floating-point units, where a load could quiet a
    // signalling NaN, raise a flag or trap.
    std::memcpy(&bits, &value, sizeof bits);
    // The digits come without leading zeros: the smallest subnormal float, whose bits are 1, gives
    // "1".
    return YString::number(yuint64(bits), 16);
}

YString truth(bool value)
{
    return YLatin1String(value ? "true" : "false");
}

// The call runs many times, once under plain settings and then for each setting and set of flags,
// so each lambda builds the objects it works on afresh. The name is kept as a bare pointer and
// must outlive the case, as a literal does.
struct Case {
    const char *name;
    std::function<Outcome()> call;
};

/// A device whose reads and writes count those that ran under other settings or flags than it was
/// made under: a device is the caller's own code, which the library calls back.
class CallerDevice : public RecordingDevice {
public:
    CallerDevice(std::string bytes, OpenMode mode) : RecordingDevice(std::move(bytes), mode) {}

    // The cases put this count into their text, so a call under foreign settings shows up as a
    // difference from the plain run.
    int foreignCalls = 0;

protected:
    yint64 readData(char *data, yint64 maxSize) override
    {
        // Counting comes before the base class does its work, so that nothing done there can alter
        // the flags that are compared.
        countForeignCall();
        return RecordingDevice::readData(data, maxSize);
    }

    yint64 writeData(const char *data, yint64 size) override
    {
        countForeignCall();
        return RecordingDevice::writeData(data, size);
    }

private:
    void countForeignCall()
    {
        // The condition adds one at most, even if both the settings and the flags differ.
        foreignCalls += UnitSettings::current() != m_settings || UnitFlags::current() != m_flags;
    }

    // Both are taken at construction. A case must therefore make its device inside its own call,
    // after the caller's settings have been put in force.
    const UnitSettings m_settings = UnitSettings::current();
    const UnitFlags m_flags = UnitFlags::current();
};

// This lies far below the smallest normal double, about 2.2e-308. A unit that treats subnormals as
// zero would lose it, and one that traps on them would stop.
constexpr double Subnormal = 1e-320;
// The smallest positive float, with only the lowest bit set.
constexpr float SubnormalFloat = 1.4e-45f;

// Gives the cases that turn text or stored values into reals. The file at settingsPath must hold
// an entry named "subnormal", and it is opened anew on each call.
std::vector<Case> readers(const YString &settingsPath)
{
    // The path is captured by value because the cases outlive this function.
    const auto settings = [settingsPath] { return YSettings(settingsPath, YSettings::IniFile); };
    return {
        {"ystrtod", [] { return returned(ystrtod("1e-320", nullptr, nullptr)); }},
        {"YLocalePrivate::bytearrayToDouble",
         [] { return returned(YLocalePrivate::bytearrayToDouble("1e-320", nullptr)); }},
        {"YLocalePrivate::stringToDouble",
         [] {
             const YLocalePrivate &row = *YLocale::c().d();
             return returned(row.stringToDouble(YString("1e-320"), nullptr,
                                                YLocalePrivate::RejectGroupSeparators));
         }},
        {"YByteArray::toDouble", [] { return returned(YByteArray("1e-320").toDouble()); }},
        {"YByteArray::toFloat", [] { return returnedFloat(YByteArray("1.4e-45").toFloat()); }},
        {"YString::toDouble", [] { return returned(YString("1e-320").toDouble()); }},
        {"YString::toFloat", [] { return returnedFloat(YString("1.4e-45").toFloat()); }},
        {"YLocale::toDouble", [] { return returned(YLocale(YLocale::German).toDouble("0,1")); }},
        {"YLocale::toFloat", [] { return returnedFloat(YLocale::c().toFloat("1.4e-45")); }},
        {"YVariant::toDouble of a text",
         [] { return returned(YVariant(YString("1e-320")).toDouble()); }},
        {"YVariant::toDouble of a double", [] { return returned(YVariant(Subnormal).toDouble()); }},
        {"YVariant::toDouble of a float",
         [] { return returned(YVariant(YMetaType::Float, &SubnormalFloat).toDouble()); }},
        {"YVariant::convert to a float",
         [] {
             YVariant value(YString("1.4e-45"));
             value.convert(YVariant::Type(YMetaType::Float));
             // The converted float is read as bits where the variant keeps it, so the case itself
             // never loads it.
             return written(bitsText(*static_cast<const float *>(value.constData())));
         }},
        {"YTextStream >> double and float",
         [] {
             YString source("1e-320 1.4e-45");
             YTextStream stream(&source, YIODevice::ReadOnly);
             double real = 0;
             float narrow = 0;
             stream >> real >> narrow;
             return written(bitsText(real) + u' ' + bitsText(narrow));
         }},
        {"YTextStream >> double and float from a device",
         [] {
             // The words nan and -inf take another path through the reader than digits do, and
             // each is read once as a double and once as a float.
             CallerDevice device("1e-320 1.4e-45 nan -inf", YIODevice::ReadOnly);
             YTextStream stream(&device);
             double real = 0, word = 0;
             float narrow = 0, narrowWord = 0;
             stream >> real >> narrow >> word >> narrowWord;
             // The number of reads is part of the result, so a setting may not change how the
             // stream fetches its input either.
             return written(bitsText(real) + u' ' + bitsText(narrow) + u' ' + bitsText(word) + u' '
                            + bitsText(narrowWord) + u' '
                            + YString::number(int(device.readSizes.size())) + u' '
                            + YString::number(device.foreignCalls));
         }},
        {"YTime::fromString",
         [] {
             // The fraction stands for 28.5 milliseconds, halfway between two whole ones, where a
             // caller's rounding direction could decide between 28 and 29 if it got through.
             const YTime time = YTime::fromString("12:00:00.0285", Yx::IsoDateFormat);
             return written(YString::number(time.msec()));
         }},
        {"yx_int_sqrt", [] { return written(YString::number(yx_int_sqrt(99999999))); }},
        {"YSettings::readDoubleEntry",
         [settings] { return returned(settings().readDoubleEntry("subnormal")); }},
    };
}

// Gives the cases that turn reals into text or bytes. Those with YSettings write to the file the
// readers use, but under keys of their own, so "subnormal" stays as it was.
std::vector<Case> writers(const YString &settingsPath)
{
    const auto settings = [settingsPath] { return YSettings(settingsPath, YSettings::IniFile); };
    return {
        {"YString::number", [] { return written(YString::number(Subnormal, 'g', 17)); }},
        {"YString::setNum",
         [] {
             // Twenty decimals are more than the 17 digits that tell any two doubles apart, so the
             // writer has to work out further digits of 0.1 itself.
             return written(YString().setNum(SubnormalFloat, 'g', 9) + u' '
                            + YString().setNum(0.1, 'f', 20));
         }},
        {"YByteArray::number",
         [] { return written(YString(YByteArray::number(Subnormal, 'e', 5))); }},
        {"YByteArray::setNum",
         [] {
             // A float is told from its neighbours by 9 significant digits and a double by 17,
             // hence the precisions used throughout.
             return written(YString(YByteArray().setNum(SubnormalFloat, 'g', 9) + ' '
                                    + YByteArray().setNum(1.0 / 3, 'g', 17)));
         }},
        {"YLocale::toString",
         [] {
             return written(YLocale::c().toString(SubnormalFloat, 'g', 9) + u' '
                            + YLocale(YLocale::German).toString(Subnormal, 'g', 17));
         }},
        {"YLocalePrivate::doubleToString",
         [] { return written(YLocale::c().d()->doubleToString(Subnormal, 17)); }},
        {"YString::arg",
         [] {
             return written(YString("%1 %2 %3 %L4")
                                .arg(SubnormalFloat, 0, 'g', 9)
                                .arg(Subnormal, 0, 'g', 17)
                                .arg(0.1L, 0, 'g', 17)
                                .arg(1234.5, 12, 'f', 1, u'0'));
         }},
        {"YString::sprintf",
         [] { return written(YString().sprintf("%.17g %e %Lg", 0.1, Subnormal, 0.1L)); }},
        {"ysnprintf",
         [] {
             char buffer[512];
             // The returned length joins the text, so both results of the call are compared.
             const int length =
                 ysnprintf(buffer, sizeof buffer, "%.17g %e %g", 0.1, 1.0 / 3, Subnormal);
             return written(YString(buffer) + u' ' + YString::number(length));
         }},
        {"ydtoa",
         [] {
             int point = 0;
             int sign = 0;
             char *allocation = nullptr;
             // The digits are copied into a text before the buffer is freed, since the returned
             // pointer may lie within it. The caller owns what comes back in allocation.
             const YString digits(ydtoa(Subnormal, 2, 17, &point, &sign, nullptr, &allocation));
             std::free(allocation);
             return written(digits + u'@' + YString::number(point));
         }},
        {"YTextStream << float and double",
         [] {
             YString text;
             YTextStream stream(&text, YIODevice::WriteOnly);
             stream.setRealNumberPrecision(17);
             stream << SubnormalFloat << ' ' << Subnormal << ' ' << 0.1f;
             // The stream holds its output in a buffer, so the text is complete only after the
             // flush.
             stream.flush();
             return written(text);
         }},
        {"YTextStream << float and double to a device",
         [] {
             CallerDevice device({}, YIODevice::WriteOnly);
             YTextStream stream(&device);
             // Wider than the stream's buffer, so that each goes on to the device at once.
             stream.setFieldWidth(20'000);
             stream << SubnormalFloat << Subnormal;
             // simplified() strips the blanks of the 20,000-character fields and leaves the two
             // numbers. The number of writes is compared as well.
             return written(YString::fromLatin1(device.contents.c_str()).simplified() + u' '
                            + YString::number(int(device.writes.size())) + u' '
                            + YString::number(device.foreignCalls));
         }},
        {"YDebug << float, double and a variant",
         [] {
             YString text;
             // The temporary YDebug is destroyed at the end of this statement, so its output is
             // finished before the text is read.
             YDebug(&text) << SubnormalFloat << Subnormal << YVariant(0.1);
             return written(text);
         }},
        {"YDebug << the real shapes",
         [] {
             YString text;
             YDebug(&text) << YPointF(Subnormal, 0.1) << YSizeF(-Subnormal, 1e300)
                           << YRectF(0.1, Subnormal, 2.5, -Subnormal)
                           << YLineF(Subnormal, 1, 0.1, -Subnormal);
             return written(text);
         }},
        {"YDataStream of real shapes",
         [] {
             YByteArray bytes;
             YDataStream out(&bytes, YIODevice::WriteOnly);
             // The shapes hold both signs of the subnormal, so a lost value or a lost sign shows
             // in the bytes.
             out << YPointF(Subnormal, 0.1) << YRectF(0.1, Subnormal, 2.5, -Subnormal);
             YDataStream in(bytes);
             YPointF point;
             YRectF rect;
             in >> point >> rect;
             // The raw memory of a shape is printed, so the case loads none of its reals. This
             // suits only shapes that consist of their numbers, without pointers or padding.
             const auto hex = [](const auto &shape) {
                 return YString(
                     YByteArray(reinterpret_cast<const char *>(&shape), sizeof shape).toHex());
             };
             return written(YString(bytes.toHex()) + u' ' + hex(point) + u' ' + hex(rect));
         }},
        {"YVariant::toString",
         [] {
             return written(YVariant(Subnormal).toString() + u' '
                            + YVariant(YMetaType::Float, &SubnormalFloat).toString());
         }},
        {"YSettings::writeEntry",
         [settings] {
             YSettings store = settings();
             // The sum is 0.30000000000000004 as a double, which takes all 17 digits to write.
             store.writeEntry("written", 0.1 + 0.2);
             store.setValue("set", YVariant(Subnormal));
             // The entries are written out to the file before they are read back.
             store.sync();
             return written(store.readEntry("written") + u' ' + store.readEntry("set"));
         }},
        {"YDataStream of reals",
         [] {
             YByteArray bytes;
             YDataStream out(&bytes, YIODevice::WriteOnly);
             // A signalling NaN raises the invalid flag when it is used in arithmetic or
             // converted. It is compared in the written bytes alone; only the two numbers before
             // it are read back.
             out << Subnormal << SubnormalFloat << ySNaN();
             YDataStream in(bytes);
             double real = 0;
             float narrow = 0;
             in >> real >> narrow;
             return written(YString(bytes.toHex()) + u' ' + bitsText(real) + u' '
                            + bitsText(narrow));
         }},
    };
}

// Gives the cases where a variant compares or rounds reals. Their results are truth values and
// integers, so a caller's setting would show as another answer, not as a slightly different
// number.
std::vector<Case> variantOperations()
{
    return {
        {"YVariant == with an inexact real",
         [] { return written(truth(YVariant(0.1) == YVariant(1))); }},
        {"YVariant == with NaN", [] { return written(truth(YVariant(yQNaN()) == YVariant(1))); }},
        {"YVariant == of a subnormal",
         [] {
             const YVariant value(Subnormal);
             // If subnormals were taken as zero, the second comparison could turn true.
             return written(truth(value == value) + truth(value == YVariant(0)));
         }},
        {"YVariant == of a float and a text",
         [] {
             const YVariant narrow(YMetaType::Float, &SubnormalFloat);
             return written(truth(narrow == YVariant(Subnormal))
                            + truth(YVariant(0.1) == YVariant(YString("0.1"))));
         }},
        {"YVariant::toPoint",
         [] {
             // The second number is the largest double below a half. Adding 0.5 and cutting off
             // the fraction would give 1, as the sum itself rounds up to 1.0. The first number is
             // a tie, which depends on the rounding rule.
             const YPoint point = YVariant(YPointF(-1.5, 0.49999999999999994)).toPoint();
             return written(YString("%1,%2").arg(point.x()).arg(point.y()));
         }},
        {"YVariant::toRect",
         [] {
             // -1e300 fits no integer, and converting such a value raises the invalid flag, or
             // traps where the caller has enabled that trap.
             const YRect rect = YVariant(YRectF(-1e300, 0.5, 1, 2.5)).toRect();
             return written(YString("%1,%2,%3,%4")
                                .arg(rect.x())
                                .arg(rect.y())
                                .arg(rect.width())
                                .arg(rect.height()));
         }},
        {"YVariant::toSize",
         [] {
             const YSize size = YVariant(YSizeF(2.5, Subnormal)).toSize();
             return written(YString("%1,%2").arg(size.width()).arg(size.height()));
         }},
        {"YVariant::toLine",
         [] {
             const YLine line = YVariant(YLineF(0.5, -0.5, 1e300, -2.5)).toLine();
             return written(YString("%1,%2,%3,%4")
                                .arg(line.x1())
                                .arg(line.y1())
                                .arg(line.x2())
                                .arg(line.y2()));
         }},
        {"YVariant to the integers",
         [] {
             // A tie again, now on the negative side, followed by a value far beyond 64 bits.
             const YVariant real(-2.5);
             return written(YString::number(real.toInt()) + u' '
                            + YString::number(real.toLongLong()) + u' '
                            + YString::number(YVariant(1e300).toLongLong()));
         }},
    };
}

// A trap ends the program; this names where it happened.
const char *runningCase = nullptr;
// Both pointers refer to names that outlive the call. The handler prints only while runningCase is
// set, which it is just around a call under a caller's settings.
const char *runningSettings = nullptr;

// A vectored handler runs before any frame handler. It only reports and lets the search go on, so
// the trap ends the program just as it would without it.
LONG WINAPI nameTrap(EXCEPTION_POINTERS *exception)
{
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    // The codes of the single floating-point exceptions are consecutive, so a range covers them.
    // Traps of the SSE unit arrive under the two separate codes for multiple faults and traps.
    const bool isArithmetic =
        (code >= EXCEPTION_FLT_DENORMAL_OPERAND && code <= EXCEPTION_FLT_UNDERFLOW)
        || code == STATUS_FLOAT_MULTIPLE_FAULTS || code == STATUS_FLOAT_MULTIPLE_TRAPS;
    // The handler sees every exception of the process, also ones that have nothing to do with
    // arithmetic.
    if (isArithmetic && runningCase)
        std::fprintf(stderr, "Trap %#lx in %s under %s\n", code, runningCase, runningSettings);
    return EXCEPTION_CONTINUE_SEARCH;
}

std::vector<Case> timingWindows()
{
    // The window sorts its samples, and caches the one above the median until a sample crosses it.
    const auto window = [](std::initializer_list<double> samples) {
        // The window holds seven samples, as many as each case below adds, so every sample is
        // still in it when the value is taken.
        YxConcurrent::TimingWindow window(7);
        for (const double sample : samples)
            window.addValue(sample);
        return returned(window.value());
    };
    return {
        {"TimingWindow with NaNs",
         [window] {
             // A NaN is neither less than nor greater than a number, so a sort by plain < would
             // have no consistent order to follow, and such a comparison raises the invalid flag.
             return window({yQNaN(), 3, yQNaN(), 1, yQNaN(), 2, yQNaN()});
         }},
        {"TimingWindow with subnormals",
         [window] {
             // In order these are the negative subnormal, three positive ones, 0.1, 2 and 3, so
             // the middle one is subnormal and the one above it 0.1. With subnormals taken as
             // zero, the first four would compare equal and could end up in any order.
             return window({Subnormal, 3, -Subnormal, 0.1, Subnormal, 2, Subnormal});
         }},
    };
}

// The flags that a caller may have raised before a call, as its own arithmetic left them.
const std::pair<const char *, UnitFlags> callerFlags[] = {
    {"no flags", {}},
    {"precision flags and SSE underflow",
     {UnitFlags::Inexact, UnitFlags::Inexact | UnitFlags::Underflow}},
    {"every flag", {UnitFlags::Flags, UnitFlags::Flags}},
};

// Each call under each setting, after the caller raised some flags: the result that plain settings
// give, and the settings and the flags of before, with no trap and none pending. The library's
// own arithmetic raises flags that no caller must see, and a caller's flags are its own.
TEST(CallerSettings, NeitherReachTheResultNorTrapAndComeBackExactly)
{
    // The directory has to last until the end of the test, as the cases with settings open the
    // file on each call.
    const TemporaryDirectory directory;
    const YString settingsPath = directory.write("settings.ini", "subnormal=1e-320\n");
    std::vector<Case> cases = readers(settingsPath);
    // Each family is taken by value because the elements of an initializer list are const and
    // cannot be moved from.
    for (std::vector<Case> family : {writers(settingsPath), variantOperations(), timingWindows()})
        std::move(family.begin(), family.end(), std::back_inserter(cases));

    // The 1 puts this handler ahead of those already registered.
    void *const handler = AddVectoredExceptionHandler(1, nameTrap);
    for (const Case &each : cases) {
        // The yardstick is the same call under plain settings. The test shows that the settings
        // make no difference; whether the value itself is right is not decided here.
        const std::string expected = each.call().description();
        for (const auto &[name, settings] : eachCallerSetting()) {
            for (const auto &[flagsName, wantedFlags] : callerFlags) {
                // A raised flag whose trap is enabled would make the x87 unit trap at its next
                // waiting instruction, before the library did anything. Such flags are left out,
                // and the comparison below uses the same reduced set.
                const UnitFlags flags = wantedFlags.maskedBy(settings);
                runningCase = each.name;
                runningSettings = name;
                // The outcome is declared outside the lambda, so that it is filled under the
                // caller's settings but described only after plain ones are back.
                Outcome outcome;
                bool pending = false;
                const UnitState after = stateAfter(settings, flags, [&] {
                    outcome = each.call();
                    // This is asked while the caller's settings are still in force. A pending x87
                    // exception would otherwise strike later, in code that has nothing to do with
                    // the call.
                    pending = UnitSettings::hasPendingTrap();
                });
                // From here on the handler stays silent, since a trap would no longer belong to
                // this case.
                runningCase = nullptr;
                const std::string where =
                    std::string(each.name) + " under " + name + ", " + flagsName;
                EXPECT_EQ(after.settings, settings) << where;
                EXPECT_EQ(after.flags, flags) << where;
                EXPECT_FALSE(pending) << where;
                EXPECT_EQ(outcome.description(), expected) << where;
            }
        }
    }
    RemoveVectoredExceptionHandler(handler);
}

/// Random finite bits of a real, a quarter of them subnormal.
template <typename Bits>
Bits randomFiniteBits(std::mt19937_64 &random, int mantissaBits, Bits largestExponent)
{
    // The other three quarters can draw zero as well, so the share of zero exponents is slightly
    // above a quarter. largestExponent must be one below the field's all-ones value, which stands
    // for infinities and NaNs: 0xfe for float, 0x7fe for double.
    const Bits exponent = random() % 4 == 0 ? 0 : Bits(random() % (largestExponent + 1));
    // The mask keeps the lowest mantissaBits bits: for 23 it is 0x7fffff. With a zero exponent, a
    // zero mantissa gives a zero of either sign.
    const Bits mantissa = Bits(random()) & ((Bits(1) << mantissaBits) - 1);
    const Bits sign = Bits(random() % 2) << (sizeof(Bits) * 8 - 1);
    return sign | exponent << mantissaBits | mantissa;
}

/// The bytes of a real as the caller received it: on 32 bits the x87 unit's 80-bit form.
template <typename Received>
std::string receivedBytes(Received value)
{
    // A long double takes up 12 or 16 bytes but uses only 10, and the rest is padding of no fixed
    // content. A double or float is shorter than 10 and is taken whole.
    return std::string(reinterpret_cast<const char *>(&value),
                       std::min<std::size_t>(sizeof value, 10));
}

// A real comes back as a load of it by the caller's own code would give it: every class of double,
// signalling NaNs quieted, and the finite floats that texts give.
TEST(CallerSettings, HandBackRealsAsTheirLoadGivesThem)
{
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(35);
    // The edges of each class: both zeros, the smallest and largest subnormal, the smallest
    // normal, the largest finite number, both infinities, then NaNs. A NaN is signalling when its
    // top mantissa bit is clear, as in 0x7ff4000000000000, and quiet when it is set, as in
    // 0x7ff8000000000000.
    std::vector<yuint64> bits = {0,
                                 yuint64(1) << 63,
                                 1,
                                 0x000fffffffffffff,
                                 0x0010000000000000,
                                 0x7fefffffffffffff,
                                 0x7ff0000000000000,
                                 0xfff0000000000000,
                                 0x7ff0000000000001,
                                 0x7ff4000000000000,
                                 0x7ff8000000000000,
                                 0xfff7ffffffffffff};
    for (int i = 0; i < 2000; ++i) {
        // In turn this gives a subnormal or zero, an infinity or NaN, a normal number, and any
        // exponent at all. All four entries are worked out in each round, so each round draws the
        // same count of random numbers.
        const yuint64 exponent =
            std::array<yuint64, 4>{0, 0x7ff, 1 + random() % 0x7fe, random() % 0x800}[i % 4];
        // The mask keeps the sign and the 52 mantissa bits and clears the 11 exponent bits between
        // them.
        bits.push_back((random() & 0x800fffffffffffff) | exponent << 52);
    }
    for (const yuint64 each : bits) {
        const double real = std::bit_cast<double>(each);
        // On 32 bits this widening is a load into the x87 unit, which quiets a signalling NaN. On
        // 64 bits both types are double and it is a plain copy.
        const ReceivedDouble loaded = real;
        // The window hands back the sample as it was given; the variant as its store gives it.
        YxConcurrent::TimingWindow window(1);
        // A window of one sample has nothing to sort or choose between, so its value must be this
        // very sample.
        window.addValue(real);
        const ReceivedDouble sample = window.value();
        // Bytes are compared because a NaN is not equal even to itself.
        ASSERT_EQ(receivedBytes(sample), receivedBytes(loaded)) << std::hex << each;
        const ReceivedDouble stored = YVariant(real).toDouble();
        ASSERT_EQ(receivedBytes(stored), receivedBytes(loaded)) << std::hex << each;
    }

    // Zero, the smallest and largest subnormal, the smallest normal, the largest finite float, and
    // the smallest negative subnormal. Infinities and NaNs are left out here.
    std::vector<yuint32> narrowBits = {0, 1, 0x007fffff, 0x00800000, 0x7f7fffff, 0x80000001};
    for (int i = 0; i < 2000; ++i)
        narrowBits.push_back(randomFiniteBits<yuint32>(random, 23, 0xfe));
    for (const yuint32 each : narrowBits) {
        const float narrow = std::bit_cast<float>(each);
        const ReceivedFloat loaded = narrow;
        // On 32 bits the result arrives in 80 bits, so a text read as a double and handed back
        // without rounding to float would differ in the extra bits.
        const ReceivedFloat received = YString::number(narrow, 'g', 9).toFloat();
        ASSERT_EQ(receivedBytes(received), receivedBytes(loaded)) << std::hex << each;
    }
}

// Random reals of every magnitude, written and read back under each setting.
TEST(CallerSettings, LeaveRandomRealsAsTheyAre)
{
    std::mt19937_64 random(31);
    std::vector<double> reals(200);
    std::vector<float> narrows(200);
    // The numbers are made once, under plain settings, so each setting meets the same ones.
    for (double &real : reals)
        real = std::bit_cast<double>(randomFiniteBits<yuint64>(random, 52, 0x7fe));
    for (float &narrow : narrows)
        narrow = std::bit_cast<float>(randomFiniteBits<yuint32>(random, 23, 0xfe));

    for (const auto &[name, settings] : eachCallerSetting()) {
        std::vector<ReceivedDouble> readReals;
        std::vector<ReceivedFloat> readNarrows;
        // Only the conversions run under the caller's settings. Their results are kept in the
        // width in which they arrive and are narrowed and compared after the lambda, when plain
        // settings are back.
        settingsAfter(settings, [&] {
            for (const double real : reals)
                readReals.push_back(YString::number(real, 'g', 17).toDouble());
            // The doubles go through YString and the floats through YByteArray, so both text
            // classes are covered.
            for (const float narrow : narrows)
                readNarrows.push_back(YByteArray().setNum(narrow, 'g', 9).toFloat());
        });
        // Comparing bits also tells -0 from 0, which == would take as equal.
        for (std::size_t i = 0; i < reals.size(); ++i)
            ASSERT_EQ(std::bit_cast<yuint64>(double(readReals[i])),
                      std::bit_cast<yuint64>(reals[i]))
                << reals[i] << " under " << name;
        for (std::size_t i = 0; i < narrows.size(); ++i)
            ASSERT_EQ(std::bit_cast<yuint32>(float(readNarrows[i])),
                      std::bit_cast<yuint32>(narrows[i]))
                << narrows[i] << " under " << name;
    }
}

} // namespace
} // namespace Tovrane::test
