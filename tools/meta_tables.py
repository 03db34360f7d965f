#!/usr/bin/env python3
"""Writes the meta-objects of the classes that carry the markers of object_macros.h.

    meta_tables.py --name NAME --output-dir DIR FILE...

The classes of all headers go into DIR/NAME_meta.cpp, those of a source file STEM.cpp into
DIR/STEM.meta.inc. docs/declaring-classes.md describes the markers, and
src/object/meta/table_layout.h the tables.
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path


class SourceError(Exception):
    def __init__(self, token, message):
        super().__init__(f"{token.path}:{token.line}: error: {message}")


# Normalization. It must agree with YMetaObject::normalizedSignature(); both are tested against
# tests/object/meta/normalization_cases.inc.

MAX_NESTING = 256


def squeeze(text):
    """Drops the blanks that separate nothing."""
    text = re.sub(r"[ \t]+", " ", text)
    return re.sub(r"((?<=\w) (?=\w)|(?<=<) (?=:))| ", r"\1", text, flags=re.ASCII)


def find_outside_brackets(text, start, stops):
    """The first of `stops` from `start` on that is outside angle brackets, or the text's end."""
    depth = 0
    for i in range(start, len(text)):
        if depth == 0 and text[i] in stops:
            return i
        depth = max(0, depth + (text[i] == "<") - (text[i] == ">"))
    return len(text)


def normalize_type(text, level=0):
    """Normalizes a squeezed type; `level` counts the template brackets around it."""
    if level > MAX_NESTING:
        return text
    text = re.sub(r"^(?=.[^&*<]*?const)([^&*<]+?) ?\bconst\b", r"const \1", text, 1, re.ASCII)
    if level == 0:
        text = re.sub(r"^const (?:(.*)&|(.*\w))$", r"\1\2", text, flags=re.ASCII)
    result = "const " if text.startswith("const ") else ""
    text = text[len(result):]
    if not re.match(r"unsigned\b", text, re.ASCII):
        text = re.sub(r"^(struct|class|enum) ", "", text)
    elif not re.match(r"unsigned (short|char|long int|long long)", text):
        text = re.sub(r"^unsigned( int| long)?", lambda m: "u" + (m[1] or " int")[1:], text)

    while "<" in text:
        start = text.index("<") + 1
        result += text[:start]
        end = find_outside_brackets(text, start, ">")
        if end == len(text):
            return result
        result += normalize_type(text[start:end], level + 1) + ">"
        text = text[end + 1:]
        if text.startswith(">") or (level > 0 and not text):
            result += " "
    return result + text


def normalize_argument(text):
    return "" if text == "void" else normalize_type(text)


def normalized_type(text):
    text = squeeze(text)
    return normalize_argument(text[:find_outside_brackets(text, 0, ",)")])


def normalized_signature(text):
    text, result, depth, position = squeeze(text), "", 0, 0
    while position < len(text):
        if depth == 1:
            end = find_outside_brackets(text, position, ",)")
            result += normalize_argument(text[position:end])
            position = end
        character = text[position:position + 1]
        result += character
        depth += (character == "(") - (character == ")")
        position += 1
    return result


# Tokens.

TOKEN = re.compile(r"""
    (?P<directive> ^[ \t]*\#(?:\\\n|[^\n])* )
  | (?P<blank> //[^\n]* | /\*.*?\*/ | \s )
  | (?:u8|[uUL])?R"(?P<fence>[^(\s]*)\(.*?\)(?P=fence)"
  | "(?:\\.|[^"\\\n])*" | '(?:\\.|[^'\\\n])*' | \d[\w.']* | \w+ | :: | -> | << | .
""", re.VERBOSE | re.MULTILINE | re.DOTALL)
INCLUDE_GUARD = re.compile(r"[ \t]*#\s*ifndef\s+(\w+)\s*#\s*define\s+\1\b")
CLOSERS = {"(": ")", "[": "]", "{": "}"}


class Token(str):
    """A token with its place. An opening bracket holds the tokens it encloses as `inner`."""

    path, line, conditional, inner = "", 0, False, ()


