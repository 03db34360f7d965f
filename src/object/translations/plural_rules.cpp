//     rules       = rule { NextRule rule }
//     rule        = conjunction { Or conjunction }
//     conjunction = comparison { And comparison }
//     comparison  = operator operand [ operand ]

#include "object/translations/plural_rules.h"

#include "object/translations/byte_reader.h"

namespace Tovrane::translations {
namespace {

enum Separator : uchar { And = 0xfd, Or = 0xfe, NextRule = 0xff };

/// The parts of an operator byte.
enum Operator : uchar {
    Equal = 1,
    Less = 2,
    LessOrEqual = 3,
    Within = 4,
    OperationBits = 0x07,
    Negated = 0x08,
    LastDigit = 0x10,
    LastTwoDigits = 0x20,
    LeadingGroup = 0x40,
};

int leftOperand(uchar code, int count)
{
    constexpr int DigitGroup = 1000;
    if (code & LastDigit)
        return count % 10;
    if (code & LastTwoDigits)
        return count % 100;
    while ((code & LeadingGroup) && count >= DigitGroup)
        count /= DigitGroup;
    return count;
}

class Evaluator {
public:
    Evaluator(std::string_view rules, int count) : m_code(rules), m_count(count) {}

    std::optional<int> run()
    {
        int form = 0;
        do {
            const bool holds = rule();
            if (m_hasUnknownOperation || m_code.hasFailed())
                return std::nullopt;
            if (holds)
                return form;
            ++form;
        } while (m_code.accept(NextRule));
        return m_code.remaining() == 0 ? std::optional(form) : std::nullopt;
    }

private:
    bool rule()
    {
        bool holds = conjunction();
        while (m_code.accept(Or))
            holds |= conjunction();
        return holds;
    }

    bool conjunction()
    {
        bool holds = comparison();
        while (m_code.accept(And))
            holds &= comparison();
        return holds;
    }

    bool comparison()
    {
        const auto code = m_code.read<uchar>();
        return compare(code & OperationBits, leftOperand(code, m_count)) != bool(code & Negated);
    }

    bool compare(int operation, int left)
    {
        const int right = m_code.read<uchar>();
        switch (operation) {
        case Equal:
            return left == right;
        case Less:
            return left < right;
        case LessOrEqual:
            return left <= right;
        case Within: {
            const int last = m_code.read<uchar>();
            return right <= left && left <= last;
        }
        default:
            m_hasUnknownOperation = true;
            return false;
        }
    }

    ByteReader m_code;
    const int m_count;
    bool m_hasUnknownOperation = false;
};

} // namespace

std::optional<int> pluralForm(std::string_view rules, int count)
{
    return rules.empty() ? 0 : Evaluator(rules, count).run();
}

} // namespace Tovrane::translations
