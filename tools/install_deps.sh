#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing,
# so a second run costs nothing (it asks dpkg only: no apt, no sudo), from the
# sources the machine is configured with. Any step that fails fails the run,
# saying why.
#
#   tools/install_deps.sh build|test
#   tools/install_deps.sh why-no-32-bit
#       Prints why the 32-bit Windows test programs cannot run here, when this
#       machine runs no 32-bit code and no emulator can be registered for it
#       ("not root, and no sudo", "not root, and sudo refused", "no
#       binfmt_misc"); prints nothing otherwise.
#
# What needs root runs as root in one step: a user who is not root has this
# script run again under sudo, once, so that sudo asks for the password at
# most once a run, whatever its policy. While another apt or dpkg runs, the
# script waits for the package lock, up to DUNMERE_PACKAGE_LOCK_TIMEOUT
# seconds (900). Exit status: 0 done; 75 the package lock was still held; 69
# apt could not fetch from a mirror; 129, 130 or 143 hung up, interrupted or
# terminated; 2 a wrong argument; 1 any other failure. DUNMERE_SYSTEM_ROOT
# (tests only) is the folder in which it finds etc/os-release,
# proc/sys/fs/binfmt_misc/ and usr/lib/wine/ instead of /; apt's own files
# are where apt's configuration puts them.
set -euo pipefail
# Every program here runs in the C locale: the script reads what apt, dpkg
# and apt-config print, which a user's language would change ("Dépend:" for
# "Depends:"). LC_ALL=C outranks LANG and LANGUAGE, which sudo passes on to
# the root step.
export LC_ALL=C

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
# release's own clang-format lays some of them out otherwise. The package
# step's own tests sign the private repositories they serve to apt with a
# key gpg makes (through gpg-agent). The installer tests that give files to
# other users run, for a user who is not root, in a user namespace mapped
# from the user's own ranges by newuidmap and newgidmap (uidmap).
test_pkgs=(xvfb xauth x11-utils gnustep-base-runtime gnustep-gui-runtime
           wine64 wine32:i386 wine clang lld llvm clang-format-19 git gpg gpg-agent uidmap)

mode=${1:-build}
case $mode in
build | test | why-no-32-bit) ;;
*) echo "usage: $0 build|test|why-no-32-bit" >&2; exit 2 ;;
esac

readonly root=${DUNMERE_SYSTEM_ROOT:-}
here=$(dirname "$0")

say() { echo "install_deps: $*" >&2; }
die() {
    say "$@"
    exit 1
}

# This run's temporary files, and the backports source it added until
# qemu-user from there is installed: both go when the run ends, however it
# ends.
tmp=""
added_source=""
clean_up() {
    local status=$?
    if [ -n "$added_source" ]; then
        rm -f "$added_source"
        say "took $added_source away again, leaving apt as it was"
    fi
    [ -z "$tmp" ] || rm -rf "$tmp"
    exit "$status"
}
trap clean_up EXIT
trap 'say "hung up"; exit 129' HUP
interrupted() {
    say "interrupted"
    exit 130
}
trap interrupted INT
trap 'say "terminated"; exit 143' TERM
temporary_folder() {
    [ -n "$tmp" ] || tmp=$(mktemp -d)
}

# The run sudo starts (below) is told so by DUNMERE_ROOT_STEP, a file it
# makes first: so the run that started it knows that sudo let it.
is_root=false
if [ -n "${DUNMERE_ROOT_STEP:-}" ]; then
    : >"$DUNMERE_ROOT_STEP"
    is_root=true
elif [ "$(id -u)" -eq 0 ]; then
    is_root=true
fi
# Why this run cannot act as root, or nothing.
why_not_root=""

