#!/usr/bin/env bash
# tools/wine_bench.sh runs-32-bit, off a bench, on made-up 32-bit Wine
# loaders (under DUNMERE_SYSTEM_ROOT): only a loader that runs and prints
# Wine's version counts. One that exits 0 printing nothing, as an empty file
# does (the shell runs it as an empty script), does not; each no says why.
# Usage: wine_bench_test.sh <tools/wine_bench.sh>
set -euo pipefail
export LC_ALL=C
bench_sh=$1
source "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
loader=$work/usr/lib/wine/wine
mkdir -p "$(dirname "$loader")"

# name | the loader: a line of shell, "empty" or "missing" | its mode | status | what stderr says
while IFS='|' read -r name script mode expected says; do
    rm -f "$loader"
    case $script in
    missing) ;;
    empty) : >"$loader" ;;
    *) printf '#!/bin/sh\n%s\n' "$script" >"$loader" ;;
    esac
    [ "$script" = missing ] || chmod "$mode" "$loader"
    status=0
    err=$(env -u DUNMERE_WINE_BENCH DUNMERE_SYSTEM_ROOT="$work" bash "$bench_sh" runs-32-bit 2>&1 >/dev/null) ||
        status=$?
    check_equal "$name" "status (stderr: $err)" "$status" "$expected"
    check_contains "$name" stderr "$err" "$says"
done <<'CASES'
runs|echo "wine-8.0 (Debian 8.0~repack-4)"|755|0|^$
empty|empty|755|1|printed no Wine version: ''$
exits 0 printing nothing|exit 0|755|1|printed no Wine version: ''$
prints its version, then fails|echo wine-8.0; exit 1|755|1|--version failed$
not executable|echo wine-8.0|644|1|wine is missing or not executable$
missing|missing||1|wine is missing or not executable$
CASES

finish