def read_tokens(path, source):
    top, line, conditions = Token(""), 1, []
    top.inner = []
    brackets = [top]
    for match in TOKEN.finditer(source):
        if match["directive"]:
            if re.match(r"\s*#\s*if", match[0]):
                conditions.append(not INCLUDE_GUARD.match(source, match.start()))
            elif re.match(r"\s*#\s*endif", match[0]):
                del conditions[-1:]
        elif not match["blank"]:
            token = Token(match[0])
            token.path, token.line, token.conditional = path, line, any(conditions)
            if token not in CLOSERS.values():
                brackets[-1].inner.append(token)
            elif token != CLOSERS.get(brackets.pop()):
                raise SourceError(token, f"unmatched '{token}'")
            if token in CLOSERS:
                token.inner = []
                brackets.append(token)
        line += match[0].count("\n")
    if len(brackets) > 1:
        raise SourceError(brackets[-1], f"unmatched '{brackets[-1]}'")
    return top.inner


def spell(tokens):
    return squeeze(" ".join(t + spell(t.inner) + CLOSERS.get(t, "") for t in tokens))


def split_list(tokens):
    """Splits at the commas outside template brackets."""
    items, depth = [[]], 0
    for token in tokens:
        depth = max(0, depth + (token == "<") - (token == ">"))
        if token == "," and depth == 0:
            items.append([])
        else:
            items[-1].append(token)
    return [item for item in items if item]


def before(tokens, stop):
    return tokens[:tokens.index(stop)] if stop in tokens else tokens


# Reading declarations.

METHOD, SIGNAL, SLOT, CONSTRUCTOR, COMPATIBILITY, CLONED = 0x0, 0x4, 0x8, 0xc, 0x10, 0x20
ACCESS = {"private": 0, "protected": 1, "public": 2}
METHOD_MARKERS = {"Y_SIGNAL": SIGNAL, "Y_SLOT": SLOT, "Y_COMPATIBILITY_SLOT": SLOT,
                  "Y_INVOKABLE": METHOD}
CLASS_MARKERS = {"Y_META_OBJECT", "Y_META_DESCRIPTION"}
SPECIFIERS = {"virtual", "static", "inline", "explicit", "constexpr", "["}
QUALIFIERS = {"const", "volatile", "struct", "class", "enum", "typename"}
TYPE_WORDS = QUALIFIERS | {"bool", "char", "short", "int", "long", "float", "double", "signed",
                           "unsigned"}

# The options of a property: flag bit, whether it is set by default, the call that serves it.
PROPERTY_OPTIONS = {
    "read": (0x1, False, "CallReadProperty"),
    "write": (0x2, False, "CallWriteProperty"),
    "reset": (0x4, False, "CallResetProperty"),
    "designable": (0x1000, True, "CallQueryDesignable"),
    "scriptable": (0x4000, True, "CallQueryScriptable"),
    "stored": (0x10000, True, "CallQueryStored"),
    "editable": (0x40000, False, "CallQueryEditable"),
    "user": (0x100000, False, "CallQueryUser"),
    "notify": (0x400000, False, None),
}
STANDARD_SETTER, EVERY_PROPERTY = 0x100, 0x80000


@dataclass
class Method:
    """One record of a method; a method with default arguments has one for each arity."""
    kind: int
    flags: int
    name: str
    result: str
    types: list
    names: list
    qualifiers: str
    clones: int


@dataclass
class Property:
    name: Token
    type: str
    options: dict


@dataclass
class Scope:
    """A namespace or a class, and what its markers say."""
    namespaces: list
    classes: list = field(default_factory=list)
    base: str = ""
    access: str = "public"
    marker: Token = None
    variable: str = ""
    declared_enums: dict = field(default_factory=dict)
    methods: list = field(default_factory=list)
    properties: list = field(default_factory=list)
    enums: list = field(default_factory=list)  # (name, enumeration, is a flag set)
    infos: list = field(default_factory=list)
    related: list = field(default_factory=list)
    interfaces: list = field(default_factory=list)

    def name(self):
        return "::".join(n for n in self.namespaces + self.classes if n not in ("", "Tovrane"))

    def is_object(self):
        return self.marker == "Y_META_OBJECT" or self.name() == "YObject"

    def records(self, *kinds):
        return [method for kind in kinds for method in self.methods if method.kind == kind]


