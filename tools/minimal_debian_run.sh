#!/usr/bin/env bash
# Runs the README's two commands (./build.sh, then ./test.sh) as a new user
# would: as root, in a minimal Debian root (debootstrap --variant=minbase,
# nothing else installed) made from the mirror this machine's apt takes its
# Debian archive from, with a clone of this checkout's HEAD in root's home.
#
#   tools/minimal_debian_run.sh [--chroot] RELEASE [FOLDER]
#
# RELEASE is a Debian codename (bookworm, trixie). The root is made in
# FOLDER/RELEASE, which must not exist yet, and is kept there; without FOLDER
# it goes in a private temporary folder, removed at the end. Needs root on
# the machine; installs debootstrap when it is missing.
#
# The root runs in a mount and a PID namespace of its own, entered through
# pivot_root: so, as on a machine of its own, its / is a mount point and its
# processes are not chrooted, and the installer's tests can make their own
# mount and user namespaces. --chroot enters it with a plain chroot instead,
# as package builders do: there the kernel refuses those namespaces, and the
# tests that need them skip, saying why. Every mount is made inside the
# namespace and goes with it, whichever way the run ends. An interrupt, a
# termination or a hang-up of this script ends every process of the run at
# once (its PID namespace), then the run's folder goes. The machine's
# binfmt_misc is the root's too: the root's package step may register its own
# emulator for 32-bit code (qemu-i386) there, which would outlive the root;
# the machine's registration is put back as it was before the run, on every
# path. DUNMERE_BINFMT_ENTRY (tests only) names the entry kept so in place of
# qemu-i386.
#
# Takes long (packages, every build tree, the whole test suite): about as
# long as a ./test.sh on a machine that has the packages, plus the downloads.
set -euo pipefail
# What apt and the kernel print is read in the C locale.
export LC_ALL=C

usage() {
    echo "usage: $0 [--chroot] RELEASE [FOLDER]" >&2
    exit 2
}

