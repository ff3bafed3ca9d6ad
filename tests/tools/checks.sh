# shellcheck shell=bash
# Checks for the tests of the tools' shell scripts, sourced by them. Each
# failed check says what it expected and counts; finish exits with the count.
failures=0

fail() { # case, message...
    echo "FAIL [$1] ${*:2}" >&2
    failures=$((failures + 1))
}

check_equal() { # case, what, actual, expected
    [ "$3" = "$4" ] || fail "$1" "$2:" $'\n'"--- got:"$'\n'"$3"$'\n'"--- expected:"$'\n'"$4"
}

check_contains() { # case, what, text, pattern (grep -E)
    grep -qE -- "$4" <<<"$3" || fail "$1" "$2 lacks /$4/:"$'\n'"$3"
}

check_lacks() { # case, what, text, pattern (grep -E)
    ! grep -qE -- "$4" <<<"$3" || fail "$1" "$2 has /$4/:"$'\n'"$3"
}

# The URI of the machine's own Debian source (the first one its apt reads,
# leaving out the file install_deps.sh writes), for the made-up apt
# configurations to point at what this machine uses; a local folder where it
# has none. The other sources of those configurations are local folders.
machine_source_uri() {
    local f files=() uri
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*; do
        case ${f##*/} in
        dunmere-backports.*) ;;
        sources.list | *.list | *.sources) [ -f "$f" ] && files+=("$f") ;;
        esac
    done
    [ ${#files[@]} -gt 0 ] && uri=$(awk '/^[ \t]*URIs:/ { print $2; exit }
        /^[ \t]*deb[ \t]/ { for (i = 2; i <= NF; i++) if ($i !~ /^\[|\]$|=/) { print $i; exit } }' "${files[@]}")
    echo "${uri:-file:/srv/debian}"
}

finish() {
    [ "$failures" -eq 0 ] && echo "all checks passed"
    exit "$failures"
}