def is_marker(token):
    return token in METHOD_MARKERS or token in CLASS_MARKERS or token in LIST_MARKERS


def find_marker(tokens):
    found = (token if is_marker(token) else find_marker(token.inner) for token in tokens)
    return next(filter(None, found), None)


def read_parameter(tokens):
    """Returns the type and the name of a parameter."""
    tokens = before(tokens, "=")
    if "(" in tokens or "[" in tokens or "." in tokens:
        raise SourceError(tokens[0], "give this parameter's type a name with an alias")
    *rest, last = tokens
    if last.isidentifier() and last not in TYPE_WORDS and set(rest) - QUALIFIERS and rest[-1] != "::":
        return spell(rest), last
    return spell(tokens), ""


def read_method(scope, marker, tokens, has_body):
    head = [token for token in before(tokens, "(") if token not in SPECIFIERS]
    if "(" not in tokens or not head or not head[-1].isidentifier() or "operator" in head:
        raise SourceError(marker, f"{marker} must stand before a member function")
    bracket = tokens.index("(")
    name, result, tail = head[-1], spell(head[:-1]), tokens[bracket + 1:]
    kind, access = METHOD_MARKERS[marker], scope.access
    if marker == "Y_INVOKABLE" and name == scope.classes[-1]:
        kind = CONSTRUCTOR
    elif result in ("", "auto"):
        raise SourceError(marker, f"the result type must stand between {marker} and '{name}'")
    if kind == SIGNAL:
        access = "protected"
        if has_body or result != "void":
            raise SourceError(marker, f"the signal '{name}' must return void and have no body")

    parameters = [p for p in split_list(tokens[bracket].inner) if p != ["void"]]
    declared = [read_parameter(parameter) for parameter in parameters]
    clones = sum("=" in parameter for parameter in parameters)
    flags = kind | ACCESS[access] | (COMPATIBILITY if marker == "Y_COMPATIBILITY_SLOT" else 0)
    qualifiers = "".join(f" {token}" for token in tail if token in ("const", "noexcept"))
    for omitted in range(clones + 1):
        kept = declared[:len(declared) - omitted]
        scope.methods.append(Method(kind, flags | (CLONED if omitted else 0), name, result,
                                    [t for t, _ in kept], [n for _, n in kept], qualifiers, clones))


def read_property(scope, type_name, name, *options):
    if len(name) != 1:
        raise SourceError(name[0], "expected the property's name")
    for option in options:
        if len(option) != 3 or option[0] not in PROPERTY_OPTIONS or option[1] != "=":
            raise SourceError(option[0], f"unknown property option '{spell(option)}'")
    scope.properties.append(Property(name[0], spell(type_name), {o[0]: o[2] for o in options}))


def read_text(tokens):
    if not all(token.startswith('"') for token in tokens):
        raise SourceError(tokens[0], "expected a string literal")
    return "".join(token[1:-1].encode("latin-1").decode("unicode_escape") for token in tokens)


# The markers that take a list: its least and greatest length, and what to do with it.
LIST_MARKERS = {
    "Y_META_PROPERTY": (3, None, read_property),
    "Y_META_ENUM": (1, 1, lambda s, name: s.enums.append((name[0], name[0], False))),
    "Y_META_FLAGS": (2, 2, lambda s, name, enum: s.enums.append((name[0], enum[0], True))),
    "Y_META_INFO": (2, 2, lambda s, *texts: s.infos.append([read_text(t) for t in texts])),
    "Y_META_RELATED": (1, None, lambda s, *names: s.related.extend(map(spell, names))),
    "Y_META_INTERFACE": (1, None, lambda s, *names: s.interfaces.append([*map(spell, names)])),
    "Y_META_NAMESPACE": (1, 1, lambda s, name: setattr(s, "variable", spell(name))),
}
OBJECT_MARKERS = {*METHOD_MARKERS, "Y_META_PROPERTY", "Y_META_INTERFACE"}


