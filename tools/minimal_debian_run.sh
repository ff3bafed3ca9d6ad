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
# namespace and goes with it, whichever way the run ends.
#
# Takes long (packages, every build tree, the whole test suite): about as
# long as a ./test.sh on a machine that has the packages, plus the downloads.
set -euo pipefail

usage() {
    echo "usage: $0 [--chroot] RELEASE [FOLDER]" >&2
    exit 2
}

# --- inside the namespaces: the root's mounts, then its commands ------------
# Called as: $0 --enter pivot|chroot ROOT (by this script, through unshare).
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
# Every mount of the run is made in a private mount namespace, so none is left
# on the machine; the private folder goes, whichever way the run ends.
clean_up() {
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
}

# The whole script is read before main runs, so an edit of the checkout
# during a run cannot change what runs.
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
    self=$top/tools/minimal_debian_run.sh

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
    trap clean_up EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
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
    unshare --mount --propagation private debootstrap --variant=minbase "$release" "$root" "$mirror" >"$log" 2>&1 || {
        tail -n 20 "$log" >&2
        echo "minimal_debian_run: debootstrap failed (log: $log)" >&2
        exit 1
    }
    git clone --quiet --no-hardlinks "$top" "$root/root/dunmere"
    git -C "$root/root/dunmere" log --oneline -1

    echo "running ./build.sh and ./test.sh in the $release root (entered by $how)"
    status=0
    unshare --mount --pid --fork --kill-child --propagation private -- "$self" --enter "$how" "$root" || status=$?
    echo "minimal_debian_run: $release: ./build.sh and ./test.sh ended with status $status"
    exit "$status"
}

if [ "${1:-}" = --enter ]; then
    [ $# -eq 3 ] || usage
    enter "$2" "$3"
fi
main "$@"
