#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing,
# so a second run costs nothing, from the sources the machine is configured
# with. Any step that fails fails the run, saying why.
#
#   tools/install_deps.sh build|test
#   tools/install_deps.sh why-no-32-bit
#       Prints why the 32-bit Windows test programs cannot run here, when this
#       machine runs no 32-bit code and no emulator can be registered for it
#       ("not root, and no sudo", "not root, and sudo refused", "no
#       binfmt_misc"); prints nothing otherwise.
#
# While another apt or dpkg runs, the script waits for the package lock, up to
# DUNMERE_PACKAGE_LOCK_TIMEOUT seconds (900). DUNMERE_SYSTEM_ROOT (tests only)
# is the folder in which it finds etc/os-release, proc/sys/fs/binfmt_misc/ and
# usr/lib/wine/ instead of /; apt's own files are where apt's configuration
# puts them.
set -euo pipefail

# The lists hold all that a minimal Debian 12 or 13 (debootstrap's minbase)
# lacks. The images are drawn with DejaVu Sans (fonts-dejavu-core) and its
# condensed bold (fonts-dejavu-extra). gnustep-config runs make to print
# GNUstep's flags. mingw-w64 builds the Windows trees (cross compilers,
# windres, objdump). wine64 runs the 64-bit Windows tests and wine32:i386
# (Wine's 32-bit side, installed beside it from the i386 architecture) the
# 32-bit ones; wine adds their commands (wine, wineserver, wineboot), which
# run PE32 and PE32+ programs alike.
build_pkgs=(cmake ninja-build make g++ pkg-config libx11-dev libxtst-dev libxcomposite-dev libfreetype-dev
            fonts-dejavu-core fonts-dejavu-extra
            googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libcrypt-dev
            gobjc++ gnustep-make libgnustep-gui-dev
            mingw-w64)
# The Cocoa tests run AppKit through GNUstep's X11 back-end (its package is
# named after the GUI library's release: gnustep_back_package), with its
# daemons and tools (gdnc, make_services, defaults). LLVM's compilers and
# Mach-O tools let a test generate the build's Mac configuration
# (tests/cmake). clang-format-19, which Debian 12 and 13 both offer, checks
# the layout of the sources git lists (tools/check_format.sh): each
# release's own clang-format lays some of them out otherwise.
test_pkgs=(xvfb xauth x11-utils gnustep-base-runtime gnustep-gui-runtime
           wine64 wine32:i386 wine clang lld llvm clang-format-19 git)

mode=${1:-build}
case $mode in
build | test | why-no-32-bit) ;;
*) echo "usage: $0 build|test|why-no-32-bit" >&2; exit 2 ;;
esac

readonly root=${DUNMERE_SYSTEM_ROOT:-}
here=$(dirname "$0")

fail() { # status, message...
    echo "install_deps: ${*:2}" >&2
    exit "$1"
}
die() { fail 1 "$@"; }

# Root, or sudo for what needs it.
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# Why this script cannot act as root, or nothing; set by check_root, which
# asks sudo once a run, so a user whose sudo refuses is asked no more than
# once for the password.
why_not_root=""
root_checked=false
check_root() {
    $root_checked && return 0
    root_checked=true
    [ -z "$SUDO" ] && return 0
    command -v sudo >/dev/null || { why_not_root="not root, and no sudo"; return 0; }
    sudo -n true 2>/dev/null && return 0
    # sudo wants a password: asked for on a terminal, but not to tell why
    # there is no 32-bit.
    [ "$mode" != why-no-32-bit ] && [ -t 0 ] && sudo -v && return 0
    why_not_root="not root, and sudo refused"
}

