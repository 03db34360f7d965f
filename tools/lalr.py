"""Reads a grammar file and builds its LALR(1) automaton.

A file holds statements that end in ";", and comments from "#" to the end of the line:

    %terminals NAME "text" NAME ... ;     the first terminal is the end of the input
    %prefer_shift name ... ;              the rules that may lose a shift/reduce conflict
    name : symbol ... {action} | %empty ; the first of these is the start symbol
"""

import re
from collections import defaultdict
from typing import NamedTuple

WORD = re.compile(r'#.*|("(?:\\.|[^"\\])*"|\{\w+\}|%?\w+|\S)')


class GrammarError(Exception):
    pass


class Rule(NamedTuple):
    left: str
    right: tuple
    action: str | None


def split(words, separator):
    parts = [[]]
    for word in words:
        if word == separator:
            parts.append([])
        else:
            parts[-1].append(word)
    return parts


class Grammar:
    def __init__(self, text):
        self.terminals = {}  # each with its text as a quoted literal, or None
        self.rules = []
        self.prefer_shift = []
        for head, *rest in split(filter(None, WORD.findall(text)), ";")[:-1]:
            if head == "%terminals":
                self._add_terminals(rest)
            elif head == "%prefer_shift":
                self.prefer_shift += rest
            elif rest[:1] == [":"]:
                self._add_rules(head, rest[1:])
            else:
                raise GrammarError(f'":" is missing after {head}')

        self.nonterminals = list(dict.fromkeys(rule.left for rule in self.rules))
        used = {symbol for rule in self.rules for symbol in rule.right}
        if unknown := used.difference(self.terminals, self.nonterminals):
            raise GrammarError(f"not defined: {', '.join(sorted(unknown))}")

    def _add_terminals(self, words):
        for word, following in zip(words, [*words[1:], ""]):
            if not word.startswith('"'):
                self.terminals[word] = following if following.startswith('"') else None

    def _add_rules(self, left, words):
        for right in split(words, "|"):
            action = right.pop()[1:-1] if right[-1].startswith("{") else None
            self.rules.append(Rule(left, () if right == ["%empty"] else tuple(right), action))


class Automaton:
    """The states of a grammar, numbered from the start state.

    `transitions[state]` maps symbols to states, and `reductions[state]` maps the numbers of the
    rules that are complete there to their lookaheads. The end of the input is never shifted.
    """

    def __init__(self, grammar):
        self.grammar = grammar
        self._rules_of = defaultdict(list)
        for number, rule in enumerate(grammar.rules):
            self._rules_of[rule.left].append(number)
        self._build_states()
        self._find_lookaheads()

    def conflicts(self):
        """Yields the rule and the terminal of each shift/reduce conflict."""
        for moves, reductions in zip(self.transitions, self.reductions):
            for number, lookaheads in reductions.items():
                for terminal in sorted(lookaheads.intersection(moves)):
                    yield self.grammar.rules[number], terminal

    def _closure(self, kernel):
        """Returns the items of a state; an item is a rule's number and a position in the rule."""
        items = list(kernel)
        for number, dot in items:
            for symbol in self.grammar.rules[number].right[dot : dot + 1]:
                items += [(rule, 0) for rule in self._rules_of[symbol] if (rule, 0) not in items]
        return items

    def _build_states(self):
        self._start = tuple((rule, 0) for rule in self._rules_of[self.grammar.nonterminals[0]])
        kernels = [self._start, ()]  # the second state is the one behind the start symbol
        self._items, self.transitions = [], []
        for kernel in kernels:
            self._items.append(self._closure(kernel))
            advanced = defaultdict(list)
            for number, dot in sorted(self._items[-1]):
                for symbol in self.grammar.rules[number].right[dot : dot + 1]:
                    advanced[symbol].append((number, dot + 1))
            kernels += [target for target in map(tuple, advanced.values()) if target not in kernels]
            self.transitions.append(
                {symbol: kernels.index(tuple(target)) for symbol, target in advanced.items()}
            )
        self.transitions[0][self.grammar.nonterminals[0]] = 1

    def _first_sets(self):
        """Returns a function that gives the terminals which can begin `symbols` before `after`."""
        first = defaultdict(set, {terminal: {terminal} for terminal in self.grammar.terminals})

        def first_of(symbols, after):
            result = set()
            for symbol in symbols:
                result |= first[symbol] - {None}
                if None not in first[symbol]:
                    return result
            return result | after

        # None stands for the empty text.
        while grow((first[rule.left], first_of(rule.right, {None})) for rule in self.grammar.rules):
            pass
        return first_of

    def _find_lookaheads(self):
        """Lets lookaheads flow along transitions and into closures until nothing changes."""
        rules, first_of = self.grammar.rules, self._first_sets()
        lookaheads = [{item: set() for item in items} for items in self._items]
        for item in self._start:
            lookaheads[0][item].add(next(iter(self.grammar.terminals)))

        def flows():
            for items, moves in zip(lookaheads, self.transitions):
                for (number, dot), after in items.items():
                    if dot < len(rules[number].right):
                        symbol, *rest = rules[number].right[dot:]
                        yield lookaheads[moves[symbol]][number, dot + 1], after
                        for rule in self._rules_of[symbol]:
                            yield items[rule, 0], first_of(rest, after)

        while grow(flows()):
            pass
        self.reductions = [
            {rule: after for (rule, dot), after in items.items() if dot == len(rules[rule].right)}
            for items in lookaheads
        ]


def grow(pairs):
    """Adds the second set of each pair to the first, and returns whether any of them grew."""
    grew = False
    for target, addition in pairs:
        grew |= not addition <= target
        target |= addition
    return grew
