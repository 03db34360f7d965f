#include "core/global/plain_arithmetic.h"

namespace Tovrane {

void PlainArithmetic::setX87Flags(unsigned short flags)
{
    // The unit's environment holds its control and status words first; storing it masks every
    // exception until it is loaded again. The stack fault, summary and busy bits go as `fnclex`
    // clears them.
    constexpr unsigned Cleared = X87Flags | 0x00c0 | 0x8000;
    struct {
        unsigned control;
        unsigned status;
        unsigned rest[5];
    } environment;
    asm volatile("fnstenv %0" : "=m"(environment));
    environment.status = (environment.status & ~Cleared) | flags;
    asm volatile("fldenv %0" : : "m"(environment) : "memory");
}

#if defined(__i386__)

// The argument lies on the stack above the return address: the real, or the address of its 80-bit
// form.

__attribute__((naked)) double PlainArithmetic::handBack(double)
{
    asm("fldl 4(%esp)\n\t"
        "ret");
}

__attribute__((naked)) float PlainArithmetic::handBack(float)
{
    asm("flds 4(%esp)\n\t"
        "ret");
}

template <>
__attribute__((naked)) double PlainArithmetic::handBackWide<double>(const Extended &)
{
    asm("movl 4(%esp), %eax\n\t"
        "fldt (%eax)\n\t"
        "ret");
}

template <>
__attribute__((naked)) float PlainArithmetic::handBackWide<float>(const Extended &)
{
    asm("movl 4(%esp), %eax\n\t"
        "fldt (%eax)\n\t"
        "ret");
}

#endif

} // namespace Tovrane