# Another apt or dpkg may be at work (an unattended upgrade, a second
# script): every apt-get waits for it. apt-get waits for
# dpkg's locks itself (DPkg::Lock::Timeout) but not for those of its lists
# and its download cache, so a call that found one of those held, before it
# did anything, is repeated until the same deadline. dpkg --add-architecture
# takes no lock. A failed apt-get fails the run, saying why; the status tells
# the lock (lock_held) and a download (fetch_failed) from any other failure.
readonly lock_timeout=${DUNMERE_PACKAGE_LOCK_TIMEOUT:-900}
readonly lock_held=75 fetch_failed=69
apt_get() { # apt-get arguments...
    local deadline=$((SECONDS + lock_timeout)) log held fetched told=false
    log=$(mktemp)
    until $SUDO env DEBIAN_FRONTEND=noninteractive LC_ALL=C \
        apt-get -o DPkg::Lock::Timeout="$((deadline > SECONDS ? deadline - SECONDS : 0))" "$@" 2>"$log"; do
        held=$(grep -m 1 '^E: Could not get lock' "$log" || true)
        if [ -z "$held" ] || [ "$SECONDS" -ge "$deadline" ]; then
            cat "$log" >&2
            # apt says "E: Failed to fetch <url>  <why>" for each download
            # that failed: the mirror is the url up to the archive's dists/
            # or pool/, named once, with the first reason.
            fetched=$(awk '/^E: Failed to fetch / {
                    mirror = $5; sub(/\/(dists|pool)\/.*/, "/", mirror)
                    if (!seen[mirror]++) list = list (list == "" ? "" : "; ") mirror " (" substr($0, index($0, "  ") + 2) ")"
                } END { print list }' "$log")
            rm -f "$log"
            [ -n "$held" ] && fail "$lock_held" "the package lock was still held after ${lock_timeout} s (apt-get $*)"
            [ -n "$fetched" ] && fail "$fetch_failed" "apt-get $* could not fetch from $fetched"
            die "apt-get $* failed"
        fi
        $told || echo "waiting for the package lock: ${held#E: }"
        told=true
        sleep 1
    done
    cat "$log" >&2
    rm -f "$log"
}

# apt-get update leaves out, with a warning, the lists it cannot download
# (an unreachable mirror): asked to fail then, so that what is read after it
# is what the sources hold now.
apt_update() {
    apt_get update -qq --error-on=any
}

missing_of() { # packages...: prints those not installed
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
            echo "$p"
        fi
    done
}

# GNUstep's X11 back-end is packaged per release of the GUI library, and
# named after it (libgnustep-gui0.29 and gnustep-back0.29 on Debian 12,
# 0.32 on Debian 13): the one for the library libgnustep-gui-dev brings, as
# apt resolves it. Nothing when apt knows no such package (no lists yet, or
# none with it: the install of libgnustep-gui-dev then says so).
gnustep_back_package() {
    local depends backs
    depends=$(apt-cache depends libgnustep-gui-dev 2>/dev/null) || return 0
    backs=$(sed -n -E 's/^ *Depends: libgnustep-gui([0-9][0-9.]*)$/gnustep-back\1/p' <<<"$depends")
    echo "${backs%%$'\n'*}"
}

install_missing() {
    local want=("${build_pkgs[@]}") missing back=""
    if [ "$mode" = test ]; then
        want+=("${test_pkgs[@]}")
        back=$(gnustep_back_package)
        [ -n "$back" ] && want+=("$back")
    fi
    mapfile -t missing < <(missing_of "${want[@]}")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    check_root
    [ -z "$why_not_root" ] || die "$why_not_root: cannot install them"
    # wine32 comes from the i386 architecture, which dpkg must know first.
    local want_i386=false p
    for p in "${missing[@]}"; do [[ $p == *:i386 ]] && want_i386=true; done
    if $want_i386 && ! dpkg --print-foreign-architectures | grep -qx i386; then
        $SUDO dpkg --add-architecture i386 || die "dpkg --add-architecture i386 failed"
    fi
    apt_update
    # Before its first update apt may not know GNUstep yet.
    if [ "$mode" = test ] && [ -z "$back" ]; then
        back=$(gnustep_back_package)
        [ -n "$back" ] && missing+=("$back")
    fi
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# Some virtual machines' kernels run no 32-bit code at all ("Exec format
# error"), so Wine's 32-bit loader cannot start there. On such a machine the
# 32-bit ELF programs run through qemu's user-mode emulator, registered with
# binfmt_misc. Only qemu 8.1 or later will do: older ones scan their page map
# on every mmap, and Wine's start-up, which maps tens of thousands of times,
# then takes a minute per program instead of seconds. Debian 12 has 7.2, so
# the emulator comes from the release's backports (pinned low by apt, so
# nothing else is taken from there).
readonly wine32_loader=$root/usr/lib/wine/wine
readonly binfmt_misc=$root/proc/sys/fs/binfmt_misc
readonly qemu_min_version=1:8.1
runs_32_bit() { "$wine32_loader" --version >/dev/null 2>&1; }

# Why no emulator can serve here, or nothing when one can. Where it can be,
# binfmt_misc is mounted before this is asked.
why_no_emulator() {
    check_root
    if [ -n "$why_not_root" ]; then
        echo "$why_not_root"
    elif [ ! -e "$binfmt_misc/register" ]; then
        echo "no binfmt_misc"
    fi
}

# Where apt has no backports for the release, a source for them is added,
# made from the entry apt takes for the release's Debian archive
# (tools/backports_source.sh, which reads apt's lists: so they are updated
# first), in place of the one this script added before. apt's view is read
# with the rights it is updated with (root): apt leaves out the files it
# cannot read. An update that fails with the new source takes it away again,
# leaving apt as it was: left, it would fail every later apt-get update. Only
# when apt's own check failed is the source to blame; a held lock or an
# unreachable mirror says so.
add_backports_source() { # codename
    local parts source list status=0
    eval "$($SUDO apt-config shell parts Dir::Etc::sourceparts/d)"
    [ -n "$parts" ] || die "apt-config names no sources.list.d (Dir::Etc::sourceparts)"
    list=${parts}dunmere-backports
    $SUDO rm -f "$list.list" "$list.sources"
    apt_update
    source=$($SUDO "$here/backports_source.sh" "$1") || die "cannot add $1-backports for qemu-user"
    [ -z "$source" ] && return 0
    # A deb822 stanza starts with its Types field, a one-line entry with "deb".
    [[ $source == deb\ * ]] && list+=.list || list+=.sources
    echo "adding $1-backports: $list"
    printf '%s\n' "$source" | $SUDO tee "$list" >/dev/null || die "cannot write $list"
    (apt_update) || status=$?
    [ "$status" -eq 0 ] && return 0
    $SUDO rm -f "$list"
    case $status in
    "$lock_held" | "$fetch_failed") die "took $list away again, leaving apt as it was" ;;
    *) die "apt-get update failed with $list added: removed it again" ;;
    esac
}

