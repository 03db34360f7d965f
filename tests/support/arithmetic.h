#pragma once

#include <ostream>
#include <utility>
#include <vector>

namespace Tovrane::test {

/// The settings of the two floating-point units, read and set one unit at a time: the C runtime's
/// control word shows them merged. A 64-bit program has an x87 unit too, but computes without it.
struct UnitSettings {
    unsigned short x87 = 0; ///< the control word
    unsigned sse = 0;       ///< MXCSR without its exception flags

    static UnitSettings current()
    {
        UnitSettings settings;
        asm volatile("fnstcw %0" : "=m"(settings.x87));
        asm volatile("stmxcsr %0" : "=m"(settings.sse));
        settings.sse &= ~ExceptionFlags;
        return settings;
    }

    /// Also clears the pending exceptions of both units, which could trap once unmasked.
    void apply() const { asm volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(x87), "m"(sse)); }

    /// Whether the x87 unit holds an exception that its next instruction would trap on. The SSE
    /// unit traps at once or never.
    static bool hasPendingTrap()
    {
        unsigned short status = 0;
        unsigned short control = 0;
        asm volatile("fnstsw %0\n\tfnstcw %1" : "=m"(status), "=m"(control));
        return (status & ~control & X87Exceptions) != 0;
    }

    friend bool operator==(const UnitSettings &, const UnitSettings &) = default;
    friend std::ostream &operator<<(std::ostream &out, const UnitSettings &settings)
    {
        return out << std::hex << "x87 " << settings.x87 << ", SSE " << settings.sse << std::dec;
    }

    // The bits that the tests change. A set mask bit keeps its exception from trapping.
    static constexpr unsigned short X87Invalid = 0x0001, X87Denormal = 0x0002;
    static constexpr unsigned short X87ZeroDivide = 0x0004, X87Overflow = 0x0008;
    static constexpr unsigned short X87Underflow = 0x0010, X87Inexact = 0x0020;
    static constexpr unsigned short X87Exceptions = 0x003f;
    static constexpr unsigned short X87Precision = 0x0300, X87Extended = 0x0300;
    static constexpr unsigned short X87Rounding = 0x0c00, X87Down = 0x0400, X87Up = 0x0800;
    static constexpr unsigned SseDenormalsAreZero = 0x0040;
    static constexpr unsigned SseInvalid = 0x0080, SseDenormal = 0x0100, SseZeroDivide = 0x0200;
    static constexpr unsigned SseOverflow = 0x0400, SseUnderflow = 0x0800, SseInexact = 0x1000;
    static constexpr unsigned SseRounding = 0x6000, SseDown = 0x2000, SseUp = 0x4000;
    static constexpr unsigned SseFlushToZero = 0x8000;

private:
    static constexpr unsigned ExceptionFlags = 0x003f;
};

/// The exception flags of the two units: each is raised by an exception, masked or not, and stays
/// until it is cleared.
struct UnitFlags {
    unsigned short x87 = 0; ///< the status word's flags
    unsigned sse = 0;       ///< MXCSR's flags

    static UnitFlags current()
    {
        UnitFlags flags;
        unsigned short status = 0;
        asm volatile("fnstsw %0\n\tstmxcsr %1" : "=m"(status), "=m"(flags.sse));
        flags.x87 = status & UnitSettings::X87Exceptions;
        flags.sse &= Flags;
        return flags;
    }

    /// Raises these flags too, without computing. An x87 flag raised under its unmasked exception
    /// makes the unit's next instruction trap.
    void raise() const
    {
        struct {
            unsigned control, status, rest[5];
        } environment;
        unsigned sseWord = 0;
        asm volatile("fnstenv %0\n\tstmxcsr %1" : "=m"(environment), "=m"(sseWord));
        environment.status |= x87;
        sseWord |= sse;
        asm volatile("fldenv %0\n\tldmxcsr %1" : : "m"(environment), "m"(sseWord));
    }

    /// These flags without those of the x87 exceptions that `settings` unmask.
    UnitFlags maskedBy(const UnitSettings &settings) const
    {
        return {static_cast<unsigned short>(x87 & settings.x87), sse};
    }

    friend bool operator==(const UnitFlags &, const UnitFlags &) = default;
    friend std::ostream &operator<<(std::ostream &out, const UnitFlags &flags)
    {
        return out << std::hex << "x87 flags " << flags.x87 << ", SSE flags " << flags.sse
                   << std::dec;
    }

