# bash completion for x12parser                              -*- shell-script -*-
#
# The commands, conversion types and view names are read from the program's own --help (once
# per shell), so the completion offers what the installed program accepts.

_x12parser_help_words()
{
    local program=$1
    [[ -n ${_x12parser_help_of-} && $_x12parser_help_of == "$program" ]] && return
    local help
    help=$("$program" --help 2>/dev/null) || help=""
    _x12parser_help_of=$program
    # Every --word of the usage text: commands and their switches.
    _x12parser_commands=$(grep -o -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u | tr '\n' ' ')
    # The TYPE line lists the conversions, e.g. X12,CSV.
    _x12parser_types=$(sed -n 's/^TYPE[[:space:]]\{1,\}//p' <<<"$help" | grep -o '[A-Za-z0-9]\{1,\},[A-Za-z0-9]\{1,\}' | tr '\n' ' ')
    # The VIEW block: "name: summary" lines, the first after "VIEW".
    _x12parser_views=$(awk '
        /^VIEW[ \t]/ { inview = 1; sub(/^VIEW/, "") }
        inview {
            if ($0 ~ /^[ \t]+[a-z0-9-]+: /) { sub(/^[ \t]+/, ""); sub(/:.*/, ""); print }
            else inview = 0
        }' <<<"$help" | tr '\n' ' ')
    # Option tokens: the NAME= ones from the help, and the switches.
    _x12parser_tokens="$(sed -n '/^OPTIONS/,/^$/p' <<<"$help" | grep -o '\b[A-Z]\{2,\}=' | sort -u | tr '\n' ' ')"
    _x12parser_tokens+="JOBS= HO MF OW RE CE DS RPMN SL ML CR MAPLOG DEBUG ERR"
}

# Is $1 one of the conversion types (any case)?
_x12parser_is_type()
{
    local t
    for t in $_x12parser_types; do
        [[ ${1^^} == "${t^^}" ]] && return 0
    done
    return 1
}

# OPTIONS is one word of comma-separated tokens: complete the token after the last comma, and
# a file name after MAP=, MAPPATH=, ... .
_x12parser_options()
{
    local cur=$1 head last token
    if [[ $cur == *,* ]]; then
        head=${cur%,*},
        last=${cur##*,}
    else
        head=""
        last=$cur
    fi
    if [[ $last == *=* ]]; then
        local name=${last%%=*}= value=${last#*=} f
        [[ $name == JOBS= ]] && return
        while IFS= read -r f; do
            [[ -d $f ]] && f+=/
            COMPREPLY+=("$head$name$f")
        done < <(compgen -f -- "$value")
        compopt -o nospace 2>/dev/null
        return
    fi
    for token in $_x12parser_tokens; do
        [[ $token == "${last^^}"* ]] && COMPREPLY+=("$head$token")
    done
    compopt -o nospace 2>/dev/null
}

_x12parser_files()
{
    local f
    while IFS= read -r f; do
        [[ -d $f ]] && f+=/
        COMPREPLY+=("$f")
    done < <(compgen -f -- "$1")
    compopt -o nospace 2>/dev/null
}

_x12parser()
{
    COMPREPLY=()
    # Words as typed, split at blanks only: "MAP=a.cfg" and "X12,CSV" stay whole whatever
    # COMP_WORDBREAKS holds.
    local line=${COMP_LINE:0:COMP_POINT}
    local -a words
    read -r -a words <<<"$line"
    [[ $line == *[[:space:]] ]] && words+=("")
    local cword=$((${#words[@]} - 1))
    local cur=${words[cword]} prev=${words[cword - 1]-}

    local program=${words[0]}
    [[ $program == */* ]] || program=$(type -P "$program") || program=x12parser
    _x12parser_help_words "$program"

    if ((cword == 1)); then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$_x12parser_commands" -- "$cur"))
        else
            # A conversion type, or the folder the window starts in.
            [[ -n $cur ]] && COMPREPLY=($(compgen -W "$_x12parser_types" -- "${cur^^}"))
            _x12parser_files "$cur"
        fi
    else
        case $prev in
        --print) COMPREPLY=($(compgen -W "$_x12parser_views" -- "$cur")) ;;
        --report) COMPREPLY=($(compgen -W "text html rtf pdf" -- "$cur")) ;;
        --batch | --set) ;;
        --window) COMPREPLY=($(compgen -W "$_x12parser_types" -- "${cur^^}")) ;;
        *)
            # TYPE SOURCE DESTINATION OPTIONS, also after --window.
            local first=1
            [[ ${words[1]} == --window ]] && first=2
            if _x12parser_is_type "${words[first]-}" && ((cword == first + 3)); then
                _x12parser_options "$cur"
            elif [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "$_x12parser_commands" -- "$cur"))
            else
                _x12parser_files "$cur"
            fi
            ;;
        esac
    fi

    # Bash replaces only its own current word, which ends at the last break character
    # (= and : by default); hand it only that part of each candidate.
    local bashcur=${COMP_WORDS[COMP_CWORD]-}
    if [[ ${#cur} -gt ${#bashcur} && $cur == *"$bashcur" ]]; then
        local cut=$((${#cur} - ${#bashcur})) i
        [[ $bashcur == "=" || $bashcur == ":" ]] && cut=$((cut + 1))
        for i in "${!COMPREPLY[@]}"; do
            COMPREPLY[i]=${COMPREPLY[i]:cut}
        done
    fi
}
complete -F _x12parser x12parser