# Runs the rest of this run as root: this script again, under sudo, which asks
# for the password where there is a terminal to ask on. Ends this run with
# that one's status; returns, setting why_not_root, where sudo does not start
# it. sudo passes on none of this script's variables by itself.
run_as_root() {
    if ! command -v sudo >/dev/null; then
        why_not_root="not root, and no sudo"
        return 0
    fi
    temporary_folder
    local started=$tmp/root-step-started status=0 options=() run=(env)
    [ -t 0 ] || options=(-n)
    local name
    for name in DUNMERE_SYSTEM_ROOT DUNMERE_PACKAGE_LOCK_TIMEOUT; do
        [ -z "${!name+set}" ] || run+=("$name=${!name}")
    done
    sudo "${options[@]}" "${run[@]}" DUNMERE_ROOT_STEP="$started" "$(cd "$here" && pwd)/${0##*/}" "$mode" ||
        status=$?
    [ -e "$started" ] && exit "$status"
    why_not_root="not root, and sudo refused"
}

# Another apt or dpkg may be at work (an unattended upgrade, a second
# script): every apt-get waits for it. apt-get waits for
# dpkg's locks itself (DPkg::Lock::Timeout) but not for those of its lists
# and its download cache, so a call that found one of those held, before it
# did anything, is repeated until the same deadline; apt 2.6 says "Could not
# get lock" for each lock, apt 3.0 names dpkg's frontend lock otherwise.
# dpkg --add-architecture takes no lock. A failed apt-get says why and
# returns a status that tells the lock (lock_held) and a download
# (fetch_failed) from any other failure (1); apt_log keeps what apt-get said.
# A Ctrl-C while dpkg runs reaches dpkg alone (apt runs it on a terminal of
# its own): apt-get then warns that the operation was interrupted and ends
# with 0, and the run ends as interrupted.
readonly lock_timeout=${DUNMERE_PACKAGE_LOCK_TIMEOUT:-900}
readonly lock_held=75 fetch_failed=69
apt_log=""
apt_get() { # apt-get arguments...
    local deadline=$((SECONDS + lock_timeout)) held fetched told=false status
    temporary_folder
    apt_log=$tmp/apt-get.log
    while :; do
        status=0
        DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$((deadline > SECONDS ? deadline - SECONDS : 0))" "$@" 2>"$apt_log" ||
            status=$?
        if grep -q '^W: Operation was interrupted before it could finish' "$apt_log"; then
            cat "$apt_log" >&2
            interrupted
        fi
        [ "$status" -eq 0 ] && break
        held=$(grep -m 1 -E '^E: (Could not get lock|Unable to acquire the dpkg frontend lock)' "$apt_log" || true)
        if [ -z "$held" ] || [ "$SECONDS" -ge "$deadline" ]; then
            cat "$apt_log" >&2
            if [ -n "$held" ]; then
                say "the package lock was still held after ${lock_timeout} s (apt-get $*)"
                return "$lock_held"
            fi
            # apt says "E: Failed to fetch <url>  <why>" for each download
            # that failed: the mirror is the url up to the archive's dists/
            # or pool/, named once, with the first reason.
            fetched=$(awk '/^E: Failed to fetch / {
                    mirror = $5; sub(/\/(dists|pool)\/.*/, "/", mirror)
                    if (!seen[mirror]++) list = list (list == "" ? "" : "; ") mirror " (" substr($0, index($0, "  ") + 2) ")"
                } END { print list }' "$apt_log")
            if [ -n "$fetched" ]; then
                say "apt-get $* could not fetch from $fetched"
                return "$fetch_failed"
            fi
            say "apt-get $* failed"
            return 1
        fi
        $told || echo "waiting for the package lock: ${held#E: }"
        told=true
        sleep 1
    done
    cat "$apt_log" >&2
}

# apt-get update leaves out, with a warning, the lists it cannot download
# (an unreachable mirror): asked to fail then, so that what is read after it
# is what the sources hold now.
apt_update() {
    apt_get update -qq --error-on=any
}

# The packages dpkg has installed, among those given, as "package<TAB>version",
# named as given: those dpkg says are "ok installed", whatever is wanted of
# them (install, or hold: apt-mark hold), not one removed but for its
# configuration, nor one whose unpacking or configuring stopped half-way.
installed_versions() { # packages...
    local package arch status version name
    local -A found=()
    while IFS=$'\t' read -r package arch status version; do
        [[ $status == *" ok installed" ]] || continue
        found[$package]=$version
        found[$package:$arch]=$version
    done < <(dpkg-query -W -f='${Package}\t${Architecture}\t${Status}\t${Version}\n' "$@" 2>/dev/null || true)
    for name in "$@"; do
        [ -z "${found[$name]+set}" ] || printf '%s\t%s\n' "$name" "${found[$name]}"
    done
}