    // The same bit stands for the same exception in both units.
    static constexpr unsigned Invalid = 0x01, Denormal = 0x02, ZeroDivide = 0x04;
    static constexpr unsigned Overflow = 0x08, Underflow = 0x10, Inexact = 0x20;
    static constexpr unsigned Flags = 0x3f;
};

/// The settings and the flags that a call leaves.
struct UnitState {
    UnitSettings settings;
    UnitFlags flags;
};

/// Runs `work` under `settings` with `flags` raised (and no others), and returns the settings and
/// the flags afterwards; those of before come back whatever `work` did.
template <typename Work>
UnitState stateAfter(const UnitSettings &settings, const UnitFlags &flags, Work work)
{
    const UnitSettings before = UnitSettings::current();
    settings.apply();
    flags.raise();
    work();
    const UnitState after{UnitSettings::current(), UnitFlags::current()};
    before.apply();
    return after;
}

/// Runs `work` under `settings` and returns what the settings are afterwards; those of before
/// come back whatever `work` did.
template <typename Work>
UnitSettings settingsAfter(const UnitSettings &settings, Work work)
{
    return stateAfter(settings, {}, work).settings;
}

/// Each setting of the two units alone, as a host program may choose it, changed from the present
/// ones, and the whole words that programs start with.
inline std::vector<std::pair<const char *, UnitSettings>> eachCallerSetting()
{
    // Every exception masked and rounding to nearest; the x87 unit with 64-bit precision, as a
    // program starts, or with 53-bit.
    constexpr unsigned short StartUpX87 = 0x037f, PlainX87 = 0x027f;
    constexpr unsigned PlainSse = 0x1f80;
    const UnitSettings plain = UnitSettings::current();
    const auto x87 = [&](unsigned short field, unsigned short value) {
        return UnitSettings{static_cast<unsigned short>((plain.x87 & ~field) | value), plain.sse};
    };
    const auto sse = [&](unsigned field, unsigned value) {
        return UnitSettings{plain.x87, (plain.sse & ~field) | value};
    };
    using S = UnitSettings;
    return {
        {"x87 rounding down", x87(S::X87Rounding, S::X87Down)},
        {"x87 rounding up", x87(S::X87Rounding, S::X87Up)},
        {"x87 rounding to zero", x87(S::X87Rounding, S::X87Rounding)},
        {"x87 24-bit precision", x87(S::X87Precision, 0)},
        {"x87 64-bit precision", x87(S::X87Precision, S::X87Extended)},
        {"x87 invalid unmasked", x87(S::X87Invalid, 0)},
        {"x87 denormal unmasked", x87(S::X87Denormal, 0)},
        {"x87 division by zero unmasked", x87(S::X87ZeroDivide, 0)},
        {"x87 overflow unmasked", x87(S::X87Overflow, 0)},
        {"x87 underflow unmasked", x87(S::X87Underflow, 0)},
        {"x87 precision unmasked", x87(S::X87Inexact, 0)},
        {"SSE rounding down", sse(S::SseRounding, S::SseDown)},
        {"SSE rounding up", sse(S::SseRounding, S::SseUp)},
        {"SSE rounding to zero", sse(S::SseRounding, S::SseRounding)},
        {"SSE invalid unmasked", sse(S::SseInvalid, 0)},
        {"SSE denormal unmasked", sse(S::SseDenormal, 0)},
        {"SSE division by zero unmasked", sse(S::SseZeroDivide, 0)},
        {"SSE overflow unmasked", sse(S::SseOverflow, 0)},
        {"SSE underflow unmasked", sse(S::SseUnderflow, 0)},
        {"SSE precision unmasked", sse(S::SseInexact, 0)},
        {"SSE flush to zero", sse(S::SseFlushToZero, S::SseFlushToZero)},
        {"SSE denormals are zero", sse(S::SseDenormalsAreZero, S::SseDenormalsAreZero)},
        // Whole words: those of a program's start, and the plain ones, both with flushing too.
        {"start-up words", {StartUpX87, PlainSse}},
        {"plain words", {PlainX87, PlainSse}},
        {"start-up words, flush to zero", {StartUpX87, PlainSse | S::SseFlushToZero}},
        {"plain words, flush to zero", {PlainX87, PlainSse | S::SseFlushToZero}},
    };
}

} // namespace Tovrane::test
