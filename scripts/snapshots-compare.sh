#!/usr/bin/env bash
# Compares two folders written by scripts/snapshots.sh:
#
#   scripts/snapshots-compare.sh BEFORE AFTER
#
# Pictures must be the same byte for byte, transcripts, stores and hash lists
# the same text, and scene dumps the same line by line, except that a field
# line of a component that only AFTER has (a field the registry newly reads)
# is no difference. Prints each difference (the file and its first differing
# lines) and exits 1 if there is any; else prints "identical" and exits 0.
set -euo pipefail

if [[ $# -ne 2 || ! -d $1 || ! -d $2 ]]; then
  echo "usage: scripts/snapshots-compare.sh BEFORE AFTER (two folders)" >&2
  exit 2
fi

exec python3 - "$1" "$2" <<'PY'
import os
import re
import sys

before_dir, after_dir = sys.argv[1], sys.argv[2]
differences = 0


def report(name, text):
    global differences
    differences += 1
    print(f"DIFFERENT {name}: {text}")


def files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for n in names:
            found.add(os.path.relpath(os.path.join(folder, n), root))
    return found


def is_dump(name, lines):
    return name.endswith(".txt") and any(l.startswith("scene ") for l in lines[:400])


FIELD = re.compile(r"^    field ([^=]*)=")


def keyed(lines):
    """Each line with the object and component it belongs to, so a field is
    known by where it stands and not by its line number."""
    out = []
    obj = comp = ""
    for line in lines:
        if line.startswith("object "):
            obj, comp = line.split(" active=")[0], ""
        elif line.startswith("  component "):
            comp = line.split(" enabled=")[0]
        m = FIELD.match(line)
        out.append((line, (obj, comp, m.group(1)) if m else None))
    return out


def first_difference(name, a, b):
    for i in range(max(len(a), len(b))):
        la = a[i] if i < len(a) else "<end>"
        lb = b[i] if i < len(b) else "<end>"
        if la != lb:
            report(name, f"line {i + 1}\n  before: {la}\n  after:  {lb}")
            return


def compare_dump(name, a, b):
    known = {key for _, key in keyed(a) if key}
    # Field lines of AFTER that BEFORE never had go; all else must match.
    kept = [line for line, key in keyed(b) if not key or key in known]
    first_difference(name, a, kept)


def read_lines(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return f.read().split("\n")


# A note written beside a record (README.txt) is not part of it.
before = files(before_dir) - {"README.txt"}
after = files(after_dir) - {"README.txt"}
for name in sorted(before - after):
    report(name, "only in BEFORE")
for name in sorted(after - before):
    report(name, "only in AFTER")
for name in sorted(before & after):
    pa, pb = os.path.join(before_dir, name), os.path.join(after_dir, name)
    with open(pa, "rb") as f:
        da = f.read()
    with open(pb, "rb") as f:
        db = f.read()
    if da == db:
        continue
    if name.endswith(".png"):
        offset = next(i for i in range(min(len(da), len(db)) + 1) if i == min(len(da), len(db)) or da[i] != db[i])
        report(name, f"pictures differ from byte {offset + 1} (sizes {len(da)} and {len(db)})")
        continue
    a, b = read_lines(pa), read_lines(pb)
    if is_dump(name, a):
        compare_dump(name, a, b)
    else:
        first_difference(name, a, b)

if differences:
    print(f"{differences} difference(s)")
    sys.exit(1)
print("identical")
PY