missing_of() { # packages...: prints those not installed
    local -A have=()
    local name version
    while IFS=$'\t' read -r name version; do have[$name]=$version; done < <(installed_versions "$@")
    for name in "$@"; do
        [ -n "${have[$name]+set}" ] || echo "$name"
    done
}

# GNUstep's X11 back-end is packaged per release of the GUI library, and
# named after it (libgnustep-gui0.29 and gnustep-back0.29 on Debian 12,
# 0.32 on Debian 13): the one for the library libgnustep-gui-dev brings. Where
# libgnustep-gui-dev is installed, dpkg's record of it names the library, so
# a run that has everything asks no apt; otherwise apt resolves it. Nothing
# when apt knows no such package (no lists yet, or none with it: the install
# of libgnustep-gui-dev then says so).
gnustep_back_package() {
    local depends libraries
    if [ -n "$(installed_versions libgnustep-gui-dev)" ]; then
        depends=$(dpkg-query -W -f='${Depends}' libgnustep-gui-dev 2>/dev/null) || return 0
        libraries=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/^ *([^ ]+).*/\1/')
    else
        depends=$(apt-cache depends libgnustep-gui-dev 2>/dev/null) || return 0
        libraries=$(sed -n -E 's/^ *Depends: ([^ ]+)$/\1/p' <<<"$depends")
    fi
    sed -n -E '/^libgnustep-gui[0-9][0-9.]*$/ { s/^libgnustep-gui/gnustep-back/p; q }' <<<"$libraries"
}

