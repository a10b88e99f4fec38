#!/usr/bin/env bash
# The utilities from the command line, headless, as a script on a server runs them.
set -u
exe="$1"
examples="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY "$exe" "$@" </dev/null; }

cp "$examples/claims.x12" claims.x12
run --info claims.x12 >info.txt 2>err.txt || fail "--info exited $?: $(cat err.txt)"
grep -q "^Batches: 1$" info.txt || fail "--info lists the batches"
grep -q "^Claims: 2$" info.txt || fail "--info counts the claims"
grep -q "^  INTERCHANGE CONTROL HEADER" info.txt || fail "--info prints the tree"
run --info missing.x12 >/dev/null 2>err.txt && fail "--info on a missing file must fail"
grep -q "FC-Open" err.txt || fail "--info says why it failed"

run --deidentify claims.x12 >/dev/null 2>err.txt || fail "--deidentify exited $?: $(cat err.txt)"
[ -s DI_claims.x12 ] || fail "DI_claims.x12 not written"
[ "$(wc -c < DI_claims.x12)" -le "$(wc -c < claims.x12)" ] || fail "the copy is longer than its file"
run --deidentify claims.x12 2>/dev/null && fail "an existing copy is replaced only with --force"
run --deidentify claims.x12 --force >/dev/null || fail "--force replaces the copy"

run --compare claims.x12 claims.x12 >same.txt || fail "--compare exited $?"
[ ! -s same.txt ] || fail "a file compared with itself differs"
run --compare claims.x12 DI_claims.x12 >diff.txt
status=$?
[ "$status" -eq 1 ] || fail "--compare of differing files exited $status, not 1"
grep -q " Source " diff.txt || fail "the masked copy differs from its file"
run --compare claims.x12 missing.x12 >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "--compare of a missing file exited $status, not 2"
run --help | grep -q "exit status 0 when the files are the same, 1 when they differ" || fail "--help names the exit status of --compare"
printf 'Dear John Doe,\n' >letter.txt
run --deidentify letter.txt >/dev/null 2>err.txt && fail "--deidentify of a letter must fail"
grep -q "is not an X12 file" err.txt || fail "--deidentify says why it refused"
[ ! -e DI_letter.txt ] || fail "--deidentify wrote a copy of a letter"
echo "utilities command line: all checks passed"
