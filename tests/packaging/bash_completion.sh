#!/usr/bin/env bash
# The completion offers what the built program's --help lists: commands, conversion types,
# view names, report formats, option tokens, file names.
# Arguments: the completion script, the program, the examples folder.
set -uo pipefail
source "$1"
program=$2
cd "$3"
fail=0
# Completes the line as bash would (COMP_WORDS split at blanks and at "=").
complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    local split=${COMP_LINE//=/ = }
    read -r -a COMP_WORDS <<<"$split"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _x12parser
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() { # line, expected (sorted, blank-separated)
    local got
    got=$(complete_line "$1")
    [ "$got" = "$2" ] || { echo "FAIL: '$1': expected '$2', got '$got'"; fail=1; }
}
expect_has() { # line, words that must be offered
    local got w
    got=" $(complete_line "$1") "
    for w in $2; do
        [[ $got == *" $w "* ]] || { echo "FAIL: '$1' does not offer $w (got:$got)"; fail=1; }
    done
}
expect_has "$program --" "--help --version --view --print --print-segments --report --info --compare --deidentify --window --batch --set --ini --force"
expect "$program --print-s" "--print-segments"
expect_has "$program --print " "segments segments1 listing detail loop form status-listing status-detail elig-listing elig-detail remit-listing remit-detail remit-detail2 eob extract ack message"
expect "$program --print remit-d" "remit-detail remit-detail2"
expect "$program --report " "html pdf rtf text"
expect_has "$program x12," "X12,CSV X12,XML"
expect_has "$program --window " "X12,CSV X12,XML CSV,X12 XML,X12"
expect "$program X12,CSV claims.x12 out HO,M" "HO,MAP= HO,MAPLOG HO,MAPPATH= HO,MF HO,ML"
expect "$program x12,csv claims.x12 out O" "OUTFILE= OW"
expect "$program X12,CSV claims.x12 out HO,MAP=837" "837p.cfg"
expect "$program --window X12,CSV claims.x12 out HO,MAP=837" "837p.cfg"
expect "$program X12,CSV cla" "claims.x12"
expect "$program --view cla" "claims.x12"
expect "$program --print segments cla" "claims.x12"
expect "$program --deidentify si" "site/"
exit $fail
