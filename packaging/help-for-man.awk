# Lays the program's --help text out the way help2man reads it, so the manual page keeps the
# help's structure: each block title (TYPE, OPTIONS, VIEW, ...) becomes a subsection, each
# option token and each view name a tagged paragraph of its own. Nothing is added or dropped.

function flush_title() { if (pending != "") { print ""; print pending ":"; pending = "" } }

# Splits "  HO   CSV header row          MF   merge into existing output" into one line per
# token: a token is capitals (and =) followed by at least two blanks, or by a blank after a run
# of four blanks.
function tokens(line,    out, rest, s, start, len, seg, k) {
    rest = line
    sub(/^ +/, "", rest)
    out = ""
    while (1) {
        s = substr(rest, 2)
        if (!match(s, /[ ][A-Z][A-Z0-9]+=?[^ ]*[ ][ ]+[^ ]/) && !match(s, /[ ][ ][ ][ ]+[A-Z][A-Z0-9]+[ ][^ ]/))
            break
        start = RSTART
        len = RLENGTH
        seg = substr(s, start, len)
        k = match(seg, /[^ ]/)
        out = out substr(rest, 1, start + k - 1) "\n"
        rest = substr(rest, start + k)
    }
    return out rest
}

# Text that is no tagged paragraph: single blanks, so help2man does not take a tag out of it.
function plaintext(line) {
    gsub(/[ ]+/, " ", line)
    sub(/^ /, "", line)
    return "  " line
}

function item(name, text) {
    # Two blanks at least between the tag and its text, and a paragraph of its own: a tagged
    # paragraph for help2man.
    if (!aftertitle)
        print ""
    aftertitle = 0
    printf "  %-16s  %s\n", name, text
}

{
    sub(/\r$/, "")
}

# "TYPE      X12,CSV  X12,XML ..." and "VIEW      segments: ...": a title with text beside it.
/^[A-Z][A-Z]+[ ][ ]+[^ ]/ {
    plain = 0
    title = $1
    rest = $0
    sub(/^[A-Z]+[ ]+/, "", rest)
    print ""
    inview = (title == "VIEW")
    intokens = (title == "OPTIONS")
    print title ":"
    aftertitle = 1
    if (inview && match(rest, /^[a-z0-9-]+: /)) {
        item(substr(rest, 1, RLENGTH - 2), substr(rest, RLENGTH + 1))
    } else {
        print plaintext(rest)
        aftertitle = 0
    }
    next
}

# A title alone on its line ("DESTINATION"), its text on the next lines.
/^[A-Z][A-Z]+$/ {
    print ""
    print $0 ":"
    inview = intokens = 0
    plain = 1
    next
}
plain && /^[ ]+[^ ]/ {
    print plaintext($0)
    next
}

# Lines of the view list: "          name: summary".
inview && /^[ ]+[a-z0-9-]+: / {
    line = $0
    sub(/^[ ]+/, "", line)
    n = index(line, ": ")
    item(substr(line, 1, n - 1), substr(line, n + 2))
    next
}
inview && /^[ ]+/ {
    # The text after the list is a paragraph of its own.
    if (!afterlist) { print ""; afterlist = 1 }
    line = $0
    sub(/^[ ]+/, "", line)
    print line
    next
}

intokens && /^  [A-Z]/ {
    n = split(tokens($0), parts, "\n")
    for (i = 1; i <= n; i++) {
        p = parts[i]
        sub(/^ +/, "", p)
        sub(/ +$/, "", p)
        if (match(p, /^[^ ]+ +/)) {
            tag = substr(p, 1, RLENGTH)
            sub(/ +$/, "", tag)
            item(tag, substr(p, RLENGTH + 1))
        } else {
            item(p, "")
        }
    }
    next
}

# Other lines: a line at the margin ending in a colon opens a section of its own.
/^[^ ].*:$/ {
    inview = intokens = plain = 0
    print ""
    print
    next
}
/^[^ ]/ {
    inview = intokens = plain = 0
}
{ print }
