#!/usr/bin/env bash
# Every JSON text the program writes for the fixtures, read by Python's json module: the
# records of every built-in map over every fixture (X12,JSON in each layout, dumped by the
# conversion test), and --json and --json-lines of every fixture.
set -u
exe="$1"
tests="$2"
fixtures="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v python3 >/dev/null || fail "python3 is needed to check the JSON"

mkdir "$work/records" "$work/structure"
X12_JSON_DUMP_DIR="$work/records" "$tests" --gtest_filter='JsonConversion.*' >"$work/gtest.txt" 2>&1 \
  || fail "the conversion test failed: $(tail -20 "$work/gtest.txt")"
for f in "$fixtures"/*.x12; do
  name=$(basename "$f" .x12)
  "$exe" --json "$f" >"$work/structure/$name.document" 2>"$work/err.txt" || fail "--json $name: $(cat "$work/err.txt")"
  "$exe" --json-lines "$f" >"$work/structure/$name.lines" 2>"$work/err.txt" || fail "--json-lines $name: $(cat "$work/err.txt")"
  "$exe" --json - <"$f" | cmp -s - "$work/structure/$name.document" || fail "--json - differs from --json FILE for $name"
done

python3 - "$work" <<'PY' || fail "Python's json module refused a line"
import json, os, sys
work = sys.argv[1]
files = lines = 0
def check_line(path, number, text):
    try:
        value = json.loads(text)
    except ValueError as e:
        sys.exit(f"{path}:{number}: {e}")
    if not isinstance(value, dict):
        sys.exit(f"{path}:{number}: not an object")
    return value
for name in sorted(os.listdir(os.path.join(work, "records"))):
    path = os.path.join(work, "records", name)
    files += 1
    with open(path, "rb") as f:
        for number, raw in enumerate(f.read().split(b"\n")[:-1], 1):
            obj = check_line(path, number, raw.decode("utf-8"))
            for key, value in obj.items():
                if not isinstance(value, str):
                    sys.exit(f"{path}:{number}: the value of {key} is no string")
            lines += 1
for name in sorted(os.listdir(os.path.join(work, "structure"))):
    path = os.path.join(work, "structure", name)
    files += 1
    with open(path, "rb") as f:
        data = f.read()
    if not data.endswith(b"\n"):
        sys.exit(f"{path}: no line end at the end")
    parts = [data[:-1]] if name.endswith(".document") else data.split(b"\n")[:-1]
    for number, raw in enumerate(parts, 1):
        obj = check_line(path, number, raw.decode("utf-8"))
        if name.endswith(".document") and not obj.get("interchanges"):
            sys.exit(f"{path}: no interchange")
        lines += 1
if files < 100 or lines < 1000:
    sys.exit(f"too little was checked: {files} files, {lines} lines")
print(f"{files} files, {lines} JSON lines parsed")
PY
echo "JSON outputs: all checks passed"
