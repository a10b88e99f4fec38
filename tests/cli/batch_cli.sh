#!/usr/bin/env bash
# The command line as a nightly job uses it: headless, exit status, parse.log, outputs.
set -u
exe="$1"
examples="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

mkdir out
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" X12,CSV "$examples" out "MAP=$examples/837p.cfg,HO,OW" </dev/null 2>err.txt \
  || fail "example folder conversion exited $?: $(cat err.txt)"
[ "$(wc -l < out/claims.csv)" -eq 3 ] || fail "expected a header and two claim rows"
grep -q "Skipped, not an X12 interchange" parse.log || fail "the map file in the folder was not logged as skipped"

"$exe" X12,CSV "$examples/claims.x12" out/none.csv MAP=missing.cfg </dev/null 2>/dev/null && fail "a missing map must give a non-zero exit status"
grep -q "Mapping Error : .CFG Missing or Empty." parse.log || fail "mapping error not logged"
[ ! -e out/none.csv ] || fail "nothing may be written without a map"

"$exe" --version | grep -q "1.22C-01" || fail "--version"
"$exe" --help | grep -q "OUTFILE=" || fail "--help lists the option tokens"
# A view on stdout, headless: one CR LF between lines, none after the last, the segments in order.
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --print segments "$examples/claims.x12" </dev/null >view.txt 2>err.txt \
  || fail "--print segments exited $?: $(cat err.txt)"
head -c 14 view.txt | grep -q -- "- ISA" || fail "--print segments starts with the ISA line"
[ "$(tail -c 2 view.txt | od -An -c | tr -d ' ')" != '\r\n' ] || fail "--print ends without a line end"
[ "$(tr -cd '\n' < view.txt | wc -c)" -eq "$(( $(tr -cd '~' < "$examples/claims.x12" | wc -c) - 1 ))" ] \
  || fail "--print segments writes one line per segment"
"$exe" --print-segments "$examples/claims.x12" </dev/null | cmp -s - view.txt || fail "--print-segments is --print segments"
"$exe" --print nothing "$examples/claims.x12" </dev/null >out.txt 2>err.txt && fail "an unknown view must exit 1"
grep -q 'Unknown view "nothing"' err.txt || fail "an unknown view is named on stderr"
[ ! -s out.txt ] || fail "a refused --print writes nothing on stdout"

echo "batch command line: all checks passed"
