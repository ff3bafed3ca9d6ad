#!/usr/bin/env bash
# Runs a GoogleTest program whole (the test "<program>.whole") and passes on
# all it prints. Succeeds only when the program exits with status 0 having
# run at least one case: GoogleTest's summary line "[==========] N tests from
# M test suites ran." with N above 0. A program that exits 0 without reaching
# its main (a Wine loader or an emulator that does nothing, a wrong emulator)
# prints no such line, and one whose filter matches nothing ran 0 cases:
# neither is a pass. Cases that skip themselves (GTEST_SKIP) count as run.
# A status other than 0 fails the run as it is, also after a full summary (a
# leak report at exit).
#
#   tools/run_whole_program.sh [<emulator> [args]...] <program> [args]...
set -uo pipefail

[ $# -gt 0 ] || {
    echo "usage: $0 [<emulator> [args]...] <program> [args]..." >&2
    exit 2
}
# Each line goes on at once: a run that hangs shows how far it got. A Windows
# program's lines end in CR LF.
"$@" | LC_ALL=C awk '
    { print; fflush() }
    $1 == "[==========]" && $3 ~ /^tests?$/ && $4 == "from" && / test suites? ran/ { ran = $2 + 0 }
    END { exit ran > 0 ? 0 : 1 }'
statuses=("${PIPESTATUS[@]}")
[ "${statuses[0]}" -eq 0 ] || exit "${statuses[0]}"
if [ "${statuses[1]}" -ne 0 ]; then
    echo "run_whole_program: $* exited with status 0 but ran no test case" \
         "(no \"[==========] N tests from M test suites ran.\" with N above 0)" >&2
    exit 1
fi