install_recent_qemu_user() {
    local have
    have=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
    if [ -n "$have" ] && dpkg --compare-versions "$have" ge "$qemu_min_version"; then
        return 0
    fi
    local codename
    codename=$(. "$root/etc/os-release" && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || die "no release codename (VERSION_CODENAME in $root/etc/os-release)"
    add_backports_source "$codename"
    apt_get install -y -qq --no-install-recommends -t "$codename-backports" qemu-user
    have=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
    [ -n "$have" ] || die "qemu-user is not installed, after installing it from $codename-backports"
    dpkg --compare-versions "$have" ge "$qemu_min_version" ||
        die "qemu-user $have is installed, older than 8.1: $codename-backports offers no newer one"
}

# Registered with the F flag: the kernel opens the emulator once, now, so it
# serves also inside Wine's own process tree whatever its root or namespace.
register_i386_emulator() {
    local qemu
    qemu=$(command -v qemu-i386) || die "qemu-user is installed, but qemu-i386 is not on PATH"
    if [ -e "$binfmt_misc/qemu-i386" ]; then
        echo -1 | $SUDO tee "$binfmt_misc/qemu-i386" >/dev/null || die "cannot unregister the old qemu-i386"
    fi
    local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    echo ":qemu-i386:M::$magic:$mask:$qemu:F" | $SUDO tee "$binfmt_misc/register" >/dev/null ||
        die "cannot register qemu-i386 with binfmt_misc"
}

# Registers the emulator where the kernel runs no 32-bit code. Only a machine
# that cannot have one (no root, no binfmt_misc) goes without: test.sh then
# skips the 32-bit test programs, saying why (why-no-32-bit).
ensure_32_bit_runs() {
    runs_32_bit && return 0
    echo "this kernel runs no 32-bit code: registering qemu's user-mode emulator for it"
    check_root
    if [ -z "$why_not_root" ] && [ ! -e "$binfmt_misc/register" ]; then
        $SUDO mount -t binfmt_misc binfmt_misc "$binfmt_misc" || true
    fi
    local why_not
    why_not=$(why_no_emulator)
    if [ -n "$why_not" ]; then
        echo "no emulator can be registered here ($why_not): test.sh will skip the 32-bit Windows test programs"
        return 0
    fi
    install_recent_qemu_user
    register_i386_emulator
    runs_32_bit || die "qemu-i386 is registered with binfmt_misc, yet wine32 ($wine32_loader) does not start"
}

case $mode in
why-no-32-bit) runs_32_bit || why_no_emulator ;;
build) install_missing ;;
test)
    install_missing
    ensure_32_bit_runs
    ;;
esac