def check_marker(scope, marker):
    if marker.conditional:
        raise SourceError(marker, f"{marker} cannot depend on an #if")
    if marker in CLASS_MARKERS or marker == "Y_META_NAMESPACE":
        if scope.marker or bool(scope.classes) != (marker in CLASS_MARKERS):
            raise SourceError(marker, f"{marker} is out of place")
        if marker == "Y_META_OBJECT" and not scope.base:
            raise SourceError(marker, f"'{scope.name()}' must derive from YObject")
    elif not scope.marker or (marker in OBJECT_MARKERS and not scope.is_object()):
        raise SourceError(marker, f"{marker} needs Y_META_OBJECT before it")


def read_list_marker(scope, marker, bracket):
    least, most, read = LIST_MARKERS[marker]
    items = split_list(bracket.inner) if bracket == "(" else []
    if not least <= len(items) <= (most or len(items)):
        raise SourceError(marker, f"wrong number of arguments for {marker}")
    read(scope, *items)


def open_class(outer, head, marker):
    keyword = max((i for i, t in enumerate(head) if t in ("class", "struct")), default=None)
    if keyword is None or "template" in head:
        raise SourceError(marker, f"{marker} cannot be used in a template or a function")
    title = before(head[keyword + 1:], ":")
    bases = split_list(head[keyword + len(title) + 2:]) or [[]]
    name = spell([token for token in title if token != "final"]).split()[-1]
    return Scope(outer.namespaces, outer.classes + name.split("::"),
                 spell([token for token in bases[0] if token not in ACCESS]),
                 "private" if head[keyword] == "class" else "public")


def read_declaration(scope, tokens, body, scopes):
    """Reads what precedes a semicolon, or the braces `body`."""
    marker = next((token for token in tokens if token in METHOD_MARKERS), None)
    if marker:
        if "template" in tokens:
            raise SourceError(marker, f"{marker} cannot be used on a template")
        read_method(scope, marker, tokens[tokens.index(marker) + 1:], body is not None)
    elif body is None:
        return
    elif "namespace" in tokens:
        names = [token for token in tokens[tokens.index("namespace") + 1:] if token != "::"]
        read_scope(Scope(scope.namespaces + (names or [""])), body, scopes)
    elif "enum" in tokens:
        scope.declared_enums[before(tokens, ":")[-1]] = [key[0] for key in split_list(body)]
    elif marker := find_marker(body):
        read_scope(open_class(scope, tokens, marker), body, scopes)


def read_scope(scope, tokens, scopes):
    """Reads the body of `scope`, and adds it and the scopes inside it to `scopes`."""
    declaration, tokens = [], iter(tokens)
    for token in tokens:
        if is_marker(token):
            check_marker(scope, token)
        if token in CLASS_MARKERS or token == "Y_META_NAMESPACE":
            scope.marker, scope.access = token, "private"
        if token in LIST_MARKERS:
            read_list_marker(scope, token, next(tokens, None))
        elif token == ":" and declaration and declaration[-1] in ACCESS:
            scope.access, declaration = declaration[-1], []
        elif token in (";", "{"):
            read_declaration(scope, declaration, token.inner if token == "{" else None, scopes)
            declaration = []
        else:
            declaration.append(token)
    scopes.append(scope)


def read_file(path, source):
    scopes = []
    read_scope(Scope([]), read_tokens(path, source), scopes)
    return scopes


def read_marked_scopes(path, sources):
    marked = [scope for scope in read_file(path, sources[path]) if scope.marker]
    for scope in (scope for scope in marked if scope.variable):
        # A namespace may declare its enumerations in any of the files.
        opening = re.compile(rf"\bnamespace [\w:]*\b{scope.namespaces[-1]}\b")
        for other in (other for other in sources if opening.search(sources[other])):
            for part in read_file(other, sources[other]):
                if part.namespaces == scope.namespaces and not part.classes:
                    scope.declared_enums.update(part.declared_enums)
    return marked


