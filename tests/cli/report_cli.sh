#!/usr/bin/env bash
# "x12parser --report" as a script on a server runs it: no display, the report not opened.
# The PDF is checked with poppler's tools, as a PDF reader would see it.
set -u
exe="$1"
fixture="$2"
with_window="$3" # 1 when the program was built with its window (and so makes PDFs)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" "$@" </dev/null; }

rows=$(tr -cd '~' < "$fixture" | wc -c)

run --report text "$fixture" report.txt 2>err.txt || fail "--report text exited $?: $(cat err.txt)"
head -1 report.txt | grep -q "^X12 Report" || fail "the text report starts with its title"
[ "$(wc -l < report.txt)" -eq $((rows + 9)) ] || fail "the text report holds one line per segment and its frame"
grep -q "^Generated - Date:[0-9]\{4\}/[0-9][0-9]/[0-9][0-9]" report.txt || fail "a report's date reads YYYY/MM/DD"

run --report html "$fixture" missing/report.htm 2>err.txt && fail "a report in a missing folder must fail"
grep -q "was not written" err.txt || fail "a report that cannot be written says so"
[ ! -e missing ] || fail "nothing is left of a failed report"

if [ "$with_window" != 1 ]; then
  run --report pdf "$fixture" report.pdf 2>err.txt && fail "a build without its window cannot make PDFs"
  grep -q "PDF reports are made by the program with its window" err.txt || fail "the PDF refusal says why"
  echo "report command line: all checks passed (no PDF in this build)"
  exit 0
fi

command -v pdfinfo >/dev/null || fail "pdfinfo (poppler-utils) is needed; scripts/setup installs it"
run --report pdf "$fixture" report.pdf 2>err.txt || fail "--report pdf exited $?: $(cat err.txt)"
pdfinfo report.pdf >info.txt 2>&1 || fail "pdfinfo cannot read the report: $(cat info.txt)"
lines=$((rows + 9))
pages=$(( (lines + 59) / 60 ))
grep -q "^Pages: *$pages$" info.txt || fail "the PDF has $pages pages of 60 lines: $(grep Pages info.txt)"
grep -q "^Title: *X12 Report$" info.txt || fail "the PDF is titled X12 Report"
grep -q "^Page size: *612 x 792 pts (letter)" info.txt || fail "the PDF pages are LETTER: $(grep 'Page size' info.txt)"
pdftotext -layout report.pdf report.pdf.txt || fail "pdftotext cannot read the report"
head -1 report.pdf.txt | grep -q "X12 Report" || fail "the PDF's first line is its title"
grep -q "ST\*835\*" report.pdf.txt || fail "the PDF holds the set's rows"
grep -q "Generated - Date:" report.pdf.txt || fail "the PDF holds the time stamp"
echo "report command line: all checks passed"
