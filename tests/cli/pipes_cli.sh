#!/usr/bin/env bash
# The converter in a pipeline: "-" as source reads standard input, "-" as destination writes
# standard output, the parse log stays out of the output stream, and a reader that goes away
# ends the run quietly with status 1 and no file left behind.
set -u
exe="$1"
examples="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY "$exe" "$@"; }

# The map without the fields that carry the source and output names, which differ by nature.
grep -v "^FIELD=SOURCEFILE\|^FIELD=DESTINATIONFILE" "$examples/site/qat1/qat1a.cfg" >m.cfg
map="$work/m.cfg"
x12="$examples/site/qat1/source.x12"
# From the ST on: the envelope header carries the time of generation.
body() { sed 's/^.*~ST\*/ST*/' "$1"; }

for type in CSV XML JSON; do
  ext=$(echo "$type" | tr A-Z a-z)
  rm -f parse.log
  run "X12,$type" "$x12" "file.$ext" "MAP=$map,HO,OW" </dev/null 2>/dev/null || fail "X12,$type file form"
  cat "$x12" | run "X12,$type" - - "MAP=$map,HO" >pipe.$ext 2>err.txt || fail "X12,$type - - exited $?: $(cat err.txt)"
  cmp -s "file.$ext" "pipe.$ext" || fail "X12,$type through the pipe differs from the file form"
  [ ! -s err.txt ] || fail "X12,$type - - wrote to stderr: $(cat err.txt)"
  grep -q " - The source is standard input." parse.log || fail "X12,$type: parse.log names standard input"
  grep -q " - The destination is standard output." parse.log || fail "X12,$type: parse.log names standard output"

  # And back: standard input to standard output, as the file form generates it.
  run "$type,X12" "file.$ext" back.x12 "MAP=$map,OW" </dev/null 2>/dev/null || fail "$type,X12 file form"
  run "$type,X12" - - "MAP=$map" <"file.$ext" >pipe.x12 2>err.txt || fail "$type,X12 - - exited $?: $(cat err.txt)"
  [ "$(body back.x12)" = "$(body pipe.x12)" ] || fail "$type,X12 through the pipe differs from the file form"
  [ "$(body pipe.x12)" != "" ] && grep -q "CLP\*" pipe.x12 || fail "$type,X12 generated no claim segments"
done

# The parse log to standard error on request; then no parse.log is written, and standard
# output holds the records alone.
rm -f parse.log
cat "$x12" | run X12,JSON - - "MAP=$map,PARSELOG=-" >out.json 2>log.txt || fail "PARSELOG=- exited $?"
[ ! -e parse.log ] || fail "PARSELOG=- must not write parse.log"
grep -q "X12 Parser Log" log.txt || fail "PARSELOG=- writes the log to standard error"
cmp -s out.json file.json || fail "with PARSELOG=- standard output holds the JSON lines alone"

# Standard input to a folder: the output is named after stdin; CE keeps standard output as it is.
mkdir out
cat "$x12" | run X12,CSV - out "MAP=$map,HO" 2>/dev/null || fail "- to a folder exited $?"
cmp -s out/stdin.csv file.csv || fail "standard input into a folder gives out/stdin.csv"
cat "$x12" | run X12,CSV - - "MAP=$map,HO,CE" >ce.csv 2>/dev/null || fail "CE with - exited $?"
cmp -s ce.csv file.csv || fail "CE leaves standard output as it is"
[ ! -e "-.csv" ] && [ ! -e "-" ] || fail "no file named after \"-\" may appear"

# Version detection reads standard input too: the 835 map is found by the GS08 it carries.
cp "$map" 005010X221.cfg
cat "$x12" | run X12,CSV - - HO >detected.csv 2>/dev/null || fail "detection from standard input exited $?"
cmp -s detected.csv file.csv || fail "the detected map converts standard input as MAP= does"

# Not an interchange on standard input: status 1, nothing on standard output.
echo "hello" | run X12,CSV - - "MAP=$map" >none.csv 2>/dev/null && fail "text that is no interchange must exit 1"
[ ! -s none.csv ] || fail "nothing is written for a source that is no interchange"

# A reader that stops early: quiet, status 1, the log says why, no partial file anywhere.
for i in $(seq 1 4000); do sed -n '3,$p' "$x12" | sed '$d' | sed '$d'; done >lines.x12
{ head -2 "$x12"; cat lines.x12; tail -2 "$x12"; } >big.x12
rm -f parse.log err.txt
touch err.txt
before=$(ls -A | sort)
run X12,JSON big.x12 - "MAP=$map" 2>err.txt | head -c 100 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 1 ] || fail "a closed pipe must end the run with status 1, not $status"
[ ! -s err.txt ] || fail "a closed pipe ends the run quietly, not: $(cat err.txt)"
grep -q "Broken pipe" parse.log || fail "parse.log says the output was cut off"
[ "$(ls -A | grep -v '^parse.log$' | sort)" = "$before" ] || fail "a closed pipe leaves no file behind: $(ls -A)"
cat big.x12 | run X12,CSV - - "MAP=$map" 2>/dev/null | head -c 10 >/dev/null
[ "${PIPESTATUS[1]}" -eq 1 ] || fail "a closed pipe after standard input must end with status 1"
run JSON,X12 file.json - "MAP=$map" 2>/dev/null | head -c 10 >/dev/null
# (the generated interchange is small; the point is that nothing hangs or crashes)
[ "${PIPESTATUS[0]}" -le 1 ] || fail "generation into a closed pipe must end with status 0 or 1"

echo "pipes: all checks passed"
