#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <utility>

namespace Tovrane {

/// Sets the floating-point units, for a scope, to what correct rounding relies on: no trapping
/// exceptions, and each result rounded once, to the nearest double. The host program may have
/// chosen otherwise, and the 32-bit standard library computes with the x87 unit's 64-bit precision.
///
/// An exported conversion holds one for the whole of its work, and the caller gets its settings
/// and its exception flags back as they were: the library's arithmetic raises flags that tell the
/// caller nothing (a conversion computes inexactly to give an exact result), and a caller's flags
/// are its own. On 32 bits that work includes handing doubles between functions through the x87
/// unit, whose stores trap on a subnormal when underflow is unmasked. An inner one finds plain
/// settings and only keeps the flags.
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
        if (m_isChanged)
            plain(m_saved).applyControls();
    }
    ~PlainArithmetic() { m_saved.restore(m_isChanged); }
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
    /// inside them. On 32 bits a real result goes back on the x87 stack, and its load comes after
    /// the caller's settings and flags: so it must raise nothing, and loading a double or a float
    /// raises an exception for a subnormal or a signalling NaN. Those go in the unit's own 80-bit
    /// form, which loads without one.
    template <typename Work, typename... Inputs>
    static auto plainly(Work &&work, Inputs... inputs) -> decltype(work(inputs...))
    {
        using Result = decltype(work(inputs...));
        const Settings saved = Settings::current();
        const bool isChanged = !saved.isPlain();
        if (isChanged)
            plain(saved).applyControls();
        (fence(inputs), ...);
        decltype(auto) result = std::forward<Work>(work)(inputs...);
        fence(result);
        if constexpr (ReturnsOnX87 && std::floating_point<Result>) {
            // Each way out ends in the call, as the compiler would reload a result that two ways
            // share.
            if (loadsQuietly(result)) {
                saved.restore(isChanged);
                return handBack(result);
            }
            const Extended wide = extended(result);
            saved.restore(isChanged);
            return handBackWide<Result>(wide);
        } else {
            saved.restore(isChanged);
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
    // The status word's exception flags, in the same bits as the masks.
    static constexpr unsigned short X87Flags = 0x003f;

    // MXCSR: exception flags, then the reading of subnormals as zero, masks, rounding, and the
    // flushing of subnormal results to zero.
    static constexpr unsigned SseControls = 0xffc0;
    static constexpr unsigned SsePlain = 0x1f80; // all masked, to nearest, subnormals kept

    struct Settings {
        unsigned short x87 = 0;      ///< the control word
        unsigned short x87Flags = 0; ///< the status word's exception flags
        unsigned sse = 0;            ///< MXCSR, with its flags

        static Settings current()
        {
            Settings settings;
            unsigned short status = 0;
            asm volatile("fnstcw %0\n\tfnstsw %1\n\tstmxcsr %2"
                         : "=m"(settings.x87), "=m"(status), "=m"(settings.sse));
            settings.x87Flags = status & X87Flags;
            return settings;
        }

        bool isPlain() const
        {
            return (x87 & X87Controls) == X87Plain && (sse & SseControls) == SsePlain;
        }

        /// Gives both units these controls. The flags stay: no exception is unmasked.
        void applyControls() const
        {
            asm volatile("fldcw %0\n\tldmxcsr %1" : : "m"(x87), "m"(sse) : "memory");
        }

        /// Gives both units these flags and, where `isChanged`, these controls. The x87 flags
        /// come first, so that none raised meanwhile traps once its exception is unmasked again;
        /// the SSE unit traps only as an exception happens. Conversions nearly always raise an SSE
        /// flag, and the x87 unit's are seldom touched.
        void restore(bool isChanged) const
        {
            unsigned short status = 0;
            asm volatile("fnstsw %0" : "=m"(status) : : "memory");
            if ((status & X87Flags) != x87Flags) {
                if (x87Flags == 0)
                    asm volatile("fnclex" : : : "memory");
                else
                    setX87Flags(x87Flags);
            }
            if (isChanged)
                asm volatile("fldcw %0" : : "m"(x87) : "memory");
            asm volatile("ldmxcsr %0" : : "m"(sse) : "memory");
        }
    };

    /// Replaces the x87 exception flags by `flags`, keeping everything else of the unit.
    static void setX87Flags(unsigned short flags);

    /// The fields of a double or a float.
    template <std::floating_point Real>
    struct Fields {
        using Bits = std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>;
        static constexpr int FractionBits = sizeof(Real) == 4 ? 23 : 52;
        static constexpr unsigned Bias = sizeof(Real) == 4 ? 127 : 1023;
        static constexpr unsigned Special = 2 * Bias + 1; ///< the exponent of infinities and NaNs

        explicit Fields(Real value)
            : bits(std::bit_cast<Bits>(value)), exponent(unsigned(bits >> FractionBits) & Special),
              fraction(bits & ((Bits(1) << FractionBits) - 1))
        {}

        Bits bits;
        unsigned exponent;
        std::uint64_t fraction;
    };

    /// Returns whether the x87 unit loads `value` without an exception. It raises one only for a
    /// subnormal and for a signalling NaN, whatever its settings.
    template <std::floating_point Real>
    static bool loadsQuietly(Real value)
    {
        const Fields<Real> fields(value);
        const std::uint64_t quiet = std::uint64_t(1) << (Fields<Real>::FractionBits - 1);
        if (fields.exponent == 0)
            return fields.fraction == 0;
        return fields.exponent != Fields<Real>::Special || fields.fraction == 0
               || (fields.fraction & quiet) != 0;
    }

    /// A real in the x87 unit's own 80-bit form, in which the unit loads any value without an
    /// exception.
    struct Extended {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
    };

    /// Returns `value` exactly in the 80-bit form, a signalling NaN quieted as a load quiets it.
    template <std::floating_point Real>
    static Extended extended(Real value)
    {
        using Layout = Fields<Real>;
        constexpr std::uint64_t Integer = std::uint64_t(1) << 63, Quiet = Integer >> 1;
        constexpr unsigned ExtendedBias = 16383, ExtendedSpecial = 0x7fff;

        const Layout fields(value);
        const unsigned sign = unsigned(fields.bits >> (sizeof(Real) * 8 - 1)) << 15;
        const std::uint64_t aligned = fields.fraction << (63 - Layout::FractionBits);
        if (fields.exponent == Layout::Special)
            return {Integer | aligned | (fields.fraction ? Quiet : 0),
                    std::uint16_t(sign | ExtendedSpecial)};
        if (fields.exponent != 0)
            return {Integer | aligned,
                    std::uint16_t(sign | (fields.exponent - Layout::Bias + ExtendedBias))};
        if (fields.fraction == 0)
            return {0, std::uint16_t(sign)};
        // A subnormal is a normal number in the wider exponent range.
        const int shift = std::countl_zero(aligned);
        return {aligned << shift, std::uint16_t(sign | (1 - Layout::Bias + ExtendedBias - shift))};
    }

    /// Returns `value` on the x87 stack, loaded by whatever settings are in force. Written in
    /// assembly, so that no store or load of the result can come between the loading and the
    /// return.
    static double handBack(double value);
    static float handBack(float value);
    /// Returns `value`, a double or a float given in the 80-bit form, on the x87 stack.
    template <std::floating_point Real>
    static Real handBackWide(const Extended &value);

    static Settings plain(const Settings &saved)
    {
        return {static_cast<unsigned short>((saved.x87 & ~X87Controls) | X87Plain), 0, SsePlain};
    }

    const Settings m_saved = Settings::current();
    const bool m_isChanged = !m_saved.isPlain();
};

} // namespace Tovrane
