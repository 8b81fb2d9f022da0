#!/usr/bin/env python3
"""Checks the guide that ships beside the executables, LEEME.txt, for what can break
quietly: it must open right in Notepad on any Windows (UTF-8 with a byte-order mark,
CR LF line ends), stay short, and name every quick command exactly as the menu spells it.

    check_leeme.py LEEME.txt app/quick_commands.cpp
"""
import re
import sys

MAX_LINES = 79
BOM = b"\xef\xbb\xbf"

# The quick-command menu in the source: a list of PopupMenu items {L"text", handler}.
# The closing "Cancelar" has no handler (nullptr) and is no command.
MENU_LIST = re.compile(r"PopupMenu::Item>\s*\{(.*?)\}\s*\)", re.S)
MENU_ITEM = re.compile(r'\{\s*L"((?:[^"\\]|\\.)*)"\s*,\s*(?=\S)(?!nullptr)')


def cpp_wide_literal(body):
    """The text of a C++ wide literal's body, with its escapes as the menu's source uses them."""
    def unescape(match):
        escape = match.group(0)
        if escape[1] in "uU":
            return chr(int(escape[2:], 16))
        return {"\\\\": "\\", '\\"': '"', "\\n": "\n", "\\r": "\r", "\\t": "\t"}[escape]
    return re.sub(r'\\u[0-9a-fA-F]{4}|\\U[0-9a-fA-F]{8}|\\[\\"nrt]', unescape, body)


def menu_texts(source_path):
    with open(source_path, encoding="utf-8") as source:
        menu = MENU_LIST.search(source.read())
    if not menu:
        return []
    return [cpp_wide_literal(body) for body in MENU_ITEM.findall(menu.group(1))]


def problems(leeme_path, menu_source_path):
    try:
        with open(leeme_path, "rb") as f:
            data = f.read()
    except OSError as error:
        return [f"cannot read {leeme_path}: {error.strerror}"]
    found = []
    if not data.startswith(BOM):
        found.append("does not start with the UTF-8 byte-order mark")
    try:
        text = data[len(BOM):].decode("utf-8") if data.startswith(BOM) else data.decode("utf-8")
    except UnicodeDecodeError as error:
        return found + [f"is not UTF-8 (byte {error.start}: {error.reason})"]
    if "\ufeff" in text:
        found.append("holds a second byte-order mark")
    lines = text.split("\r\n")
    if lines[-1] != "":
        found.append("does not end with CR LF")
    lines = lines[:-1] if lines[-1] == "" else lines
    for number, line in enumerate(lines, 1):
        if "\r" in line or "\n" in line:
            found.append(f"line {number} has a line end other than CR LF")
    if len(lines) > MAX_LINES:
        found.append(f"has {len(lines)} lines; at most {MAX_LINES}")
    try:
        commands = menu_texts(menu_source_path)
    except OSError as error:
        return found + [f"cannot read the menu's source {menu_source_path}: {error.strerror}"]
    if not commands:
        found.append(f"no menu items found in {menu_source_path}")
    for command in commands:
        if f'"{command}"' not in text:
            found.append(f'does not name the quick command "{command}" as the menu spells it')
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    found = problems(sys.argv[1], sys.argv[2])
    for problem in found:
        print(f"{sys.argv[1]}: {problem}", file=sys.stderr)
    if found:
        sys.exit(1)
    print(f"{sys.argv[1]}: UTF-8 with BOM, CR LF, short, names every quick command")


if __name__ == "__main__":
    main()
