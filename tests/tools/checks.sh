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

finish() {
    [ "$failures" -eq 0 ] && echo "all checks passed"
    exit "$failures"
}
