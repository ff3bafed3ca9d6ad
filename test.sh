#!/usr/bin/env bash
# Checks the sources' layout (tools/check_format.sh), then builds and runs
# every test: the plain build, then the ASan+UBSan and TSan builds of the
# tests that ask for them. X11 tests run in private Xvfb servers
# (one per colour depth) that this script starts and stops itself. Then the
# Windows stage: build.sh's mingw-w64 cross trees, whose tests run under Wine
# (64-bit ones on wine64, 32-bit ones on wine32) on a Wine bench of their own.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD

tools/install_deps.sh test
# Every tracked source follows .clang-format; checked first, so a misformatted
# file fails the run before the long builds.
tools/check_format.sh
# The deliverables, built exactly as shipped: the Windows tests load them
# from dist/.
./build.sh

jobs=$(nproc)
# Every test tree builds the editor core's thread check into what it tests
# (the files it ships stay as build.sh builds them).
configure() { # dir, extra cmake args...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNMERE_EDITOR_THREAD_CHECK=ON "$@" >/dev/null
}
# The Linux test trees carry line tables only (-g1): what the sanitizers'
# reports and a debugger's backtraces need. Their tests compile about a
# quarter faster than with full debug information (-g).
linux_configure() { # dir, extra cmake args...
    local flags="-O2 -g1 -DNDEBUG" lang args=()
    for lang in C CXX OBJCXX; do args+=(-DCMAKE_"$lang"_FLAGS_RELWITHDEBINFO="$flags"); done
    configure "$@" --no-warn-unused-cli "${args[@]}"
}

linux_configure build/release
cmake --build build/release -j "$jobs"
linux_configure build/asan -DDUNMERE_SANITIZER=asan -DDUNMERE_BUILD_BENCH=OFF
cmake --build build/asan -j "$jobs" --target dunmere_sanitizer_tests
linux_configure build/tsan -DDUNMERE_SANITIZER=tsan -DDUNMERE_BUILD_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target dunmere_sanitizer_tests

# One Xvfb per depth; DISPLAY is the 24-bit one, DUNMERE_XVFB_<depth> names each.
# start_xvfb runs in this shell (never in $(...)), so xvfb_pids holds every
# server started, and the exit trap stops them all, also after a failure or
# an interrupt.
xvfb_pids=()
# Tests that share one server's pointer serialise on lock files kept here,
# a directory private to this run.
export DUNMERE_TEST_LOCK_DIR=$(mktemp -d)
# Every ctest runs in a session of its own (run_in_own_group), which the run
# ends, with all its tests, however the run ends. ctest takes a Ctrl-C for
# its running test alone and goes on with the next, and a shell whose
# foreground child outlives an interrupt goes on as well; waited for in the
# background, the run's INT and TERM traps end it at once.
own_groups=()
end_own_groups() {
    local g
    for g in "${own_groups[@]}"; do kill -TERM -- "-$g" 2>/dev/null || true; done
}
run_in_own_group() { # command...: runs it and waits for it
    setsid "$@" &
    own_groups+=($!)
    local rc=0
    wait "${own_groups[-1]}" || rc=$?
    unset 'own_groups[-1]'
    return $rc
}
# The x11_input chains running in the background (start_input_chains).
chain_pids=()
end_run() { # at any exit: the chains, every ctest with its tests, the servers
    for p in "${chain_pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
    for p in "${chain_pids[@]}"; do wait "$p" 2>/dev/null || true; done
    end_own_groups
    for p in "${xvfb_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${xvfb_pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$DUNMERE_TEST_LOCK_DIR"
}
trap end_run EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_xvfb() { # variable, depth: the server's display name goes into the variable
    local fifo n; fifo=$(mktemp -u); mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1920x1200x"$2" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pids+=($!)
    read -r -t 20 n <"$fifo"; rm -f "$fifo"
    printf -v "$1" ':%s' "$n"
}
start_xvfb DUNMERE_XVFB_24 24
start_xvfb DUNMERE_XVFB_16 16
start_xvfb DUNMERE_XVFB_15 15
start_xvfb DUNMERE_XVFB_8 8
export DUNMERE_XVFB_24 DUNMERE_XVFB_16 DUNMERE_XVFB_15 DUNMERE_XVFB_8
# Tests that drive the keyboard focus or the real pointer (label x11_input)
# run one at a time on a server of their own, which DUNMERE_XVFB_INPUT names
# (tests/support/x11_input_display.cpp): one server for each test tree.
input_trees=(build/release build/asan build/tsan)
input_servers=()
for tree in "${input_trees[@]}"; do
    start_xvfb server 24
    input_servers+=("$server")
