#!/usr/bin/env bash
# The Wine test bench: private X screens and Wine prefixes in which the
# Windows test programs run, 64-bit ones on wine64 and 32-bit ones on wine32.
#
#   eval "$(tools/wine_bench.sh start <owner pid>)"
#       Starts a bench and prints the export of DUNMERE_WINE_BENCH (its
#       folder). The bench stops by itself once the owner process is gone.
#   tools/wine_bench.sh exec <program.exe> [args...]
#       Runs a Windows program on the bench named by DUNMERE_WINE_BENCH. This
#       is the Windows trees' CMAKE_CROSSCOMPILING_EMULATOR, so ctest and the
#       test discovery go through it. DUNMERE_WINE_SCREEN ("<screen>-<dpi>",
#       default "main-96") picks the X screen ("main", or "input" for tests
#       that take the focus or the pointer) and the screen DPI.
#   tools/wine_bench.sh stop
#       Stops the bench named by DUNMERE_WINE_BENCH: every Wine server and X
#       server it started, and its folder.
#   tools/wine_bench.sh run <command> [args...]
#       Starts a bench, runs the command in it and stops the bench, e.g.
#       tools/wine_bench.sh run ctest --test-dir build/dist-win-x86_64 -L windows -j3
#   tools/wine_bench.sh runs-32-bit
#       Succeeds when this machine can run 32-bit Windows programs: wine32 is
#       installed and its loader runs, natively or, on kernels that run no
#       32-bit code, through the emulator tools/install_deps.sh registers, and
#       prints Wine's version ("wine-..."). On a bench (DUNMERE_WINE_BENCH), a
#       32-bit Windows program must run there too: Wine's own 32-bit cmd.exe,
#       which prints its architecture. Otherwise it fails, saying why.
#
# DUNMERE_SYSTEM_ROOT (tests only) is the folder in which it finds the 32-bit
# loader, usr/lib/wine/wine, instead of /.
#
# One template prefix is made per bench, so none predates the Wine packages
# installed (wineboot inside the bench's screen, no crash dialog, unmanaged
# windows, no menu builder, no .NET or HTML engine). Each screen and
# DPI in use gets a copy of it with its own persistent, warmed-up Wine server
# and a desktop held up for the bench's life (tools/wine_desktop_keeper.c),
# made on first use and shared by every program that runs there.
set -euo pipefail
readonly tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Wine's own errors (a window or a display it could not get, a DLL it could
# not load) reach the log of the program they happened in: a failure must
# name itself. Its warnings and notes stay out.
export WINEDEBUG=-all,err+all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
readonly screens=(main input)

# The wine command starts every program on the 32-bit loader once wine32 is
# installed, and that loader hands 64-bit programs on to wine64. The bench
# starts Wine's own tools and 64-bit programs on wine64 directly, so that they
# run also where no 32-bit code can, and only 32-bit programs on wine32.
readonly wine32_loader=${DUNMERE_SYSTEM_ROOT:-}/usr/lib/wine/wine
if [ -x /usr/lib/wine/wine64 ]; then
    readonly wine64_loader=/usr/lib/wine/wine64
else
    readonly wine64_loader=wine
fi

# Every Wine process starts with the address space laid out without
# randomisation. Debian's Wine has no preloader to keep the addresses Wine
# needs free before the C library is mapped, and the kernel now places the
# loader's heap anywhere in the gigabyte after it: about one start in 6,000
# (4 of 24,000 starts of a trivial 64-bit program), the heap lies where Wine
# maps the shared user data (0x7ffe0000), and the program ends before its
# first line, with status 1 ("failed to map the shared user data" only with
# Wine's error channel on). Unrandomised, the heap begins right after the
# loader, far below: none of 24,000 such starts failed.
readonly fixed_layout=(setarch "$(uname -m)" -R)

