"""What the table generators share for writing C++ sources."""

import textwrap
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def blocks(values, size):
    return [values[start : start + size] for start in range(0, len(values), size)]


def array(declaration, values):
    text = textwrap.fill(", ".join(map(str, values)) + ",", 100, break_on_hyphens=False)
    return f"{declaration} = {{\n{text}\n}};\n"


def record_array(declaration, records):
    lines = "".join("{" + ", ".join(record) + "},\n" for record in records)
    return f"{declaration} = {{\n{lines}}};\n"


def source_file(notice, header, namespace, definitions):
    """Returns a source that defines what `header` declares."""
    opening = [notice, f'#include "{header}"\n', f"namespace {namespace} {{\n"]
    return "\n".join([*opening, *definitions, f"}} // namespace {namespace}\n"])


def write(path, text):
    """Writes a file whose `path` is relative to the project's root."""
    (ROOT / path).parent.mkdir(parents=True, exist_ok=True)
    (ROOT / path).write_text(text)
