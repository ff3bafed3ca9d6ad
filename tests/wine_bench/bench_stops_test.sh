#!/usr/bin/env bash
# A bench stops by itself once its owner is gone: every process it started
# ends and its folder goes, and nothing of it or of its Wine servers is left
# in TMPDIR. Usage: bench_stops_test.sh <tools/wine_bench.sh>
set -u
bench_sh=$1
fail() {
    echo "FAIL: $*"
    exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp
sleep 600 &
owner=$!
env=$("$bench_sh" start "$owner") || fail "the bench did not start"
bench=${env#export DUNMERE_WINE_BENCH=}
[ -f "$bench/pids" ] || fail "no pids in $bench"
mapfile -t pids <"$bench/pids"
kill "$owner"
wait "$owner" 2>/dev/null

deadline=$((SECONDS + 120))
while [ -d "$bench" ] && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.2; done
[ ! -d "$bench" ] || fail "$bench is still there 120 s after its owner ended"
for pid in "${pids[@]}"; do
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.2; done
    kill -0 "$pid" 2>/dev/null && fail "process $pid of the bench still runs: $(ps -o args= -p "$pid")"
done
left=$(ls -A "$tmp")
[ -z "$left" ] || fail "the bench left in TMPDIR: $left"
echo "the bench stopped: ${#pids[@]} processes ended, its folder gone"
