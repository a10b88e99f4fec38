#!/usr/bin/env bash
# The desktop entries and the X12 file type as a desktop reads them, without installing:
# the files pass desktop-file-validate, xmllint and update-mime-database; then, in a private
# data folder, xdg-mime sees X12 files by name and by their first bytes, leaves other text
# alone, and names the viewer's entry as the default application.
# Arguments: the packaging folder, the folder of X12 fixtures.
set -euo pipefail
src=$1
fixtures=$2
fail=0
check() { # what, expected, actual
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: expected '$2', got '$3'"
        fail=1
    fi
}

desktop-file-validate "$src/x12-toolkit.desktop" "$src/x12-viewer.desktop"
xmllint --noout "$src/x12-toolkit.xml" "$src/x12-toolkit.svg"
grep -qx 'Exec=x12parser --view %f' "$src/x12-viewer.desktop" || { echo "FAIL: the viewer entry does not open --view %f"; fail=1; }
grep -qx 'MimeType=application/edi-x12;' "$src/x12-viewer.desktop" || { echo "FAIL: the viewer entry takes no X12 files"; fail=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data/mime/packages" "$tmp/data/applications" "$tmp/home" "$tmp/config" "$tmp/files"
cp "$src/x12-toolkit.xml" "$tmp/data/mime/packages/"
cp "$src/x12-toolkit.desktop" "$src/x12-viewer.desktop" "$tmp/data/applications/"
# The base types (text/plain ...) come from the system's own database.
[ -f /usr/share/mime/packages/freedesktop.org.xml ] && cp /usr/share/mime/packages/freedesktop.org.xml "$tmp/data/mime/packages/"
export XDG_DATA_DIRS=$tmp/data XDG_DATA_HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config XDG_CONFIG_DIRS=$tmp/config
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
# update-mime-database complains on stderr about anything it does not understand.
errors=$(update-mime-database "$tmp/data/mime" 2>&1 >/dev/null)
check "update-mime-database messages" "" "$errors"
update-desktop-database "$tmp/data/applications"


# By name: every extension, whatever the content or case.
printf 'not an interchange\n' > "$tmp/files/plain.txt"
for ext in x12 edi 837 835 270 271 276 277 278 834 820 999 997 X12 EDI; do
    cp "$tmp/files/plain.txt" "$tmp/files/file.$ext"
    check "glob *.$ext" application/edi-x12 "$(xdg-mime query filetype "$tmp/files/file.$ext")"
done
# By content: ISA at the start, also behind a UTF-8 byte order mark; names with no extension.
cp "$fixtures/837p-moov-5010-x222a1-subelem-lt.x12" "$tmp/files/claims"
check "ISA at offset 0" application/edi-x12 "$(xdg-mime query filetype "$tmp/files/claims")"
printf '\xef\xbb\xbf' > "$tmp/files/withbom"
cat "$fixtures/837p-moov-5010-x222a1-subelem-lt.x12" >> "$tmp/files/withbom"
check "ISA after a byte order mark" application/edi-x12 "$(xdg-mime query filetype "$tmp/files/withbom")"
check "other text" text/plain "$(xdg-mime query filetype "$tmp/files/plain.txt")"
printf 'GS*HC*A*B\n' > "$tmp/files/nosegment"
check "text without ISA" text/plain "$(xdg-mime query filetype "$tmp/files/nosegment")"

check "default application" x12-viewer.desktop "$(xdg-mime query default application/edi-x12)"
exit $fail