done
export DISPLAY=$DUNMERE_XVFB_24

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# --- Cocoa tests on GNUstep --------------------------------------------------
# Tests labelled cocoa run AppKit through GNUstep, in parallel, in an Xvfb and a
# GNUstep environment private to this run (tools/gnustep_test_env.sh); then
# those labelled cocoa_input (real input, reads of the screen) one at a time.
source tools/gnustep_test_env.sh
run_cocoa_tests() { # trees...
    command -v gnustep-config >/dev/null || return 0
    start_gnustep_test_env
    local tree
    for tree in "$@"; do
        in_gnustep_test_env run_ctest "$tree" -j "$jobs" -L '^cocoa$'
        in_gnustep_test_env run_ctest "$tree" -L '^cocoa_input$'
    done
    stop_gnustep_test_env
}
# -----------------------------------------------------------------------------

# Every test's result, one line each (tools/ctest_summary.sh), summed at the end.
results=""; status=0
run_ctest() { # dir, ctest options...
    local dir=$1; shift
    # ctest's report of the run, beside its own LastTest.log: each test's
    # result and output, cut in the middle when long, so that a skip keeps
    # its reason at the end.
    local report=$PWD/$dir/Testing/Temporary/LastTest-junit.xml
    mkdir -p "${report%/*}"; rm -f "$report"
    run_in_own_group ctest --test-dir "$dir" --output-on-failure --no-tests=ignore --timeout 600 \
        --test-output-truncation middle --output-junit "$report" "$@" || status=1
    results+=$(tools/ctest_summary.sh read "$dir" "$report")$'\n' || status=1
}
# The x11_input tests run after all the others: in each tree one at a time,
# on that tree's own input server, the trees' chains in the background,
# beside the Cocoa tests and the Windows tests' build. Their programs mostly
# wait on the X server and on their windows' timers, and nothing with
# deadlines of seconds (the installer's su and sudo cases) runs beside them:
# run beside the other tests on two cores, those missed their deadlines.
# Each chain's output is kept in its tree (Testing/Temporary/x11_input.log)
# and printed once the chain has ended.
input_chain_output() { # tree index: the stem of its chain's output files
    echo "${input_trees[$1]}/Testing/Temporary/x11_input"
}
start_input_chains() {
    local i out
    for i in "${!input_trees[@]}"; do
        out=$(input_chain_output "$i")
        mkdir -p "${out%/*}"; rm -f "$out.results"
        (
            trap 'end_own_groups; exit 143' TERM
            export DUNMERE_XVFB_INPUT=${input_servers[i]}
            results=""; status=0
            run_ctest "${input_trees[i]}" -L x11_input
            printf '%s' "$results" >"$out.results"
            exit $status
        ) >"$out.log" 2>&1 &
        chain_pids+=($!)
    done
}
wait_input_chains() {
    local i out
    for i in "${!input_trees[@]}"; do
        out=$(input_chain_output "$i")
        wait "${chain_pids[i]}" || status=1
        cat "$out.log"
        if [ -f "$out.results" ]; then
            results+=$(cat "$out.results")$'\n'
        else # a chain that ended without its results failed
            echo "${input_trees[i]}: the x11_input tests gave no results" >&2; status=1
        fi
    done
    chain_pids=()
}
for tree in "${input_trees[@]}"; do
    run_ctest "$tree" -j "$jobs" -LE 'x11_input|cocoa'
