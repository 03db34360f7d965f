// The layout of the parse tables, which tools/generate_xml_parser.py writes from xml.grammar.

#pragma once

#include "xml/generated/terminals.h"

#include <tovrane/core/global.h>

#include <string_view>

namespace Tovrane {

class YXmlStreamReaderPrivate;

namespace xml::grammar {

/// The number of a terminal or, from TerminalCount on, of a nonterminal.
using Symbol = yuint8;

struct Rule {
    void (YXmlStreamReaderPrivate::*action)(); ///< may be null
    Symbol left;
    yuint8 length;
};

constexpr yint16 NoRule = -1;

struct State {
    yuint16 row;     ///< the transition on a symbol, if any, is at `row + symbol`
    yint16 rule;     ///< what to reduce by when nothing can be shifted
    bool readsInput; ///< false when no terminal can be shifted, so that none is looked at
};

/// No transition leads back to the start state, so this also means "none".
constexpr int StartState = 0;

/// The rows of all states lie over each other, and `symbol` tells which row a cell belongs to.
struct Transition {
    Symbol symbol;
    yuint16 target;
};

/// What a parse error shows for each terminal; empty for those that no document spells out.
extern const std::string_view displayTexts[TerminalCount];
extern const Rule rules[];
extern const State states[];
extern const Transition transitions[];

/// Returns the state that shifting `terminal` leads to, or StartState when it cannot be shifted.
inline int afterShifting(const State &state, Terminal terminal)
{
    const Transition &cell = transitions[state.row + Symbol(terminal)];
    return cell.symbol == Symbol(terminal) ? cell.target : StartState;
}

/// Returns the state that follows when `rule` was begun in `state` and has been reduced.
inline int afterReducing(const State &state, const Rule &rule)
{
    return transitions[state.row + rule.left].target;
}

} // namespace xml::grammar
} // namespace Tovrane
