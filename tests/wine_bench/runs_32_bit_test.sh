#!/usr/bin/env bash
# On a bench, runs-32-bit wants a 32-bit Windows program to run: with this
# machine's wine32 it says yes; with a loader that prints Wine's version but
# runs nothing it says no, and why.
# Usage: runs_32_bit_test.sh <tools/wine_bench.sh>
set -u
export LC_ALL=C
bench_sh=$1
fail() {
    echo "FAIL: $*"
    exit 1
}
[ -n "${DUNMERE_WINE_BENCH:-}" ] || fail "no bench (run it through tools/wine_bench.sh run)"
"$bench_sh" runs-32-bit || fail "wine32 ran no 32-bit program on the bench"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/usr/lib/wine"
printf '#!/bin/sh\necho "wine-8.0 (Debian 8.0~repack-4)"\n' >"$work/usr/lib/wine/wine"
chmod +x "$work/usr/lib/wine/wine"
err=$(DUNMERE_SYSTEM_ROOT=$work "$bench_sh" runs-32-bit 2>&1) && fail "a loader that runs nothing passed: $err"
grep -q "Wine's 32-bit cmd.exe did not run: it printed 'wine-8.0" <<<"$err" || fail "it said: $err"
echo "runs-32-bit: wine32 runs a 32-bit program; a loader that runs nothing does not pass"