done
start_input_chains
run_cocoa_tests build/release build/asan build/tsan

# --- Windows stage -----------------------------------------------------------
# The Windows tests run in build.sh's own mingw-w64 cross trees,
# build/dist-win-x86_64 and build/dist-win-i686 (the deliverables' Release
# configuration, generators such as artgen from build/dist), configured
# again with the tests and the thread check on: what build.sh compiled for dist/ is not
# compiled again, and the files the tests load from dist/ must equal the
# tree's build of them byte for byte (dist.<target>), which a test
# configuration that changed any input of a shipped file would rebuild. The
# tests of both trees (label windows) run under Wine on a
# bench of private X screens and Wine prefixes (tools/wine_bench.sh), which
# stops itself once this script ends, however it ends: the 64-bit programs on
# wine64, the 32-bit ones on wine32. Where the kernel runs no 32-bit code at
# all (there are such virtual machines), install_deps.sh has registered qemu's
# user-mode emulator for it, or failed the run. Only where no emulator can be
# registered (no root, no binfmt_misc; install_deps.sh why-no-32-bit says which)
# does the run build the 32-bit tree, check its export and import tables, skip
# its programs and say why.
win64=build/dist-win-x86_64
win32=build/dist-win-i686
windows_configure() { # dir, arch
    configure "$1" --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-"$2".cmake -DDUNMERE_HOST_TREE="$top/build/dist" \
        -DDUNMERE_BUILD_TESTS=ON -DDUNMERE_WINDOWS_PROGRAMS_RUN=ON
}
windows_build() {
    windows_configure $win64 x86_64
    cmake --build $win64 -j "$jobs"
    windows_configure $win32 i686
    cmake --build $win32 -j "$jobs"
}
windows_tests() {
    local bench_env
    bench_env=$(tools/wine_bench.sh start $$)
    eval "$bench_env"
    # A Wine program spends much of its time waiting (on the Wine and X
    # servers, on its windows' timers): with two per core, the cores stay
    # busier. On two cores the 64-bit tests took 226 s at -j4 and 341 s at
    # -j2 (1.4 and 1.1 cores busy; with the bench's start), the 32-bit ones under
    # qemu 265 and 316 s.
    local wine_jobs=$((2 * jobs))
    run_ctest $win64 -j "$wine_jobs" -L windows
    local why_no_32_bit
    why_no_32_bit=$(tools/install_deps.sh why-no-32-bit)
    if [ -z "$why_no_32_bit" ]; then
        local started=$SECONDS
        run_ctest $win32 -j "$wine_jobs" -L windows
        echo "32-bit Windows tests: $((SECONDS - started)) s"
    else
        # Not a failure of the code under test: the machine cannot start them
        # at all. Said loudly, so that no one takes the run for a full one.
        echo "*** SKIPPED: the 32-bit Windows test programs ($win32, label windows) did not run:" \
             "this machine runs no 32-bit code, and no emulator can be registered for it ($why_no_32_bit)." \
             "Run them where it does." >&2
        # Registered without its programs (whose discovery would have to run
        # them), the tree still checks the export and import tables.
        cmake $win32 -DDUNMERE_WINDOWS_PROGRAMS_RUN=OFF >/dev/null
        results+=$(tools/ctest_summary.sh skip $win32 "the 32-bit Windows test programs (label windows)" \
            "$why_no_32_bit")$'\n'
        run_ctest $win32 -j "$wine_jobs" -L windows
    fi
    tools/wine_bench.sh stop
}
windows_build
wait_input_chains
windows_tests

# Each skipped test with its reason, then "all: N passed, N failed, N skipped".
printf '%s' "$results" | tools/ctest_summary.sh total
exit $status
