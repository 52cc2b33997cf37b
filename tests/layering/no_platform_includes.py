#!/usr/bin/env python3
"""Fails when a file of the Qt-free foundation includes anything from platform/.

The files held to it: every C++ source and header under base/, gfx/, io/ and each */core/
folder. platform/ is the desktop layer over Qt; what the command line and the pure libraries
share lives in io/ and below.
"""
import pathlib
import re
import sys

SOURCE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]platform/', re.M)


def main():
    folders = [SOURCE / "base", SOURCE / "gfx", SOURCE / "io"] + sorted(SOURCE.glob("*/core"))
    files = [f for folder in folders for f in sorted(folder.rglob("*")) if f.suffix in (".h", ".cpp")]
    if not files:
        sys.exit(f"no foundation files under {SOURCE}")
    found = []
    for f in files:
        for number, line in enumerate(f.read_text().splitlines(), 1):
            if INCLUDE.match(line):
                found.append(f"{f.relative_to(SOURCE)}:{number}: {line.strip()}")
    if found:
        print("Foundation files include platform/:\n" + "\n".join(found))
        return 1
    print(f"{len(files)} foundation files, none includes platform/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
