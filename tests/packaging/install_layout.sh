#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: each file in its place,
# the data folder where the installed program looks for it (bin + the relative path the
# program was built with), the README's example run by the installed program giving the
# build's bytes, and a manual page that names every command of --help.
# Arguments: build folder, scratch prefix, program-to-data path, bin, data and man folders.
set -euo pipefail
build=$1
prefix=$2
bin_to_data=$3
bindir=$4
datadir=$5
mandir=$6
fail=0
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/$bindir/x12parser
data=$(realpath -m "$prefix/$bindir/$bin_to_data")
for f in "$program" \
         "$data/examples/claims.x12" "$data/examples/837p.cfg" "$data/examples/site/manifest.xml" \
         "$data/examples/site/projects.xml" "$data/examples/site/qat1/source.x12" \
         "$prefix/$datadir/applications/x12-viewer.desktop" "$prefix/$datadir/applications/x12-toolkit.desktop" \
         "$prefix/$datadir/mime/packages/x12-toolkit.xml" \
         "$prefix/$datadir/icons/hicolor/scalable/apps/x12-toolkit.svg" \
         "$prefix/$datadir/bash-completion/completions/x12parser" \
         "$prefix/$datadir/doc/x12-toolkit/copyright" "$prefix/$datadir/doc/x12-toolkit/changelog.gz"; do
    [ -e "$f" ] || { echo "FAIL: not installed: $f"; fail=1; }
done
[ -x "$program" ] || { echo "FAIL: $program is not executable"; fail=1; }
# The site the program finds must be the one of the source tree, file for file.
diff -r "$(dirname "$0")/../../examples" "$data/examples" || { echo "FAIL: installed examples differ"; fail=1; }

# The README's example, run by the installed program from another folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && mkdir -p out out-build &&
 "$program" X12,CSV "$data/examples" out "MAP=$data/examples/837p.cfg,HO,OW" >/dev/null &&
 "$build/src/x12parser" X12,CSV "$data/examples" out-build "MAP=$data/examples/837p.cfg,HO,OW" >/dev/null) ||
    { echo "FAIL: the example did not convert"; fail=1; }
if ! cmp -s "$work/out/claims.csv" "$work/out-build/claims.csv" || [ ! -s "$work/out/claims.csv" ]; then
    echo "FAIL: the installed program's claims.csv differs from the build's"
    fail=1
fi

# The manual page: present when help2man is, readable by man, and naming every command.
page=$prefix/$mandir/man1/x12parser.1.gz
if command -v help2man >/dev/null; then
    if [ ! -f "$page" ]; then
        echo "FAIL: no manual page"
        fail=1
    else
        text=$(MANWIDTH=200 man -l "$page" 2>"$work/man.err")
        [ -s "$work/man.err" ] && { echo "FAIL: man reports:"; cat "$work/man.err"; fail=1; }
        grep -q "x12parser - convert and view ANSI X12" <<<"$text" || { echo "FAIL: no NAME line"; fail=1; }
        for option in $("$program" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
            grep -q -- "$option" <<<"$text" || { echo "FAIL: the manual page lacks $option"; fail=1; }
        done
    fi
fi
exit $fail