# --- inside the namespaces: the root's mounts, then its commands ------------
# Run by this script, through unshare, as it was read when the run started.
enter() { # pivot|chroot, root
    local how=$1 root=$2
    # pivot_root wants the new root to be a mount point; a plain chroot's
    # folder is none, as a package builder's is not.
    [ "$how" = pivot ] && mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    # The machine's devices, with a pseudo-terminal instance and shared
    # memory of the root's own.
    mount --rbind /dev "$root/dev"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    local environment=(env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM="${TERM:-dumb}"
                       PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
    local commands='cd ~/dunmere && ./build.sh && ./test.sh'
    if [ "$how" = chroot ]; then
        exec chroot "$root" "${environment[@]}" /bin/bash -c "$commands"
    fi
    cd "$root"
    local old
    old=$(mktemp -d "$root/.host-root.XXXXXX")
    pivot_root . "$old"
    cd /
    umount -l "/${old##*/}"
    rmdir "/${old##*/}"
    exec "${environment[@]}" /bin/bash -c "$commands"
}
# --- on the machine ------------------------------------------------------------
# The emulator's entry in the machine's binfmt_misc, as the kernel shows it,
# or nothing; fails where the kernel has no binfmt_misc. Read in a mount
# namespace of its own, where binfmt_misc is mounted if the machine has it
# unmounted.
readonly binfmt_misc=/proc/sys/fs/binfmt_misc binfmt_entry=${DUNMERE_BINFMT_ENTRY:-qemu-i386}
in_binfmt_misc() { # bash commands, run with binfmt_misc mounted
    unshare --mount --propagation private bash -c '
        [ -e "$0/register" ] || mount -t binfmt_misc binfmt_misc "$0" 2>/dev/null || exit
        '"$1" "$binfmt_misc"
}
binfmt_registration() {
    in_binfmt_misc 'cat "$0/'"$binfmt_entry"'" 2>/dev/null || true'
}

# Puts the entry back as it was before the run: the root's own goes, and
# the machine's is registered again from what the kernel showed (enabled or
# not, interpreter, flags, offset, magic, mask).
restore_binfmt() {
    local now
    now=$(binfmt_registration) || return 1
    [ "$now" = "$binfmt_before" ] && return 0
    local commands='[ ! -e "$0/'$binfmt_entry'" ] || echo -1 >"$0/'$binfmt_entry'"'
    if [ -n "$binfmt_before" ]; then
        local interpreter flags offset magic mask
        interpreter=$(sed -n 's/^interpreter //p' <<<"$binfmt_before")
        flags=$(sed -n 's/^flags: //p' <<<"$binfmt_before")
        offset=$(sed -n 's/^offset //p' <<<"$binfmt_before")
        magic=$(sed -n 's/^magic //p' <<<"$binfmt_before" | sed 's/../\\x&/g')
        mask=$(sed -n 's/^mask //p' <<<"$binfmt_before" | sed 's/../\\x&/g')
        commands+="; echo ':$binfmt_entry:M:$offset:$magic:$mask:$interpreter:$flags' >\"\$0/register\""
        [ "$(head -n 1 <<<"$binfmt_before")" = enabled ] || commands+="; echo 0 >\"\$0/$binfmt_entry\""
    fi
    in_binfmt_misc "$commands" && echo "minimal_debian_run: put the machine's $binfmt_entry registration back"
}

# Every mount of the run is made in a private mount namespace, so none is left
# on the machine; the private folder goes, whichever way the run ends, once
# no process of the run is left.
clean_up() {
    local status=$?
    if $binfmt_saved; then
        restore_binfmt ||
            echo "minimal_debian_run: cannot put the machine's $binfmt_entry registration back: it was:" \
                 "${binfmt_before:-none}" >&2
    fi
    if $made_folder; then
        # Nothing of this run can be mounted there; never remove through a
        # mount anyway.
        if awk -v d="$folder" '$5 == d || index($5, d "/") == 1 { found = 1 } END { exit !found }' \
            /proc/self/mountinfo; then
            echo "minimal_debian_run: $folder still has mounts: left in place" >&2
        else
            rm -rf "$folder"
        fi
    fi
    exit "$status"
}

# Runs a command in a mount and a PID namespace of their own, in the
# background, so that a signal's trap runs at once (bash runs it only once
# a command in the foreground has ended), and waits for it.
run_pid=""
in_namespaces() { # command...
    unshare --mount --pid --fork --kill-child --propagation private -- "$@" &
    run_pid=$!
    local status=0
    wait "$run_pid" || status=$?
    run_pid=""
    return "$status"
}
# Ends the run at a signal: SIGKILL to the namespace's first process (the
# child unshare forked) ends every process in it, and that one only once
# they all have; unshare then ends, having waited for it.
stop() { # status, what
    trap '' HUP INT TERM
    echo "minimal_debian_run: $2: stopping the run" >&2
    if [ -n "$run_pid" ]; then
        local first
        first=$(cat "/proc/$run_pid/task/$run_pid/children" 2>/dev/null || true)
        # shellcheck disable=SC2086 # one pid, or none before unshare forked
        kill -KILL ${first:-$run_pid} 2>/dev/null || true
        wait "$run_pid" 2>/dev/null || true
    fi
    exit "$1"
}

# The whole script is read before main runs, and the root is entered by the
# function enter as read then: an edit of the checkout during a run cannot
# change what runs. The root holds a clone of the checkout's HEAD as it was
# when the run started.
main() {
    how=pivot
    if [ "${1:-}" = --chroot ]; then
        how=chroot
        shift
    fi
    [ $# -ge 1 ] && [ $# -le 2 ] || usage
    release=$1
    folder=${2:-}
    [[ $release =~ ^[a-z]+$ ]] || usage
    [ "$(id -u)" -eq 0 ] || { echo "minimal_debian_run: needs root (debootstrap, namespaces)" >&2; exit 1; }
    top=$(cd "$(dirname "$0")/.." && pwd)

    if ! command -v debootstrap >/dev/null; then
        echo "installing debootstrap"
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq debootstrap
    fi

    # The mirror apt takes the Debian archive from: the site of its first binary
    # index target from a Release file of Origin and Label Debian (not security,
    # not backports), as of its last update.
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Target-Of: deb' 'Origin: Debian' 'Label: Debian' |
        grep -v -m 1 '^cdrom:' || true)
    if [ -z "$mirror" ]; then
        echo "minimal_debian_run: apt has no Debian archive (no index target of Origin and Label Debian;" \
             "run apt-get update)" >&2
        exit 1
    fi

    made_folder=false
    binfmt_saved=false
    trap clean_up EXIT
    trap 'stop 129 "hung up"' HUP
    trap 'stop 130 interrupted' INT
    trap 'stop 143 terminated' TERM
    if binfmt_before=$(binfmt_registration); then binfmt_saved=true; fi
    if [ -z "$folder" ]; then
        folder=$(mktemp -d)
        made_folder=true
    fi
    root=$folder/$release
    [ ! -e "$root" ] || { echo "minimal_debian_run: $root exists already" >&2; exit 1; }
    mkdir -p "$root"
    root=$(cd "$root" && pwd)

    echo "making a minimal $release root in $root from $mirror"
    # debootstrap mounts /proc and /sys in the root while it works.
    local log=$folder/$release-debootstrap.log
    in_namespaces debootstrap --variant=minbase "$release" "$root" "$mirror" >"$log" 2>&1 || {
        tail -n 20 "$log" >&2
        echo "minimal_debian_run: debootstrap failed (log: $log)" >&2
        exit 1
    }
    git clone --quiet --no-hardlinks "$top" "$root/root/dunmere"
    git -C "$root/root/dunmere" log --oneline -1

    echo "running ./build.sh and ./test.sh in the $release root (entered by $how)"
    status=0
    in_namespaces bash -c "set -euo pipefail; $(declare -f enter); enter \"\$@\"" enter "$how" "$root" ||
        status=$?
    echo "minimal_debian_run: $release: ./build.sh and ./test.sh ended with status $status"
    exit "$status"
}

main "$@"
