#!/usr/bin/env python3
"""Lists the registered fields of the game's scripts that code reads and that nothing writes.

A field counts as written when any of these sets it: an assignment, an increment or a container change
in src/ or tests/; a by-name write (SetScriptField, SetField, `set OBJECT Type.field` in a replay); or a
key of that name in scene, prefab or test YAML (data/, tests/). A field that is only read is often one
thing built under two names: another script sets the same value under another name. The match goes by
the field's name alone, so a field that shares its name with a written one passes unseen; what the list
holds is a place to look, not a verdict.

Usage: tools/unwritten_fields.py [--all] [REPO]
One line a field: Type.field, its declaration and its reads. Only fields that start empty (no value, 0,
false, null) are listed, as those are read for nothing; --all adds those with a value of their own, the
settings that a scene may leave as they are.
"""

import pathlib
import re
import sys

CODE = (".cpp", ".h")
DATA = (".yaml", ".replay")
# What a field holds before anything writes it, when that is nothing at all.
EMPTY = re.compile(r"^[^=]*?\w+\s*(?:;|=\s*(?:0|0\.0?f?|false|nullptr|\{\}|\"\")\s*;|\{\}\s*;)")
KEYWORDS = {"else", "return", "do", "case", "co_return", "co_yield", "co_await", "throw"}


def files(root, folders, suffixes):
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in suffixes and path.is_file():
                yield path, path.read_text(errors="replace")


def macro_argument(text, start):
    """The text between the parenthesis at `start` and the one that closes it."""
    depth = 0
    for i in range(start, len(text)):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return text[start + 1:i]
    return text[start + 1:]


def registered_fields(sources):
    """(type, field, file) for every name in the FIELDS of a COMPONENT declaration under src/."""
    for path, text in sources:
        for match in re.finditer(r"\bCOMPONENT\(", text):
            body = macro_argument(text, match.end() - 1)
            type_name = body.split(",")[0].strip().split("::")[-1]
            fields = re.search(r"\bFIELDS\(", body)
            if not fields:
                continue
            for name in macro_argument(body, fields.end() - 1).split(","):
                if name.strip():
                    yield type_name, name.strip(), path


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def strip_declarations(text):
    """The text without its COMPONENT(...) declarations, whose field lists are no reads; lines are kept."""
    for match in reversed(list(re.finditer(r"\bCOMPONENT\(", text))):
        body = macro_argument(text, match.end() - 1)
        end = match.end() + len(body) + 1
        text = text[:match.start()] + "\n" * body.count("\n") + text[end:]
    return text


def is_declaration(line, at):
    """Whether the name at `at` is declared here (a type stands before it) rather than assigned."""
    before = line[:at].rstrip()
    if not before or before.endswith((".", "->", "(", ",", ")", ";", "{", "}", "!", "=", "&&", "||", "::")):
        return False
    last_word = re.search(r"(\w+)$", before)
    if last_word and last_word.group(1) in KEYWORDS:
        return False
    # `Ref<Clip> name`, `Part* name`, `int name`; but not `a > name` or `a * name`
    return bool(re.search(r"\w$|\S[>*&\]]$", before))


def index_code(code):
    """Each identifier of the code, without comments, with the lines that hold it."""
    index = {}
    for path, text in code:
        for number, line in enumerate(strip_declarations(strip_comments(text)).splitlines(), 1):
            for word in set(re.findall(r"\w+", line)):
                index.setdefault(word, []).append((path, number, line))
    return index


def code_uses(field, index):
    """(reads, writes, declarations) of `field` in the code, as (file, line number, text)."""
    assign = re.compile(r"\s*(?:\[[^\]]*\]\s*)?(?:\.\w+\s*)*(?:=(?!=)|\+=|-=|\*=|/=|\|=|&=|\+\+|--)")
    mutate = re.compile(r"\s*(?:\.|->)(?:Add|AddRange|Insert|Clear|Remove\w*|push_back|emplace_back|resize|"
                        r"assign|append|Set\w*|Reset|erase|insert)\(")
    by_name = re.compile(r"Set\w*\([^;]*\"" + re.escape(field) + '"')
    increment = re.compile(r"(?:\+\+|--)\s*(?:\w+(?:\.|->))*$")
    reference = re.compile(r"(?<![&\w)\]\s])\s*&\s*(?:\w+(?:\.|->))*$")
    reads, writes, declarations = [], [], []
    for path, number, line in index.get(field, []):
        if by_name.search(line):
            writes.append((path, number, line))
        for match in re.finditer(r"(?<![\w\"])" + re.escape(field) + r"\b(?!\")", line):
            start, end = match.start(), match.end()
            if line[:start].rstrip().endswith("#"):
                continue
            if is_declaration(line, start):
                declarations.append((path, number, line))
            elif (assign.match(line, end) or mutate.match(line, end) or increment.search(line[:start])
                  or reference.search(line[:start])):
                writes.append((path, number, line))
            else:
                reads.append((path, number, line))
    return reads, writes, declarations


def data_keys(data):
    """Every key of the YAML (also YAML inside test code) and every field a replay sets."""
    keys = set()
    for _, text in data:
        keys.update(re.findall(r"(?:^|[\s{,\"])(\w+)\"?\s*:", text, flags=re.M))
        keys.update(re.findall(r"^\s*set\s+\S+\s+\w+\.(\w+)", text, flags=re.M))
    return keys


def main():
    arguments = [a for a in sys.argv[1:] if a != "--all"]
    show_all = "--all" in sys.argv[1:]
    root = pathlib.Path(arguments[0] if arguments else ".")
    sources = list(files(root, ["src"], CODE))
    code = sources + list(files(root, ["tests", "tools"], CODE))
    data = list(files(root, ["data", "tests"], DATA)) + [
        (path, text) for path, text in files(root, ["tests"], CODE)]  # test scenes are strings in code
    index, keys = index_code(code), data_keys(data)
    seen = set()
    for type_name, field, path in registered_fields(sources):
        if (type_name, field) in seen or path.relative_to(root).parts[1] == "engine":
            continue
        seen.add((type_name, field))
        reads, writes, declarations = code_uses(field, index)
        if not reads or writes or field in keys:
            continue
        declared = next((line.strip() for _, _, line in declarations), "?")
        empty = bool(EMPTY.match(declared))
        if not empty and not show_all:
            continue
        where = sorted({f"{p.relative_to(root)}:{n}" for p, n, _ in reads})
        # Read outside the files of its own type: the reader may know the value under another name.
        own = {path.stem, next((p.stem for p, _, _ in declarations), path.stem)}
        others = "others read it" if any(p.stem not in own for p, _, _ in reads) else "read by itself"
        print(f"{type_name}.{field}\t{declared}\t{others}\t{len(reads)} reads: {' '.join(where[:4])}")


if __name__ == "__main__":
    main()
