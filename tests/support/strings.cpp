/*
 * Prints characters and strings in quotes for failed expectations, and tells a null string from an
 * empty one, which appears as "".
 */
#include "support/strings.h"

#include <cstdio>

namespace Tovrane {
namespace {

void printUnit(YChar ch, std::ostream &out)
{
    if (ch >= u' ' && ch <= u'~') {
        out << ch.toLatin1();
        return;
    }
    char escape[sizeof "\\uXXXX"];
    std::snprintf(escape, sizeof escape, "\\u%04x", ch.unicode());
    out << escape;
}

} // namespace

void PrintTo(YChar ch, std::ostream *out)
{
    *out << '\'';
    printUnit(ch, *out);
    *out << '\'';
}

void PrintTo(const YString &text, std::ostream *out)
{
    if (text.isNull()) {
        *out << "the null string";
        return;
    }
    *out << '"';
    for (const YChar ch : text)
        printUnit(ch, *out);
    *out << '"';
}

void PrintTo(const YStringRef &text, std::ostream *out)
{
    PrintTo(text.toString(), out);
}

} // namespace Tovrane
