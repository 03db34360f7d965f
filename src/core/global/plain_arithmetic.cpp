#include "core/global/plain_arithmetic.h"

namespace Tovrane {

#if defined(__i386__)

// The arguments lie on the stack above the return address: the real, then the two settings.

__attribute__((naked)) double PlainArithmetic::handBack(double, unsigned, unsigned)
{
    asm("fldl 4(%esp)\n\t"
        "fnclex\n\t"
        "fldcw 12(%esp)\n\t"
        "ldmxcsr 16(%esp)\n\t"
        "ret");
}

__attribute__((naked)) float PlainArithmetic::handBack(float, unsigned, unsigned)
{
    asm("flds 4(%esp)\n\t"
        "fnclex\n\t"
        "fldcw 8(%esp)\n\t"
        "ldmxcsr 12(%esp)\n\t"
        "ret");
}

#endif

} // namespace Tovrane
