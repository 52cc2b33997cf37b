#!/usr/bin/env python3
"""Fails when a screen header names a Qt type or includes a Qt header of its own.

A screen's header is read by other screens and by tests; the state it declares is held in base
types (base::Point, base::Rect) and the platform's own classes, so only the screen's .cpp meets
Qt. Comments and string literals are not looked at.
"""
import pathlib
import re
import sys

SOURCE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
QT_NAME = re.compile(r"\bQ[A-Z][A-Za-z0-9]*\b|\bQt::")
QT_INCLUDE = re.compile(r"#\s*include\s*<Q")


def code_of(text):
    """The text with comments and string and character literals blanked out."""
    return re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'', " ", text, flags=re.S)


def main():
    # The main menu and the message popup are screens too, in app/.
    headers = sorted(SOURCE.glob("*/screens/*.h")) + sorted(SOURCE.glob("app/*.h"))
    if not headers:
        sys.exit(f"no screen headers under {SOURCE}")
    found = []
    for header in headers:
        for number, line in enumerate(code_of(header.read_text()).splitlines(), 1):
            if QT_INCLUDE.search(line) or QT_NAME.search(line):
                found.append(f"{header.relative_to(SOURCE)}:{number}: {line.strip()}")
    if found:
        print("Screen headers expose Qt:\n" + "\n".join(found))
        return 1
    print(f"{len(headers)} screen headers, none exposes Qt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