# The tables.

REVISION, HEADER_SIZE, ENUMERATOR_SIZE = 2, 12, 4


class Tables:
    """The string block and the rows of the integer table of one scope."""

    def __init__(self, scope):
        self.scope, self.offsets, self.size = scope, {}, 0
        self.text(scope.name())
        self.text("")
        self.header, self.rows = [REVISION, 0], []
        self.add([[self.text(name), self.text(value)] for name, value in scope.infos])
        self.add([self.method(method) for method in scope.records(SIGNAL, SLOT, METHOD)])
        self.add([self.property(p) for p in scope.properties])
        if any("notify" in p.options for p in scope.properties):
            self.rows.append([self.notify_signal(p) for p in scope.properties])
        self.add_enumerators()
        self.add([self.method(method) for method in scope.records(CONSTRUCTOR)])
        self.rows = [self.header, *self.rows, [0]]

    def text(self, text):
        if text not in self.offsets:
            self.offsets[text] = self.size
            self.size += len(text) + 1
        return self.offsets[text]

    def end(self):
        return HEADER_SIZE + sum(map(len, self.rows))

    def add(self, records):
        self.header += [len(records), self.end() if records else 0]
        self.rows += records

    def method(self, method):
        # The string block holds the texts of a record in the reverse order of its fields.
        result = self.text(normalized_type(method.result))
        names = self.text(",".join(method.names))
        signature = self.text(normalized_signature(f"{method.name}({','.join(method.types)})"))
        return [signature, names, result, self.text(""), method.flags]

    def property(self, declared):
        flags = EVERY_PROPERTY
        for option, (bit, default, _) in PROPERTY_OPTIONS.items():
            value = declared.options.get(option, "true" if default else "false")
            flags |= bit if value != "false" else 0
        if declared.options.get("write") == "set" + declared.name[0].upper() + declared.name[1:]:
            flags |= STANDARD_SETTER
        type_name = self.text(normalized_type(declared.type))
        return [self.text(declared.name), type_name,
                f"{flags:#08x} | {SUPPORT}::propertyTypeFlags<{declared.type}>()"]

    def notify_signal(self, declared):
        signal = declared.options.get("notify")
        names = [method.name for method in self.scope.records(SIGNAL)]
        if signal and signal not in names:
            raise SourceError(signal, f"'{signal}' is not a signal of this class")
        return names.index(signal) if signal else 0

    def add_enumerators(self):
        records, pairs = [], []
        first_pair = self.end() + ENUMERATOR_SIZE * len(self.scope.enums)
        for name, enum, is_flag_set in self.scope.enums:
            keys = self.scope.declared_enums.get(enum)
            if keys is None:
                raise SourceError(enum, f"'{enum}' is not an enumeration of '{self.scope.name()}'")
            if key := next((key for key in keys if key.conditional), None):
                raise SourceError(key, f"the key '{key}' cannot depend on an #if")
            records.append([self.text(name), int(is_flag_set), len(keys),
                            first_pair + sum(map(len, pairs))])
            pairs += [[self.text(key), f"static_cast<unsigned>({enum}::{key})"] for key in keys]
        self.add(records)
        self.rows += pairs


# The code. Every function returns a list of lines.

META, SUPPORT = "::Tovrane::YMetaObject", "::Tovrane::YxPrivate"
CALL_PARAMETERS = f"{META}::Call yx_call, int yx_id, void **yx_arguments"


def indent(lines):
    return ["    " + line for line in lines]


def block(head, lines, end="}"):
    return [head + " {", *indent(lines), end]


def literal(text):
    plain = (c if " " <= c <= "~" and c not in '"\\?' else f"\\{ord(c):03o}" for c in text)
    return '"' + "".join(plain) + '\\0"'


