#!/usr/bin/env bash
# tools/run_whole_program.sh on made-up programs (a line of shell each): it
# passes on what they print and fails unless the program exited 0 having run
# a case. A status other than 0 decides, also after a full summary; the
# summary's singular and a Windows program's line ends count.
# Usage: run_whole_program_test.sh <tools/run_whole_program.sh>
set -euo pipefail
export LC_ALL=C
runner=$1
source "$(dirname "$0")/checks.sh"

ran() { printf '[==========] %s ran. (3 ms total)%s\n' "$1" "${2:-}"; }
# name | program | status | what its standard error says
while IFS='|' read -r name program expected says; do
    status=0
    err=$(bash "$runner" bash -c "$(declare -f ran); $program" 2>&1 >/dev/null) || status=$?
    check_equal "$name" status "$status" "$expected"
    check_contains "$name" stderr "$err" "$says"
done <<'EOF_CASES'
full run|ran "3 tests from 2 test suites"; echo said >&2|0|^said$
one case|ran "1 test from 1 test suite"; echo said >&2|0|^said$
Windows line ends|ran "2 tests from 1 test suite" $'\r'; echo said >&2|0|^said$
leak report after a full run|ran "3 tests from 2 test suites"; echo "LeakSanitizer: detected memory leaks" >&2; exit 23|23|LeakSanitizer
a failed case|ran "3 tests from 2 test suites"; exit 1|1|^$
never reached its main|exit 0|1|exited with status 0 but ran no test case
no case matched|ran "0 tests from 0 test suites"|1|exited with status 0 but ran no test case
ended in the middle|echo "[==========] Running 3 tests from 2 test suites."; exit 0|1|exited with status 0 but ran no test case
EOF_CASES

# What the program prints to its standard output goes on unchanged.
out=$(bash "$runner" bash -c 'echo "[ RUN      ] A.B"; echo "[==========] 1 test from 1 test suite ran."' 2>/dev/null)
check_equal "passed on" stdout "$out" "[ RUN      ] A.B
[==========] 1 test from 1 test suite ran."

finish