# The loader of a Windows program: wine32 for a PE32 file (machine i386).
loader_of() { # program
    local header machine=""
    if [ -f "$1" ]; then
        header=$(LC_ALL=C od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
        [ -n "$header" ] && machine=$(LC_ALL=C od -An -tx2 -j"$((header + 4))" -N2 "$1" | tr -d ' ')
    fi
    if [ "$machine" = 014c ]; then echo "$wine32_loader"; else echo "$wine64_loader"; fi
}

die() {
    echo "wine_bench: $*" >&2
    exit 2
}

# Starts an Xvfb on a free display, records its pid, prints ":<n>".
start_xvfb() { # bench
    local fifo="$1/displayfd" n
    mkfifo "$fifo"
    setsid Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$fifo" </dev/null >/dev/null 2>&1 &
    echo $! >>"$1/pids"
    read -r -t 20 n <"$fifo" || die "Xvfb did not start"
    rm -f "$fifo"
    echo ":$n"
}

# Wine's servers keep their folders (a lock each, left when they end) in
# /run/user/<uid>/wine or, where there is none, in TMPDIR: the bench's own
# folder holds them, so that they go with it. Every command that runs Wine or
# its server on a bench says so first, so that all find the same servers.
use_bench_tmp() { # bench
    export TMPDIR=$1/tmp
    mkdir -p "$TMPDIR"
}

# Runs wine in a prefix with its stdio on /dev/null: a Wine server's first
# programs (services.exe and friends) inherit it and outlive the caller, and
# would hold a test runner's pipes open. For the same reason they must not
# inherit the prefix lock (fd 9).
quiet_wine() { # prefix, display, wine args...
    WINEPREFIX=$1 DISPLAY=$2 "${fixed_layout[@]}" "$wine64_loader" "${@:3}" </dev/null >/dev/null 2>&1 9>&-
}

make_template() { # bench
    local bench=$1 display
    display=$(cat "$bench/display-main")
    quiet_wine "$bench/template" "$display" wineboot -i
    WINEPREFIX=$bench/template wineserver -w
    # A crash ends the program with an error status instead of opening the
    # debugger's dialog and waiting forever. 32-bit programs read the 32-bit
    # view of the registry (Wow6432Node), which has a debugger of its own.
    local view
    for view in 64 32; do
        quiet_wine "$bench/template" "$display" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
            /v Debugger /d '' /f /reg:"$view"
    done
    # No window manager runs on the bench's screens: with managed windows,
    # Wine would wait 2 s at every DestroyWindow for one to withdraw it.
    quiet_wine "$bench/template" "$display" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
    WINEPREFIX=$bench/template wineserver -w
}

# A prefix is about 700 MB of Windows DLLs under drive_c, which no program
# rewrites: the copy links those files and copies the registry and the
# folders, which cost nothing. The Wine server's lock file is not copied.
copy_template() { # template, prefix
    mkdir "$2"
    cp -a "$1/dosdevices" "$1/.update-timestamp" "$1"/*.reg "$2/"
    cp -al "$1/drive_c" "$2/"
}

# Makes the prefix of one screen and DPI, once: a copy of the template whose
# persistent server is bound to that screen and already warm.
ensure_prefix() { # bench, screen, dpi
    local bench=$1 screen=$2 dpi=$3
    local prefix=$bench/prefix-$screen-$dpi
    [ -e "$prefix/.ready" ] && return 0
    (
        flock 9
        [ -e "$prefix/.ready" ] && exit 0
        local display
        display=$(cat "$bench/display-$screen")
        rm -rf "$prefix"
        copy_template "$bench/template" "$prefix"
        WINEPREFIX=$prefix wineserver -p </dev/null >/dev/null 2>&1 9>&-
        quiet_wine "$prefix" "$display" wineboot
        if [ "$dpi" != 96 ]; then
            quiet_wine "$prefix" "$display" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
        fi
        hold_desktop "$bench" "$prefix" "$display"
        touch "$prefix/.ready"
    ) 9>"$prefix.lock"
}

# Starts the prefix's desktop keeper and waits until it holds the desktop.
# Without it, Wine closes the desktop a second after each program ends, and
# the next program's first window waits for a new desktop process.
hold_desktop() { # bench, prefix, display
    local fifo=$2.keeper answer=""
    mkfifo "$fifo"
    WINEPREFIX=$2 DISPLAY=$3 setsid "${fixed_layout[@]}" "$wine64_loader" "$1/wine_desktop_keeper.exe" \
        </dev/null >"$fifo" 2>/dev/null 9>&- &
    echo $! >>"$1/pids"
    read -r -t 60 answer <"$fifo" || true
    rm -f "$fifo"
    [ "${answer%$'\r'}" = ready ] || die "the desktop keeper did not start in $2" # a Windows line ends in CR LF
}

stop_bench() { # bench
    local bench=$1 prefix pid
    [ -d "$bench" ] || return 0
    use_bench_tmp "$bench"
    for prefix in "$bench"/prefix-* "$bench/template"; do
        [ -d "$prefix" ] || continue
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
    done
    # The supervisor is among the pids: when it is the one stopping the bench,
    # it kills the others, not itself.
    if [ -f "$bench/pids" ]; then
        while read -r pid; do [ "$pid" = "$$" ] || kill "$pid" 2>/dev/null || true; done <"$bench/pids"
    fi
    rm -rf "$bench"
}

cmd_start() { # owner pid
    local owner=${1:?owner pid}
    command -v wine >/dev/null || die "wine is not installed (tools/install_deps.sh test)"
    [ -x "$wine64_loader" ] || command -v "$wine64_loader" >/dev/null || die "wine64 is not installed"
    command -v x86_64-w64-mingw32-gcc >/dev/null || die "mingw-w64 is not installed (tools/install_deps.sh test)"
    local bench screen
    bench=$(mktemp -d "${TMPDIR:-/tmp}/dunmere-wine.XXXXXX")
    use_bench_tmp "$bench"
    # Stops the bench once its owner is gone, however the owner ended.
    setsid "$0" supervise "$bench" "$owner" </dev/null >/dev/null 2>&1 &
    echo $! >>"$bench/pids"
    # ISO C17 with the warnings of the CMake trees' C (CMakeLists.txt).
    x86_64-w64-mingw32-gcc -std=c17 -Wall -Wextra -pedantic-errors -O2 -s -o "$bench/wine_desktop_keeper.exe" \
        "$tools_dir/wine_desktop_keeper.c" ||
        die "could not build the desktop keeper"
    for screen in "${screens[@]}"; do start_xvfb "$bench" >"$bench/display-$screen"; done
    make_template "$bench"
    ensure_prefix "$bench" main 96
    echo "export DUNMERE_WINE_BENCH=$bench"
}

cmd_supervise() { # bench, owner pid
    while [ -d "$1" ] && kill -0 "$2" 2>/dev/null; do sleep 0.5; done
    stop_bench "$1"
}

bench_from_environment() {
    local bench=${DUNMERE_WINE_BENCH:-}
    [ -n "$bench" ] && [ -d "$bench" ] ||
        die "no bench: run Windows tests through 'tools/wine_bench.sh run <command>' (or test.sh)"
    echo "$bench"
}

cmd_exec() { # program, args...
    local bench screen_and_dpi screen dpi
    bench=$(bench_from_environment)
    use_bench_tmp "$bench"
    screen_and_dpi=${DUNMERE_WINE_SCREEN:-main-96}
    screen=${screen_and_dpi%-*}
    dpi=${screen_and_dpi##*-}
    [ -f "$bench/display-$screen" ] && [[ $dpi =~ ^[0-9]+$ ]] || die "bad DUNMERE_WINE_SCREEN '$screen_and_dpi'"
    ensure_prefix "$bench" "$screen" "$dpi"
    local status=0
    WINEPREFIX=$bench/prefix-$screen-$dpi DISPLAY=$(cat "$bench/display-$screen") \
        "${fixed_layout[@]}" "$(loader_of "$1")" "$@" || status=$?
    report_end "$1" "$status"
    return "$status"
}

# A program that failed or died says how it ended: a test runner shows what
# it printed, which may be nothing at all. Wine ends a process that an
# exception killed with the exception code's low byte.
report_end() { # program, status
    local why
    case $2 in
    0) return 0 ;;
    1) why="a test failed, or the program or Wine gave up" ;;
    3) why="abort() or an uncaught C++ exception" ;;
    5) why="access violation (exception 0xc0000005)" ;;
    9) why="fast fail (exception 0xc0000409)" ;;
    29) why="illegal instruction (exception 0xc000001d)" ;;
    53) why="a DLL it needs was not found (0xc0000135)" ;;
    148) why="integer division by zero (exception 0xc0000094)" ;;
    253) why="stack overflow (exception 0xc00000fd)" ;;
    *)
        if [ "$2" -gt 128 ] && [ "$2" -lt 160 ]; then
            why="killed by signal $(kill -l "$(($2 - 128))" 2>/dev/null || echo "$(($2 - 128))")"
        else
            why="exit status of its own or the low byte of an exception code"
        fi
        ;;
    esac
    echo "wine_bench: $(basename "$1") ended with status $2: $why" >&2
}

# The 32-bit loader runs where the kernel or a registered emulator runs
# 32-bit code. Its status alone proves nothing: an empty file, which the shell
# runs as an empty script, or an emulator that does nothing exit 0 too; so it
# must print its version, for which it loads Wine's ntdll. Only a Windows
# program that runs shows that they run: on a bench, a 32-bit one must too.
cmd_runs_32_bit() {
    [ -x "$wine32_loader" ] || no_32_bit "$wine32_loader is missing or not executable"
    local version
    version=$(LC_ALL=C "$wine32_loader" --version) || no_32_bit "$wine32_loader --version failed"
    [[ $version == wine-* ]] || no_32_bit "$wine32_loader --version printed no Wine version: '$version'"
    [ -n "${DUNMERE_WINE_BENCH:-}" ] || return 0
    local bench said
    bench=$(bench_from_environment)
    use_bench_tmp "$bench"
    ensure_prefix "$bench" main 96
    said=$(WINEPREFIX=$bench/prefix-main-96 DISPLAY=$(cat "$bench/display-main") "${fixed_layout[@]}" \
        "$wine32_loader" 'C:\windows\syswow64\cmd.exe' /c echo %PROCESSOR_ARCHITECTURE% </dev/null) ||
        no_32_bit "Wine's 32-bit cmd.exe failed"
    # A 32-bit process's architecture (a Windows line ends in CR LF).
    [ "${said%$'\r'}" = x86 ] || no_32_bit "Wine's 32-bit cmd.exe did not run: it printed '$said'"
}
no_32_bit() { # why
    echo "wine_bench: no 32-bit Windows programs run here: $*" >&2
    exit 1
}

cmd_run() { # command, args...
    local started
    started=$(cmd_start $$)
    eval "$started"
    trap 'stop_bench "$DUNMERE_WINE_BENCH"' EXIT
    trap 'exit 130' INT TERM
    "$@"
}

case "${1:-}" in
start) cmd_start "${@:2}" ;;
supervise) cmd_supervise "${@:2}" ;;
exec) cmd_exec "${@:2}" ;;
stop) stop_bench "$(bench_from_environment)" ;;
run) cmd_run "${@:2}" ;;
runs-32-bit) cmd_runs_32_bit ;;
*) die "usage: $0 start <owner pid> | exec <program> [args] | stop | run <command> [args] | runs-32-bit" ;;
esac