def argument(type_name, index):
    return f"{SUPPORT}::argumentAt<{type_name}>(yx_arguments, {index})"


def call(function, method):
    return f"{function}({', '.join(argument(t, i) for i, t in enumerate(method.types, 1))})"


def store(type_name, value):
    return f"{SUPPORT}::storeResult<{type_name}>(yx_arguments, {value})"


def dispatch(kind, statements):
    """Runs, for the call `kind`, the statement whose index is the id; some may be None."""
    cases = [f"case {i}: {statement}; break;" for i, statement in enumerate(statements) if statement]
    return block(f"if (yx_call == {META}::{kind}) switch (yx_id)", cases) if cases else []


def tables_code(scope, name):
    tables = Tables(scope)
    lines = ["static constexpr char strings[] =", *indent(map(literal, tables.offsets)), "    ;"]
    lines += block("static constexpr unsigned table[] =",
                   [", ".join(map(str, row)) + "," for row in tables.rows], "};")
    related = static_call = extra = "nullptr"
    if scope.related:
        related = "related"
        lines += block(f"static inline const {META} *const related[] =",
                       [f"&{other}::staticMetaObject," for other in scope.related] + ["nullptr"],
                       "};")
    if constructors := scope.records(CONSTRUCTOR):
        static_call = "staticMetacall"
        made = [store("::Tovrane::YObject *", call(f"new {c.name}", c)) for c in constructors]
        lines += block(f"static int staticMetacall({CALL_PARAMETERS})", [
            *dispatch("CallCreateInstance", made),
            f"return yx_call == {META}::CallCreateInstance ? yx_id - {len(made)} : yx_id;"])
    if scope.related or constructors:
        extra = f"&{name}::extra"
        lines.append(f"static constexpr {META}::ExtraData extra = {{{related}, {static_call}}};")
    return block(f"struct {name}", lines, "};"), f"{name}::strings, {name}::table, {extra}"


def metacast_code(scope, name):
    answers = [("yx_Tables::strings", "this")]
    for interfaces in scope.interfaces:
        answers.append((f'"{interfaces[0]}"', f"static_cast<{interfaces[0]} *>(this)"))
        answers += [(f"{i}::interfaceId", f"static_cast<{i} *>(this)") for i in interfaces]
    return block(f"void *{name}::yx_metacast(const char *yx_name)", [
        "if (!yx_name) return nullptr;",
        *(f"if (std::strcmp(yx_name, {text}) == 0) return {part};" for text, part in answers),
        f"return {scope.base}::yx_metacast(yx_name);" if scope.base else "return nullptr;"])


def property_statement(declared, option):
    member = declared.options.get(option)
    if member in (None, "true", "false"):
        return None
    if option == "write":
        return f"this->{member}({argument(declared.type, 0)})"
    if option == "reset":
        return f"this->{member}()"
    return store(declared.type if option == "read" else "bool", f"this->{member}()")


def method_statement(method):
    called = call(f"this->{method.name}", method)
    return called if method.result == "void" else store(method.result, called)


def metacall_code(scope, name):
    methods = scope.records(SIGNAL, SLOT, METHOD)
    lines = [f"yx_id = {scope.base}::yx_metacall(yx_call, yx_id, yx_arguments);"] * bool(scope.base)
    lines.append("if (yx_id < 0) return yx_id;")
    lines += dispatch("CallInvoke", map(method_statement, methods))
    for option, (_, _, kind) in PROPERTY_OPTIONS.items():
        if kind:
            lines += dispatch(kind, [property_statement(p, option) for p in scope.properties])
    counts = f"{len(methods)}, {len(scope.properties)}"
    lines.append(f"return {SUPPORT}::remainingId(yx_call, yx_id, {counts});")
    return block(f"int {name}::yx_metacall({CALL_PARAMETERS})", lines)


