#pragma once

#include <concepts>
#include <utility>

namespace Tovrane {

/// Sets the floating-point units, for a scope, to what correct rounding relies on: no trapping
/// exceptions, and each result rounded once, to the nearest double. The host program may have
/// chosen otherwise, and the 32-bit standard library computes with the x87 unit's 64-bit precision.
///
/// An exported conversion holds one for the whole of its work, so that the flags it raises are
/// cleared before the caller's settings come back. On 32 bits that work includes handing doubles
/// between functions through the x87 unit, whose stores trap on a subnormal when underflow is
/// unmasked. An inner one only reads the settings.
///
/// The x87 unit and the SSE unit each keep their own settings, and each gets its own back: the C
/// runtime's control word reports the two merged, and setting it back would give both what the
/// caller chose for one. A 64-bit program computes with the SSE unit, and with the x87 unit where
/// a long double takes part.
///
/// The compiler may move arithmetic on values in registers across the change of settings, which
/// it does not know to depend on. So a function passes its real inputs through `fence` once the
/// guard is made, before it computes with them, and a scalar result that it computes itself goes
/// through `plainly`, which also hands a real result back loaded: a guard's destructor would run
/// before the result is put where the caller receives it.
class PlainArithmetic {
public:
    PlainArithmetic()
    {
        if (!m_saved.isPlain())
            plain(m_saved).apply();
    }
    ~PlainArithmetic()
    {
        if (!m_saved.isPlain())
            m_saved.apply();
    }
    PlainArithmetic(const PlainArithmetic &) = delete;
    PlainArithmetic &operator=(const PlainArithmetic &) = delete;

    /// Makes `value` opaque at this point: no arithmetic on it moves before it, nor any that gives
    /// it moves after it.
    template <typename Value>
    static void fence(Value &value)
    {
        asm volatile("" : "+m"(value) : : "memory");
    }

    /// Returns `work(inputs...)` computed under plain settings, the inputs and the result fenced
    /// inside them. A real result is already where a function returns it (on 32 bits, the
    /// x87 stack) when the caller's settings come back: that load traps on a subnormal once the
    /// caller unmasks denormals.
    template <typename Work, typename... Inputs>
    static auto plainly(Work &&work, Inputs... inputs) -> decltype(work(inputs...))
    {
        using Result = decltype(work(inputs...));
        const Settings saved = Settings::current();
        const bool isChanged = !saved.isPlain();
        if (isChanged)
            plain(saved).apply();
        (fence(inputs), ...);
        decltype(auto) result = std::forward<Work>(work)(inputs...);
        if constexpr (ReturnsOnX87 && std::floating_point<Result>) {
            // The one way out, as the compiler would reload a result that two ways share.
            const unsigned sse = isChanged ? saved.sse & ~SseFlags : Settings::current().sse;
            return handBack(result, saved.x87, sse);
        } else {
            fence(result);
            if (isChanged)
                saved.apply();
            return result;
        }
    }

private:
    /// Where a 32-bit function returns a real. A 64-bit one returns it in an SSE register.
    static constexpr bool ReturnsOnX87 = sizeof(void *) == 4;

    // The x87 control word: exception masks, precision and rounding. A 64-bit program only
    // narrows long doubles with the unit, which its precision does not change, so there the
    // caller's precision stays.
    static constexpr unsigned short X87Masks = 0x003f;
    static constexpr unsigned short X87Precision = ReturnsOnX87 ? 0x0300 : 0;
    static constexpr unsigned short X87Controls = X87Masks | X87Precision | 0x0c00;
    static constexpr unsigned short X87Plain =
        X87Masks | (X87Precision & 0x0200); // doubles, to nearest

    // MXCSR: exception flags, then the reading of subnormals as zero, masks, rounding, and the
    // flushing of subnormal results to zero.
    static constexpr unsigned SseFlags = 0x003f;
    static constexpr unsigned SseControls = 0xffc0;
    static constexpr unsigned SsePlain = 0x1f80; // all masked, to nearest, subnormals kept

    struct Settings {
        unsigned short x87 = 0;
        unsigned sse = 0;

        static Settings current()
        {
            Settings settings;
            asm volatile("fnstcw %0" : "=m"(settings.x87));
            asm volatile("stmxcsr %0" : "=m"(settings.sse));
            return settings;
        }

        bool isPlain() const
        {
            return (x87 & X87Controls) == X87Plain && (sse & SseControls) == SsePlain;
        }

        /// Clears the pending exceptions first: one would trap as soon as it is unmasked.
        void apply() const
        {
            const unsigned sseWord = sse & ~SseFlags;
            asm volatile("fnclex\n\tfldcw %0" : : "m"(x87) : "memory");
            asm volatile("ldmxcsr %0" : : "m"(sseWord) : "memory");
        }
    };

    /// Returns `result` on the x87 stack, loaded there before the settings `x87` and `sse` are
    /// applied, with no exception pending. Written in assembly, so that no store or load of the
    /// result can come between the change and the return.
    static double handBack(double result, unsigned x87, unsigned sse);
    static float handBack(float result, unsigned x87, unsigned sse);

    static Settings plain(const Settings &saved)
    {
        return {static_cast<unsigned short>((saved.x87 & ~X87Controls) | X87Plain), SsePlain};
    }

    const Settings m_saved = Settings::current();
};

} // namespace Tovrane
