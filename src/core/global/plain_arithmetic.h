#pragma once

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
/// caller chose for one. A 64-bit program computes with the SSE unit alone.
class PlainArithmetic {
public:
    PlainArithmetic()
    {
        if (!m_saved.isPlain())
            plain().apply();
    }
    ~PlainArithmetic()
    {
        if (!m_saved.isPlain())
            m_saved.apply();
    }
    PlainArithmetic(const PlainArithmetic &) = delete;
    PlainArithmetic &operator=(const PlainArithmetic &) = delete;

private:
    static constexpr bool HasX87 = sizeof(void *) == 4;

    // The x87 control word: exception masks, precision and rounding.
    static constexpr unsigned short X87Masks = 0x003f;
    static constexpr unsigned short X87Controls = X87Masks | 0x0300 | 0x0c00;
    static constexpr unsigned short X87Plain = X87Masks | 0x0200; // doubles, to nearest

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
            if constexpr (HasX87)
                asm volatile("fnstcw %0" : "=m"(settings.x87));
            asm volatile("stmxcsr %0" : "=m"(settings.sse));
            return settings;
        }

        bool isPlain() const
        {
            return (!HasX87 || (x87 & X87Controls) == X87Plain) && (sse & SseControls) == SsePlain;
        }

        /// Clears the pending exceptions first: one would trap as soon as it is unmasked.
        void apply() const
        {
            const unsigned sseWord = sse & ~SseFlags;
            if constexpr (HasX87)
                asm volatile("fnclex\n\tfldcw %0" : : "m"(x87) : "memory");
            asm volatile("ldmxcsr %0" : : "m"(sseWord) : "memory");
        }
    };

    Settings plain() const
    {
        return {static_cast<unsigned short>((m_saved.x87 & ~X87Controls) | X87Plain), SsePlain};
    }

    const Settings m_saved = Settings::current();
};

} // namespace Tovrane