def signal_code(name, signal, index):
    parameters = ", ".join(f"{type_name} yx_{i}" for i, type_name in enumerate(signal.types))
    addresses = "".join(f", {SUPPORT}::addressOf(yx_{i})" for i in range(len(signal.types)))
    indexes = f"{index}, {index + signal.clones}" if signal.clones else index
    return block(f"void {name}::{signal.name}({parameters}){signal.qualifiers}", [
        f"void *yx_arguments[] = {{nullptr{addresses}}};",
        f"{META}::activate(const_cast<{name} *>(this), &staticMetaObject, {indexes}, yx_arguments);"])


def class_code(scope):
    name = "::".join(scope.classes)
    lines, fields = tables_code(scope, f"{name}::yx_Tables")
    superclass = f"&{scope.base}::staticMetaObject" if scope.is_object() and scope.base else "nullptr"
    lines.append(f"Y_META_INITIALIZED_EARLY const {META} {name}::staticMetaObject = "
                 f"{{{superclass}, {fields}}};")
    if not scope.is_object():
        return lines
    lines += block(f"const {META} *{name}::metaObject() const", ["return &staticMetaObject;"])
    lines += metacast_code(scope, name) + metacall_code(scope, name)
    for index, signal in enumerate(scope.records(SIGNAL)):
        if not signal.flags & CLONED:
            lines += signal_code(name, signal, index)
    return lines


def in_namespaces(names, lines):
    return [f"namespace {name} {{" for name in names] + lines + ["}"] * len(names) + [""]


def scope_code(scope):
    if scope.classes:
        return in_namespaces(scope.namespaces, class_code(scope))
    *outer, name = scope.namespaces
    lines, _ = tables_code(scope, "yx_Tables")
    fields = f"nullptr, {name}::yx_Tables::strings, {name}::yx_Tables::table, nullptr"
    return in_namespaces(outer, in_namespaces([name], lines)
                         + [f"const {META} {scope.variable} = {{{fields}}};"])


def file_text(includes, scopes):
    lines = ["// Written by meta_tables.py during the build. Do not edit.", ""]
    if scopes:
        lines += ["#include <tovrane/object/private/generated_code.h>", *includes, ""]
    return "\n".join(lines + [line for scope in scopes for line in scope_code(scope)])


def generate(name, directory, sources):
    """Returns the text of each output file by its name."""
    included, includes, header_scopes = {}, [], []
    for path, source in sources.items():
        marked = re.search(r"\bY_(META_|SIGNAL|SLOT|COMPATIBILITY_SLOT|INVOKABLE)", source)
        scopes = read_marked_scopes(path, sources) if marked else []
        if path.suffix == ".cpp":
            output = f"{path.stem}.meta.inc"
            if scopes and f'#include "{output}"' not in source:
                raise SourceError(scopes[0].marker, f'the file must end with #include "{output}"')
            if scopes and included.get(output):
                raise SourceError(scopes[0].marker, f"another {path.name} has a marked class")
            included.setdefault(output, []).extend(scopes)
        elif scopes:
            includes.append(f'#include "{Path(os.path.relpath(path, directory)).as_posix()}"')
            header_scopes += scopes
    outputs = {output: file_text([], scopes) for output, scopes in included.items()}
    return {**outputs, f"{name}_meta.cpp": file_text(includes, header_scopes)}


def main():
    parser = argparse.ArgumentParser(description=__doc__, fromfile_prefix_chars="@",
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--name", required=True)
    parser.add_argument("--output-dir", required=True, type=Path)
    parser.add_argument("files", nargs="*", type=Path)
    options = parser.parse_args()
    try:
        # Latin-1 carries the bytes of any encoding through unchanged.
        sources = {path: path.read_text("latin-1") for path in options.files}
        outputs = generate(options.name, options.output_dir, sources)
    except (SourceError, OSError) as error:
        sys.exit(str(error))
    options.output_dir.mkdir(parents=True, exist_ok=True)
    for name, text in outputs.items():
        path = options.output_dir / name
        # An unchanged file keeps its time, so that nothing is compiled again.
        if not path.exists() or path.read_text("utf-8") != text:
            path.write_text(text, "utf-8")


if __name__ == "__main__":
    main()
