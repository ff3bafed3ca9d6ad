#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing,
# so a second run costs nothing. Usage: tools/install_deps.sh build|test
set -euo pipefail

# mingw-w64 builds the Windows trees (cross compilers, windres, objdump).
# wine64 runs the 64-bit Windows tests and wine32:i386 (Wine's 32-bit side,
# installed beside it from the i386 architecture) the 32-bit ones; wine adds
# their commands (wine, wineserver, wineboot), which run PE32 and PE32+
# programs alike.
build_pkgs=(cmake ninja-build g++ pkg-config libx11-dev libxtst-dev libxcomposite-dev libfreetype-dev fonts-dejavu-core
            googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libcrypt-dev
            gobjc++ gnustep-make libgnustep-gui-dev
            mingw-w64)
# The Cocoa tests run AppKit through GNUstep's X11 back-end, with its daemons
# and tools (gdnc, make_services, defaults). LLVM's compilers and Mach-O tools
# let a test generate the build's Mac configuration (tests/cmake).
# clang-format checks the sources' layout (tools/check_format.sh).
test_pkgs=(xvfb xauth x11-utils gnustep-back0.29 gnustep-base-runtime gnustep-gui-runtime
           wine64 wine32:i386 wine clang lld llvm clang-format)

want=("${build_pkgs[@]}")
if [ "${1:-build}" = test ]; then want+=("${test_pkgs[@]}"); fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

missing_of() { # packages...: prints those not installed
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
            echo "$p"
        fi
    done
}

install_missing() {
    local missing
    mapfile -t missing < <(missing_of "${want[@]}")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    # wine32 comes from the i386 architecture, which dpkg must know first.
    local want_i386=false p
    for p in "${missing[@]}"; do [[ $p == *:i386 ]] && want_i386=true; done
    if $want_i386 && ! dpkg --print-foreign-architectures | grep -qx i386; then
        $SUDO dpkg --add-architecture i386
    fi
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Some virtual machines' kernels run no 32-bit code at all ("Exec format
# error"), so Wine's 32-bit loader cannot start there. On such a machine the
# 32-bit ELF programs run through qemu's user-mode emulator, registered with
# binfmt_misc. Only qemu 8.1 or later will do: older ones scan their page map
# on every mmap, and Wine's start-up, which maps tens of thousands of times,
# then takes a minute per program instead of seconds. Debian 12 has 7.2, so
# the emulator comes from the release's backports (pinned low by apt, so
# nothing else is taken from there).
readonly wine32_loader=/usr/lib/wine/wine
readonly qemu_min_version=1:8.1
runs_32_bit() { "$wine32_loader" --version >/dev/null 2>&1; }

install_recent_qemu_user() {
    local have
    have=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
    if [ -n "$have" ] && dpkg --compare-versions "$have" ge "$qemu_min_version"; then
        return 0
    fi
    local codename list
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    list=/etc/apt/sources.list.d/dunmere-backports.list
    if [ ! -f "$list" ]; then
        echo "deb http://deb.debian.org/debian $codename-backports main" | $SUDO tee "$list" >/dev/null
    fi
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends -t "$codename-backports" qemu-user
}

# Registered with the F flag: the kernel opens the emulator once, now, so it
# serves also inside Wine's own process tree whatever its root or namespace.
register_i386_emulator() {
    local misc=/proc/sys/fs/binfmt_misc
    [ -e "$misc/register" ] || $SUDO mount -t binfmt_misc binfmt_misc "$misc" || return 1
    [ -e "$misc/qemu-i386" ] && echo -1 | $SUDO tee "$misc/qemu-i386" >/dev/null
    local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    echo ":qemu-i386:M::$magic:$mask:$(command -v qemu-i386):F" | $SUDO tee "$misc/register" >/dev/null
}

ensure_32_bit_runs() {
    runs_32_bit && return 0
    echo "this kernel runs no 32-bit code: registering qemu's user-mode emulator for it"
    if install_recent_qemu_user && register_i386_emulator && runs_32_bit; then
        return 0
    fi
    echo "warning: 32-bit programs still cannot run here; test.sh will skip the 32-bit Windows tests" >&2
}

install_missing
if [ "${1:-build}" = test ]; then ensure_32_bit_runs; fi