install_missing() { # packages...
    [ $# -eq 0 ] && return 0
    echo "installing: $*"
    [ -z "$why_not_root" ] || die "$why_not_root: cannot install them"
    # wine32 comes from the i386 architecture, which dpkg must know first.
    local want_i386=false p
    for p in "$@"; do [[ $p == *:i386 ]] && want_i386=true; done
    if $want_i386 && ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386 || die "dpkg --add-architecture i386 failed"
    fi
    apt_update
    local packages=("$@") back
    # Before its first update apt may not know GNUstep yet.
    if [ "$mode" = test ] && [ -z "$gnustep_back" ]; then
        back=$(gnustep_back_package)
        [ -n "$back" ] && mapfile -t -O ${#packages[@]} packages < <(missing_of "$back")
    fi
    apt_get install -y -qq --no-install-recommends "${packages[@]}"
}

# Some virtual machines' kernels run no 32-bit code at all ("Exec format
# error"), so Wine's 32-bit loader cannot start there. On such a machine the
# 32-bit ELF programs run through qemu's user-mode emulator, registered with
# binfmt_misc. Only a qemu of qemu_min_version or later will do: older ones
# scan their page map on every mmap, and Wine's start-up, which maps tens of
# thousands of times, then takes a minute per program instead of seconds.
readonly wine32_loader=$root/usr/lib/wine/wine
readonly binfmt_misc=$root/proc/sys/fs/binfmt_misc
readonly qemu_min_version=8.1
# wine32 runs when its loader prints Wine's version: an empty loader, which
# the shell runs as an empty script, or an emulator that does nothing exits
# with status 0 too.
runs_32_bit() {
    local version
    version=$("$wine32_loader" --version 2>/dev/null) && [[ $version == wine-* ]]
}

recent_enough() { # qemu-user version (epoch:upstream-revision), or nothing
    [ -n "$1" ] && dpkg --compare-versions "${1#*:}" ge "$qemu_min_version"
}

# The qemu-user apt would install, its preferences (pins) included, when it
# can download it, or nothing: the candidate of a package left half-installed
# is the version dpkg has, which no source may offer. Given a release, the
# candidate with that release's packages preferred (apt's -t), but only one
# the preferences allow: -t outranks a pin of every package (Package: *) for
# the release, also one that forbids its packages, to which apt's own ranking
# (apt-cache policy, without -t) gives a negative priority.
qemu_candidate() { # [release]
    local policy candidate offered priority target=()
    [ $# -eq 0 ] || target=(-t "$1")
    policy=$(apt-cache "${target[@]}" policy qemu-user) || die "apt-cache ${target[*]} policy qemu-user failed"
    candidate=$(awk '$1 == "Candidate:" && $2 != "(none)" { print $2 }' <<<"$policy")
    [ -n "$candidate" ] || return 0
    if [ $# -gt 0 ]; then
        policy=$(apt-cache policy qemu-user) || die "apt-cache policy qemu-user failed"
        # The version table's lines: " *** <version> <priority>" for the
        # installed one, "     <version> <priority>" for the others.
        priority=$(awk -v version="$candidate" '/^ (\*\*\*|   ) [^ ]/ && $(NF - 1) == version { print $NF; exit }' \
            <<<"$policy")
        [ "${priority:-0}" -ge 0 ] || return 0
    fi
    offered=$(apt-cache madison qemu-user) || die "apt-cache madison qemu-user failed"
    if awk -F ' *[|] *' -v version="$candidate" '$2 == version { found = 1 } END { exit !found }' <<<"$offered"; then
        echo "$candidate"
    fi
}

# Why apt offers no qemu-user recent enough, even with the release's
# backports: its preferences rank a newer qemu-user apt has below the
# candidate, or forbid it, or apt has none.
why_no_recent_qemu() { # codename, candidate
    local version where
    while IFS='|' read -r _ version where; do
        version=${version// /}
        if recent_enough "$version"; then
            echo "apt has qemu-user $version (from${where% }), but its preferences make ${2:-none} the candidate" \
                 "(apt-cache policy qemu-user)"
            return 0
        fi
    done < <(apt-cache madison qemu-user)
    echo "apt offers no qemu-user $qemu_min_version or later, also with $1-backports (candidate: ${2:-none})"
}

# Where apt has no backports for the release, a source for them is added,
# made from the entries apt takes for the release's Debian archive
# (tools/backports_source.sh, which reads apt's lists: so they are updated
# first), one for each of their mirrors: the first whose mirror has the
# backports stays. An update that fails otherwise fails the run with its
# status.
backports_list=""
add_backports_source() { # codename
    local sources source status
    sources=$("$here/backports_source.sh" "$1") || die "cannot add $1-backports for qemu-user"
    [ -n "$sources" ] || return 0
    # One source a paragraph, tried in turn.
    while IFS= read -r -d '' source; do
        # A deb822 stanza starts with its Types field, a one-line entry with "deb".
        [[ $source == deb\ * ]] && added_source=$backports_list.list || added_source=$backports_list.sources
        echo "adding $1-backports: $added_source"
        printf '%s\n' "$source" >"$added_source" || die "cannot write $added_source"
        status=0
        apt_update || status=$?
        [ "$status" -eq 0 ] && return 0
        grep -q "^E: The repository '.* $1-backports Release' does not have a Release file" "$apt_log" ||
            exit "$status"
        rm -f "$added_source"
        added_source=""
        echo "that mirror has no $1-backports: trying the next"
    done < <(awk 'BEGIN { RS = "" } { printf "%s%c", $0, 0 }' <<<"$sources")
    die "no mirror apt has for $1 has $1-backports"
}

# Installs apt's candidate for qemu-user where it is recent enough, and from
# the release's backports otherwise (pinned low by apt, so nothing else is
# taken from there; Debian 12 has 7.2); fails, taking any source it added away
# again, when neither has one. The source an earlier run added goes before
# the first update, in place of the one added now: left, a source apt can no
# longer update from would fail it.
install_recent_qemu_user() {
    local installed
    installed=$(installed_versions qemu-user)
    recent_enough "${installed#*$'\t'}" && return 0
    local parts="" candidate codename
    eval "$(apt-config shell parts Dir::Etc::sourceparts/d)"
    [ -n "$parts" ] || die "apt-config names no sources.list.d (Dir::Etc::sourceparts)"
    backports_list=${parts}dunmere-backports
    rm -f "$backports_list.list" "$backports_list.sources"
    apt_update
    candidate=$(qemu_candidate)
    if recent_enough "$candidate"; then
        apt_get install -y -qq --no-install-recommends "qemu-user=$candidate"
        return 0
    fi
    codename=$(. "$root/etc/os-release" && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || die "no release codename (VERSION_CODENAME in $root/etc/os-release)"
    if [ -n "$candidate" ]; then
        echo "apt offers qemu-user $candidate, older than $qemu_min_version: taking it from $codename-backports"
    else
        echo "apt offers no qemu-user it can download: taking it from $codename-backports"
    fi
    add_backports_source "$codename"
    candidate=$(qemu_candidate "$codename-backports")
    recent_enough "$candidate" || die "$(why_no_recent_qemu "$codename" "$(qemu_candidate)")"
    apt_get install -y -qq --no-install-recommends -t "$codename-backports" "qemu-user=$candidate"
    # Kept: qemu-user's updates come from there.
    added_source=""
}

# Registered with the F flag: the kernel opens the emulator once, now, so it
# serves also inside Wine's own process tree whatever its root or namespace.
register_i386_emulator() {
    local qemu
    qemu=$(command -v qemu-i386) || die "qemu-user is installed, but qemu-i386 is not on PATH"
    if [ -e "$binfmt_misc/qemu-i386" ]; then
        echo -1 >"$binfmt_misc/qemu-i386" || die "cannot unregister the old qemu-i386"
    fi
    local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    echo ":qemu-i386:M::$magic:$mask:$qemu:F" >"$binfmt_misc/register" ||
        die "cannot register qemu-i386 with binfmt_misc"
}

skip_emulator() { # why
    echo "no emulator can be registered here ($1): test.sh will skip the 32-bit Windows test programs"
}

# Registers the emulator where the kernel runs no 32-bit code: where wine32,
# installed now, still does not start (before, it may only have been
# missing; an emulator registered already may serve it). Only a machine that
# cannot have one (no root, no binfmt_misc) goes without: test.sh then skips
# the 32-bit test programs, saying why (why-no-32-bit).
ensure_32_bit_runs() {
    runs_32_bit && return 0
    echo "this kernel runs no 32-bit code: registering qemu's user-mode emulator for it"
    [ -z "$why_not_root" ] || { skip_emulator "$why_not_root"; return 0; }
    [ -e "$binfmt_misc/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt_misc" || true
    [ -e "$binfmt_misc/register" ] || { skip_emulator "no binfmt_misc"; return 0; }
    install_recent_qemu_user
    register_i386_emulator
    runs_32_bit || die "qemu-i386 is registered with binfmt_misc, yet wine32 ($wine32_loader) does not start"
}

# Why no emulator can serve here, asking sudo only whether it acts without a
# password, or nothing when one can.
why_no_emulator() {
    if ! $is_root; then
        command -v sudo >/dev/null || { echo "not root, and no sudo"; return 0; }
        sudo -n true 2>/dev/null || { echo "not root, and sudo refused"; return 0; }
    fi
    [ -e "$binfmt_misc/register" ] || echo "no binfmt_misc"
}

case $mode in
why-no-32-bit) runs_32_bit || why_no_emulator ;;
build | test)
    want=("${build_pkgs[@]}")
    gnustep_back=""
    if [ "$mode" = test ]; then
        gnustep_back=$(gnustep_back_package)
        want+=("${test_pkgs[@]}" ${gnustep_back:+"$gnustep_back"})
    fi
    mapfile -t missing < <(missing_of "${want[@]}")
    needs_emulator=false
    [ "$mode" = test ] && ! runs_32_bit && needs_emulator=true
    [ ${#missing[@]} -eq 0 ] && ! $needs_emulator && exit 0
    $is_root || run_as_root
    install_missing "${missing[@]}"
    if $needs_emulator; then ensure_32_bit_runs; fi
    ;;
esac
