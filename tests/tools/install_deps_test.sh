#!/usr/bin/env bash
# tools/install_deps.sh on made-up machines: dpkg --add-architecture, mount,
# id and sudo are stubs, which record the calls a case checks; apt-get's
# installs install what the real apt-get says it would (apt-get -s), into a
# private dpkg status, which the real dpkg-query reads (a package it does not
# name counts as installed); apt-get's updates, apt-cache (whose calls are
# recorded) and apt-config are the real ones, in the user's language where a
# case sets one, on a private apt (tests/tools/apt_fixture.sh) with local
# repositories (read from their folders, or over http from a mirror on
# 127.0.0.1 that a case stops), whose lock a case takes as apt does; the
# script's etc/os-release, binfmt_misc and Wine loader lie under a folder of
# the test (DUNMERE_SYSTEM_ROOT). apt's candidate decides where qemu-user
# comes from; a backports source the run adds goes again unless qemu-user from
# there is installed; a failed step fails the run with its cause and its
# status; only a machine that cannot have an emulator (no root, no
# binfmt_misc) goes without one, and says which.
# Usage: install_deps_test.sh <tools/install_deps.sh>
set -euo pipefail
# What the test reads itself it reads in the C locale; a case that runs the
# script in another language says so.
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
source "$here/apt_fixture.sh"
work=$(mktemp -d)
# What the cases leave running (mirrors, lock holders) is in $work/running.
trap 'kill $(cat "$work/running" 2>/dev/null) 2>/dev/null || true; stop_signing; rm -rf "$work"' EXIT
# The scripts run from a copy in the test's folder: a case runs them as
# another user, who may not read the checkout (root's home folder is 0700).
mkdir "$work/tools"
cp "$1" "$(dirname "$1")/backports_source.sh" "$work/tools/"
script=$work/tools/install_deps.sh
stubs=$work/stubs
real_dpkg=$(command -v dpkg)
REAL_APT_GET=$(command -v apt-get)
REAL_DPKG_QUERY=$(command -v dpkg-query)
REAL_APT_CACHE=$(command -v apt-cache)
export REAL_APT_GET REAL_DPKG_QUERY REAL_APT_CACHE

# qemu-user as Debian 12 has it, and as its backports have it.
old_qemu=1:7.2+dfsg-7+deb12u6
new_qemu=1:10.0.2+ds-2~bpo12+1
# As they appear in a pattern (grep -E).
old_qemu_pattern=${old_qemu//+/\\+}
new_qemu_pattern=${new_qemu//+/\\+}
build_packages=(cmake=3.25.1-1 'g++=4:12.2.0-3' make=4.3-4.1 ninja-build=1.11.1-2 wine32=8.0~repack-4)
# GNUstep's GUI library, whose release names its X11 back-end.
gnustep_depends='libgnustep-gui0.29 (= 0.29.0-7), gnustep-gui-runtime'
gnustep_packages=("libgnustep-gui-dev=0.29.0-7|$gnustep_depends" libgnustep-gui0.29=0.29.0-7
                  gnustep-gui-runtime=0.29.0-7 gnustep-back0.29=0.30.0-3)
backports_fields=('NotAutomatic: yes' 'ButAutomaticUpgrades: yes')
# Debian's archive and its backports.
make_repo "$work/debian" bookworm Debian 'Version: 12.5' "qemu-user=$old_qemu" "${build_packages[@]}" \
    "${gnustep_packages[@]}"
make_repo "$work/debian" bookworm-backports "Debian Backports" "${backports_fields[@]}" "qemu-user=$new_qemu"
mirror=file:$work/debian
# Backports that offer no newer qemu-user, and an archive with none at all.
make_repo "$work/old-backports" bookworm Debian 'Version: 12.5' "qemu-user=$old_qemu"
make_repo "$work/old-backports" bookworm-backports "Debian Backports" "${backports_fields[@]}" "qemu-user=$old_qemu"
make_repo "$work/no-qemu" bookworm Debian 'Version: 12.5'
make_repo "$work/no-qemu" bookworm-backports "Debian Backports" "${backports_fields[@]}"
# Releases whose own qemu-user is recent: unstable, Debian 13 at a mirror
# without its backports, and a distribution that is not Debian.
make_repo "$work/sid" sid Debian "qemu-user=1:10.0.2+ds-1"
make_repo "$work/trixie" trixie Debian 'Version: 13.1' "qemu-user=1:10.0.2+ds-2"
make_repo "$work/other" noble Other "qemu-user=1:8.2.2+ds-0ubuntu1"

mkdir -p "$stubs"
stub() { # name; its script on stdin
    { echo '#!/bin/sh'; cat; } >"$stubs/$1"
    chmod +x "$stubs/$1"
}
# Sets the entries of packages in the machine's dpkg status (DPKG_ADMINDIR),
# with the Depends field DEPENDS where that is set.
stub dpkg-status <<'EOF'
# status, version, package[:architecture]...
file=$DPKG_ADMINDIR/status
state=$1 version=$2
shift 2
awk -v state="$state" -v version="$version" -v names="$*" -v depends="${DEPENDS:-}" '
    BEGIN {
        RS = ""; ORS = "\n\n"
        count = split(names, wanted, " ")
        for (i = 1; i <= count; i++) {
            if (split(wanted[i], parts, ":") == 1) parts[2] = "amd64"
            entry[i] = parts[1] " " parts[2]
            replaced[entry[i]] = 1
        }
    }
    {
        lines = split($0, line, "\n"); name = ""; arch = ""
        for (i = 1; i <= lines; i++) {
            if (line[i] ~ /^Package: /) name = substr(line[i], 10)
            if (line[i] ~ /^Architecture: /) arch = substr(line[i], 15)
        }
        if (!((name " " arch) in replaced)) print
    }
    END {
        for (i = 1; i <= count; i++) {
            split(entry[i], parts, " ")
            printf "Package: %s\nStatus: %s\nArchitecture: %s\nMulti-Arch: same\nVersion: %s\n", parts[1], state, parts[2], version
            if (depends != "") printf "Depends: %s\n", depends
            printf "Maintainer: Dunmere <dunmere@localhost>\nDescription: fixture\n\n"
        }
    }' "$file" >"$file.new"
mv "$file.new" "$file"
EOF
# The machine's state is its dpkg status, the files of its private apt, and
# the files in $STATE: lock-held (how many calls find the lock held, or
# "forever") and lock-message (what apt says then, if not apt 2.6's word on
# the lists' lock), install-fails, install-interrupted (a Ctrl-C reached
# dpkg), foreign-archs, binfmt-mountable, and for the Wine loader runs-32-bit
# (natively, once wine32 is installed) and emulator-fails; before-update-<n>
# is run before apt-get's nth update.
stub apt-get <<'EOF'
case " $* " in
*" indextargets "*) exec "$REAL_APT_GET" "$@" ;;
esac
echo "$*" >>"$STATE/apt-get.calls"
held=$(cat "$STATE/lock-held" 2>/dev/null || echo 0)
if [ "$held" != 0 ]; then
    [ "$held" = forever ] || echo $((held - 1)) >"$STATE/lock-held"
    cat "$STATE/lock-message" 2>/dev/null ||
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
    exit 100
fi >&2
case " $* " in
*" update "*)
    n=$(grep -c ' update ' "$STATE/apt-get.calls")
    if [ -e "$STATE/before-update-$n" ]; then bash "$STATE/before-update-$n" || exit 1; fi
    exec "$REAL_APT_GET" "$@"
    ;;
*" install "*)
    if [ -e "$STATE/install-fails" ]; then
        echo "E: Sub-process /usr/bin/dpkg returned an error code (1)" >&2
        exit 100
    fi
    if [ -e "$STATE/install-interrupted" ]; then
        echo "W: Operation was interrupted before it could finish" >&2
        exit 0
    fi
    "$REAL_APT_GET" -s "$@" >"$STATE/simulated" || exit
    sed -n 's/^Inst \([^ ]*\) \(\[[^]]*\] \)\{0,1\}(\([^ ]*\) .*/\1 \3/p' "$STATE/simulated" |
        while read -r package version; do dpkg-status "install ok installed" "$version" "$package"; done
    ;;
esac
EOF
# The real dpkg-query on the machine's dpkg status, where every package it
# does not name is installed (the build's packages, on most machines): the
# stub writes such a package into it, installed, when first asked for.
stub dpkg-query <<'EOF'
# -W, -f=format, packages...
format=$2
shift 2
unlisted=$(awk -v names="$*" 'BEGIN { count = split(names, wanted, " ") } /^Package: / { listed[$2] = 1 }
    END { for (i = 1; i <= count; i++) { name = wanted[i]; sub(/:.*/, "", name); if (!(name in listed)) print wanted[i] } }' \
    "$DPKG_ADMINDIR/status")
[ -z "$unlisted" ] || dpkg-status "install ok installed" 1 $unlisted
exec "$REAL_DPKG_QUERY" -W "$format" "$@"
EOF
stub apt-cache <<'EOF'
echo "$*" >>"$STATE/apt-cache.calls"
exec "$REAL_APT_CACHE" "$@"
EOF
stub dpkg <<EOF
case \$1 in
--print-foreign-architectures) cat "\$STATE/foreign-archs" 2>/dev/null || true ;;
--add-architecture) echo "\$*" >>"\$STATE/apt-get.calls" ;;
*) exec "$real_dpkg" "\$@" ;;
esac
EOF
stub mount <<'EOF'
echo "$*" >>"$STATE/mount.calls"
[ -e "$STATE/binfmt-mountable" ] || { echo "mount: permission denied" >&2; exit 32; }
eval "touch \"\${$#}/register\""
EOF
stub qemu-i386 <<<'exit 1'
# The made-up machines' user is root, so the real sudo is never called; the
# cases that are not root put these in place of id and sudo.
stub id <<<'[ "$1" = -u ] && echo 0'
stub not-root-id <<<'[ "$1" = -u ] && echo 1000'
stub accepting-sudo <<<'[ "$1" = -n ] && shift; exec "$@"'
stub refusing-sudo <<<'echo "sudo: a password is required" >&2; exit 1'
# Wants the password at every call, as with timestamp_timeout=0, which it
# takes as typed when asked for on a terminal, unless the machine has
# password-refused.
stub password-sudo <<'EOF'
echo "$*" >>"$STATE/sudo.calls"
case $1 in
-n) echo "sudo: a password is required" >&2; exit 1 ;;
-v) [ -t 0 ] && [ ! -e "$STATE/password-refused" ] ;;
*)
    if [ ! -t 0 ] || [ -e "$STATE/password-refused" ]; then
        echo "sudo: 3 incorrect password attempts" >&2
        exit 1
    fi
    exec "$@"
    ;;
esac
EOF
# Acts as root in a user namespace of its own, where the user is root: with
# root's rights over the user's own files (those it could not read are read).
stub namespace-sudo <<<'[ "$1" = -n ] && shift; exec unshare -r "$@"'

# PATH as the machine has it, less sudo: a user who is not root and has no
# sudo.
path_without_sudo() {
    command -v sudo >/dev/null || { echo "$PATH"; return; }
    local dir=$work/no-sudo entries entry f
    mkdir -p "$dir"
    IFS=: read -ra entries <<<"$PATH"
    for entry in "${entries[@]}"; do
        for f in "$entry"/*; do
            [ "${f##*/}" = sudo ] || [ -e "$dir/${f##*/}" ] || ln -s "$f" "$dir/${f##*/}"
        done
    done
    echo "$dir"
}

# A fresh machine for one case: a bookworm one whose packages are all
# installed, qemu-user from backports and wine32 among them, whose apt
# has the local Debian repository as the release's source, and which runs
# 32-bit code once qemu-i386 is registered as install_deps registers it. The
# case's setup changes it.
case_name=""
root=""
sources=""
new_machine() { # case
    case_name=$1
    root=$work/$1
    export STATE=$root/state DPKG_ADMINDIR=$root/var/lib/dpkg
    mkdir -p "$STATE" "$root/proc/sys/fs/binfmt_misc" "$root/usr/lib/wine" "$root/tmp"
    use_private_apt "$root"
    sources=$root/etc/apt/sources.list.d
    echo VERSION_CODENAME=bookworm >"$root/etc/os-release"
    cat >"$sources/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    echo i386 >"$STATE/foreign-archs"
    installed qemu-user "$new_qemu"
    installed wine32:i386 8.0~repack-4
    touch "$root/proc/sys/fs/binfmt_misc/register"
    cat >"$root/usr/lib/wine/wine" <<EOF
#!/bin/sh
"\$REAL_DPKG_QUERY" -W -f='\${Status}' wine32:i386 2>/dev/null | grep -q ' ok installed\$' || exit 127
if [ ! -e "$STATE/runs-32-bit" ]; then
    [ -e "$STATE/emulator-fails" ] && exit 1
    grep -qx ':qemu-i386:M::.*:$stubs/qemu-i386:F' "$root/proc/sys/fs/binfmt_misc/register" 2>/dev/null || exit 1
fi
echo "wine-8.0 (Debian 8.0~repack-4)"
EOF
    chmod +x "$root/usr/lib/wine/wine"
}
installed() { # package, version[, dpkg status]
    "$stubs/dpkg-status" "${3:-install ok installed}" "$2" "$1"
}
status=0
out=""
err=""
run_as=()
run_path=""
run() { # install_deps arguments...
    status=0
    DUNMERE_SYSTEM_ROOT=$root PATH=${run_path:-$stubs:$PATH} TMPDIR=$root/tmp "${run_as[@]}" "$script" "$@" \
        </dev/null >"$root/out" 2>"$root/err" || status=$?
    out=$(cat "$root/out")
    err=$(cat "$root/err")
}
calls() { cat "$STATE/$1.calls" 2>/dev/null || true; }
before_update() { # n; run before apt-get's nth update, a bash script on stdin
    cat >"$STATE/before-update-$1"
}
backports_files() { (cd "$sources" && echo dunmere-*); }
apt_calls() { calls apt-get | sed 's/^-o DPkg::Lock::Timeout=[0-9]* //'; }
installed_qemu() { dpkg-query -W -f='${Status} ${Version}' qemu-user; }
expect_status() { # status
    check_equal "$case_name" "status (stderr: $err)" "$status" "$1"
}
# Every apt-get call waits for dpkg's locks.
check_lock_timeouts() {
    local call
    while read -r call; do
        [[ $call == --add-architecture* ]] && continue
        check_contains "$case_name" "apt-get call" "$call" '^-o DPkg::Lock::Timeout=[1-9][0-9]* '
    done < <(calls apt-get)
}
# Nothing the run made is left in its temporary folder.
check_no_leftovers() {
    check_equal "$case_name" "temporary files" "$(ls -A "$root/tmp")" ""
}

# A run that has everything asks dpkg only: no apt, no sudo.
new_machine nothing-missing
touch "$STATE/runs-32-bit"
installed libgnustep-gui-dev 0.29.0-7
run test
expect_status 0
check_equal "$case_name" "apt-get calls" "$(calls apt-get)" ""
check_equal "$case_name" "apt-cache calls" "$(calls apt-cache)" ""
run why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" ""

# What dpkg says is "ok installed" is installed, also when held: a package
# removed but for its configuration, or one whose unpacking or installing
# stopped half-way, is installed again; so is qemu-user.
new_machine dpkg-states
touch "$STATE/runs-32-bit"
installed cmake 3.25.1-1 "deinstall ok config-files"
installed g++ 4:12.2.0-3 "install ok half-installed"
installed ninja-build 1.11.1-2 "install ok unpacked"
installed make 4.3-4.1 "hold ok installed"
run build
expect_status 0
check_equal "$case_name" "apt-get calls" "$(apt_calls | sed 's/ --no-install-recommends .*//')" "update -qq --error-on=any
install -y -qq"
check_equal "$case_name" "packages installed" \
    "$(apt_calls | sed -n 's/^install .* --no-install-recommends //p' | tr ' ' '\n' | sort | paste -sd ' ')" \
    "cmake g++ ninja-build"
check_equal "$case_name" "installed" "$(dpkg-query -W -f='${Status}\n' cmake g++ ninja-build | sort -u)" "install ok installed"
rm "$STATE/runs-32-bit"
installed qemu-user "$new_qemu" "install ok half-installed"
run test
expect_status 0
check_equal "$case_name" qemu-user "$(installed_qemu)" "install ok installed $new_qemu"

# GNUstep's back-end is the one for the GUI library dpkg's record of
# libgnustep-gui-dev names: apt is not asked.
new_machine gnustep-back-from-dpkg
touch "$STATE/runs-32-bit"
DEPENDS=$gnustep_depends installed libgnustep-gui-dev 0.29.0-7
installed libgnustep-gui0.29 0.29.0-7
installed gnustep-back0.29 0.30.0-3 "deinstall ok config-files"
run test
expect_status 0
check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any
install -y -qq --no-install-recommends gnustep-back0.29"
check_equal "$case_name" "apt-cache calls" "$(calls apt-cache)" ""

# wine32 comes from i386, which dpkg and then apt are told of; once it is
# installed, the kernel runs it: no emulator is registered.
new_machine lock-released
sed -i 's/^APT::Architectures .*/APT::Architectures { "amd64"; "i386"; };/' "$root/apt.conf"
installed cmake 3.25.1-1 "deinstall ok config-files"
installed wine32:i386 8.0~repack-4 "deinstall ok config-files"
touch "$STATE/runs-32-bit"
: >"$STATE/foreign-archs"
echo 2 >"$STATE/lock-held"
run test
expect_status 0
check_contains "$case_name" output "$out" "waiting for the package lock: Could not get lock /var/lib/apt/lists/lock"
check_equal "$case_name" "apt-get calls" "$(apt_calls)" \
    "--add-architecture i386
update -qq --error-on=any
update -qq --error-on=any
update -qq --error-on=any
install -y -qq --no-install-recommends cmake wine32:i386"
check_equal "$case_name" wine32 "$(dpkg-query -W -f='${Status}' wine32:i386)" "install ok installed"
check_lacks "$case_name" output "$out" "registering"
check_equal "$case_name" "registered" "$(cat "$root/proc/sys/fs/binfmt_misc/register")" ""
check_lock_timeouts
check_no_leftovers

# apt 2.6 names the lock it could not get, apt 3.0 says so for dpkg's
# frontend lock in other words.
while IFS='|' read -r name message; do
    new_machine "$name"
    installed cmake 3.25.1-1 "deinstall ok config-files"
    echo forever >"$STATE/lock-held"
    echo "$message" >"$STATE/lock-message"
    DUNMERE_PACKAGE_LOCK_TIMEOUT=1 run build
    expect_status 75
    check_contains "$case_name" stderr "$err" "^$(sed 's/[][\\.*^$?+(){}|]/\\&/g' <<<"$message")$"
    check_contains "$case_name" stderr "$err" "the package lock was still held after 1 s"
done <<EOF
lock-held|E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)
frontend-lock-held|E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?
EOF

new_machine install-fails
installed cmake 3.25.1-1 "deinstall ok config-files"
touch "$STATE/install-fails"
run build
expect_status 1
check_contains "$case_name" stderr "$err" "install_deps: apt-get install .* failed"

# The kernel runs no 32-bit code and apt's qemu-user is too old: a recent one
# comes from backports, on the machine's own source, for amd64, in place of
# the file an earlier run wrote (which apt could not update from any more);
# binfmt_misc is mounted, then qemu-i386 registered.
new_machine emulator
installed qemu-user "$old_qemu"
rm "$root/proc/sys/fs/binfmt_misc/register"
touch "$STATE/binfmt-mountable"
echo "deb file:$work/gone bookworm-backports main" >"$sources/dunmere-backports.list"
run test
expect_status 0
check_lock_timeouts
check_equal "$case_name" "apt-get calls" "$(apt_calls)" \
    "update -qq --error-on=any
update -qq --error-on=any
install -y -qq --no-install-recommends -t bookworm-backports qemu-user=$new_qemu"
check_contains "$case_name" output "$out" \
    "^apt offers qemu-user $old_qemu_pattern, older than 8\.1: taking it from bookworm-backports$"
check_equal "$case_name" qemu-user "$(installed_qemu)" "install ok installed $new_qemu"
check_equal "$case_name" "backports files" "$(backports_files)" dunmere-backports.sources
check_equal "$case_name" "backports source" "$(cat "$sources/dunmere-backports.sources")" \
    "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main
Architectures: amd64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
check_equal "$case_name" mount "$(calls mount)" "-t binfmt_misc binfmt_misc $root/proc/sys/fs/binfmt_misc"
check_no_leftovers
run why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" ""

# In the user's language (a generated locale in which apt has words of its
# own; LANGUAGE set as well), the script reads apt all the same: GNUstep's
# back-end, and qemu-user from the backports it adds.
new_machine foreign-language
installed qemu-user "$old_qemu"
installed libgnustep-gui-dev 0.29.0-7 "deinstall ok config-files"
installed gnustep-back0.29 0.30.0-3 "deinstall ok config-files"
apt-get update -qq 2>"$root/err" || fail "$case_name" "apt-get update: $(cat "$root/err")"
in_locale() { # locale, command...
    env -u LC_ALL LANG="$1" LANGUAGE="${1%%_*}" "${@:2}"
}
foreign_locale=""
while read -r locale_name; do
    if ! in_locale "$locale_name" apt-cache depends libgnustep-gui-dev 2>/dev/null | grep -q '^ *Depends:'; then
        foreign_locale=$locale_name
        break
    fi
done < <({ locale -a | grep -E '^(fr_FR|de_DE)\.'; locale -a | grep -vE '^(C|POSIX)([.@]|$)'; } 2>/dev/null)
if [ -z "$foreign_locale" ]; then
    echo "SKIPPED [$case_name] no locale is generated in which apt speaks another language (locale -a; apt's translations)"
else
    run_as=(in_locale "$foreign_locale")
    run test
    run_as=()
    expect_status 0
    check_equal "$case_name" "apt-get calls in $foreign_locale" "$(apt_calls)" "update -qq --error-on=any
install -y -qq --no-install-recommends libgnustep-gui-dev gnustep-back0.29
update -qq --error-on=any
update -qq --error-on=any
install -y -qq --no-install-recommends -t bookworm-backports qemu-user=$new_qemu"
    check_equal "$case_name" qemu-user "$(installed_qemu)" "install ok installed $new_qemu"
    check_equal "$case_name" "backports files" "$(backports_files)" dunmere-backports.sources
fi

# Where apt has Debian's backports for amd64 already, nothing is added.
new_machine emulator-backports-there
installed qemu-user "$old_qemu"
sed -i 's/^Suites: .*/& bookworm-backports/' "$sources/debian.sources"
run test
expect_status 0
check_equal "$case_name" "apt-get calls" "$(apt_calls)" \
    "update -qq --error-on=any
install -y -qq --no-install-recommends -t bookworm-backports qemu-user=$new_qemu"
check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"

# Entries for the backports that offer no qemu-user for amd64, or name their
# own key, make apt take the added source as it is made: from them, for
# amd64.
while IFS='|' read -r name entry expected; do
    new_machine "$name"
    installed qemu-user "$old_qemu"
    echo "$entry" >"$sources/backports.list"
    run test
    expect_status 0
    check_equal "$case_name" qemu-user "$(installed_qemu)" "install ok installed $new_qemu"
    check_equal "$case_name" "backports source" "$(cat "$sources/dunmere-backports.list")" "$expected"
done <<EOF
backports-for-arm64|deb [arch=arm64] $mirror bookworm-backports main|deb [arch=amd64] $mirror/ bookworm-backports main
backports-own-key|deb [signed-by=/etc/apt/keyrings/backports.gpg] $mirror bookworm-backports contrib|deb [arch=amd64 signed-by=/etc/apt/keyrings/backports.gpg] $mirror/ bookworm-backports main
backports-trusted|deb [trusted=yes] $mirror bookworm-backports contrib|deb [arch=amd64 trusted=yes] $mirror/ bookworm-backports main
EOF

# The release's own qemu-user is recent enough (unstable, Debian 13 at a
# mirror without its backports, a distribution that is not Debian), or the
# machine's preferences take it from backports: apt's candidate is installed,
# and nothing added.
while read -r name codename uri suite version; do
    new_machine "$name"
    installed qemu-user "$old_qemu"
    echo "VERSION_CODENAME=$codename" >"$root/etc/os-release"
    echo "deb $uri $suite main" >"$root/etc/apt/sources.list"
    if [ "$name" = backports-preferred ]; then
        printf 'Package: qemu-user\nPin: release n=bookworm-backports\nPin-Priority: 600\n' >"$root/etc/apt/preferences.d/qemu"
    else
        rm "$sources/debian.sources"
    fi
    run test
    expect_status 0
    check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any
install -y -qq --no-install-recommends qemu-user=$version"
    check_equal "$case_name" qemu-user "$(installed_qemu)" "install ok installed $version"
    check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
done <<EOF
unstable sid file:$work/sid sid 1:10.0.2+ds-1
trixie-without-backports trixie file:$work/trixie trixie 1:10.0.2+ds-2
not-debian noble file:$work/other noble 1:8.2.2+ds-0ubuntu1
backports-preferred bookworm $mirror bookworm-backports $new_qemu
EOF

# apt offers no qemu-user 8.1 or later, even with the backports it had or the
# run added, or the machine's preferences forbid the backports' one (for
# qemu-user, or for every package, a pin apt's -t would outrank): the run
# says why, leaves apt as it was, and installs nothing.
while IFS='|' read -r name repo backports_entry pinned expected; do
    new_machine "$name"
    installed qemu-user "$old_qemu"
    sed -i "s#^URIs: .*#URIs: file:$work/$repo#" "$sources/debian.sources"
    [ -z "$backports_entry" ] || echo "$backports_entry" >"$sources/backports.list"
    [ -z "$pinned" ] ||
        printf 'Package: %s\nPin: release n=bookworm-backports\nPin-Priority: -1\n' "$pinned" >"$root/etc/apt/preferences.d/qemu"
    run test
    expect_status 1
    check_contains "$case_name" stderr "$err" "$expected"
    check_lacks "$case_name" "apt-get calls" "$(apt_calls)" install
    check_equal "$case_name" qemu-user "$(installed_qemu)" "install ok installed $old_qemu"
    check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
    if [ -n "$backports_entry" ]; then
        check_lacks "$case_name" stderr "$err" "took .* away"
    else
        check_contains "$case_name" stderr "$err" "took .*/dunmere-backports.sources away again, leaving apt as it was"
    fi
    check_no_leftovers
done <<EOF
backports-too-old|old-backports|||apt offers no qemu-user 8.1 or later, also with bookworm-backports \(candidate: $old_qemu_pattern\)
no-qemu-user|no-qemu|||apt offers no qemu-user 8.1 or later, also with bookworm-backports \(candidate: none\)
backports-pinned-away|debian||qemu-user|apt has qemu-user $new_qemu_pattern \(from $mirror bookworm-backports/main amd64 Packages\), but its preferences make $old_qemu_pattern the candidate
backports-there-pinned-away|debian|deb $mirror bookworm-backports main|qemu-user|apt has qemu-user $new_qemu_pattern \(from $mirror bookworm-backports/main amd64 Packages\), but its preferences make $old_qemu_pattern the candidate
backports-forbidden|debian||*|apt has qemu-user $new_qemu_pattern \(from $mirror bookworm-backports/main amd64 Packages\), but its preferences make $old_qemu_pattern the candidate
backports-there-forbidden|debian|deb $mirror bookworm-backports main|*|apt has qemu-user $new_qemu_pattern \(from $mirror bookworm-backports/main amd64 Packages\), but its preferences make $old_qemu_pattern the candidate
EOF

# The first of the release's mirrors has no backports (an apt that checks
# signatures, as a machine's does, says it has no Release file): the next one
# is tried.
make_signing_key "$work"
make_repo "$work/signed" bookworm Debian 'Version: 12.5' "qemu-user=$old_qemu"
make_repo "$work/signed" bookworm-backports "Debian Backports" "${backports_fields[@]}" "qemu-user=$new_qemu"
make_repo "$work/no-backports" bookworm Debian 'Version: 12.5' "qemu-user=$old_qemu"
for repo in signed/bookworm signed/bookworm-backports no-backports/bookworm; do sign_repo "$work/${repo%/*}" "${repo#*/}"; done
stop_signing
new_machine mirror-without-backports
verify_signatures "$root"
installed qemu-user "$old_qemu"
rm "$sources/debian.sources"
printf 'deb file:%s bookworm main\n' "$work/no-backports" "$work/signed" >"$root/etc/apt/sources.list"
run test
expect_status 0
check_contains "$case_name" stderr "$err" "E: The repository 'file:$work/no-backports bookworm-backports Release' does not have a Release file"
check_contains "$case_name" output "$out" "that mirror has no bookworm-backports: trying the next"
check_equal "$case_name" "backports source" "$(cat "$sources/dunmere-backports.list")" \
    "deb [arch=amd64] file:$work/signed/ bookworm-backports main"
check_equal "$case_name" qemu-user "$(installed_qemu)" "install ok installed $new_qemu"

# Failures on a machine that could have the emulator fail the run, and take
# the source the run added away again.
new_machine emulator-install-fails
installed qemu-user "$old_qemu"
touch "$STATE/install-fails"
run test
expect_status 1
check_contains "$case_name" stderr "$err" "E: Sub-process /usr/bin/dpkg returned an error code"
check_contains "$case_name" stderr "$err" "took .*/dunmere-backports.sources away again, leaving apt as it was"
check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
check_lacks "$case_name" output "$out" "skip"
check_no_leftovers

# A Ctrl-C while dpkg installs qemu-user reaches dpkg alone, and apt-get
# ends well, saying so: the run ends as interrupted, and takes the source it
# added away again.
new_machine interrupted-in-dpkg
installed qemu-user "$old_qemu"
touch "$STATE/install-interrupted"
run test
expect_status 130
check_contains "$case_name" stderr "$err" "^W: Operation was interrupted before it could finish$"
check_contains "$case_name" stderr "$err" "^install_deps: interrupted$"
check_contains "$case_name" stderr "$err" "took .*/dunmere-backports.sources away again, leaving apt as it was"
check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
check_equal "$case_name" "registered" "$(cat "$root/proc/sys/fs/binfmt_misc/register")" ""
check_no_leftovers

# The update with the added source fails (its backports are expired): the
# source is taken away again, and apt updates as before.
new_machine backports-update-fails
installed qemu-user "$old_qemu"
make_repo "$root/expired" bookworm Debian 'Version: 12.5' "qemu-user=$old_qemu"
make_repo "$root/expired" bookworm-backports "Debian Backports" 'Valid-Until: Thu, 01 Jan 2015 00:00:00 UTC'
sed -i "s#^URIs: .*#URIs: file:$root/expired#" "$sources/debian.sources"
run test
expect_status 1
check_contains "$case_name" stderr "$err" "E: Release file for file:$root/expired/dists/bookworm-backports/Release is expired"
check_contains "$case_name" stderr "$err" "apt-get update .* failed"
check_contains "$case_name" stderr "$err" "took .*/dunmere-backports.sources away again, leaving apt as it was"
check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any
update -qq --error-on=any"
check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
apt-get update -qq 2>"$root/err" || fail "$case_name" "apt-get update after the run: $(cat "$root/err")"

# Another apt holds the lists' lock (apt's own lock file, taken as apt takes
# it) from before the update with the added source, until past the deadline
# or until the run is hung up: the run says so, with its status, and leaves
# apt as it was.
lock_from_second_update() { # lock file
    sed -i '/^Debug::NoLocking/d' "$root/apt.conf"
    before_update 2 <<EOF
mkfifo "$STATE/lock-taken"
perl "$here/apt_lock.pl" hold "$1" >"$STATE/lock-taken" 2>>"$STATE/lock-holder.err" &
echo \$! >>"$work/running"
echo \$! >"$STATE/lock-holder"
read -r _ <"$STATE/lock-taken"
EOF
}
release_lock() { # lock file
    [ ! -e "$STATE/lock-holder" ] || kill "$(cat "$STATE/lock-holder")"
    perl "$here/apt_lock.pl" wait "$1"
}
new_machine lock-held-after-adding
installed qemu-user "$old_qemu"
lock=$root/var/lib/apt/lists/lock
lock_from_second_update "$lock"
DUNMERE_PACKAGE_LOCK_TIMEOUT=1 run test
release_lock "$lock"
expect_status 75
check_contains "$case_name" stderr "$err" "E: Could not get lock $lock"
check_contains "$case_name" stderr "$err" "the package lock was still held after 1 s \(apt-get update "
check_contains "$case_name" stderr "$err" "took .*/dunmere-backports.sources away again, leaving apt as it was"
check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
check_lacks "$case_name" "apt-get calls" "$(apt_calls)" install
check_no_leftovers
apt-get update -qq 2>"$root/err" || fail "$case_name" "apt-get update after the run: $(cat "$root/err")"

new_machine hung-up-waiting-for-the-lock
installed qemu-user "$old_qemu"
lock=$root/var/lib/apt/lists/lock
lock_from_second_update "$lock"
DUNMERE_SYSTEM_ROOT=$root PATH=$stubs:$PATH TMPDIR=$root/tmp "$script" test </dev/null >"$root/out" 2>"$root/err" &
pid=$!
until grep -q "waiting for the package lock" "$root/out"; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -HUP "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
err=$(cat "$root/err")
release_lock "$lock"
expect_status 129
check_contains "$case_name" stderr "$err" "install_deps: hung up"
check_contains "$case_name" stderr "$err" "took .*/dunmere-backports.sources away again, leaving apt as it was"
check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
check_no_leftovers

# The machine's mirror (served over http) cannot be reached, from the start
# or from the update with the added source: apt-get update warns and ends
# well unless asked to fail. The run fails naming the mirror, with its
# status, and leaves apt as it was.
for down_at in 1 2; do
    new_machine "mirror-down-at-update-$down_at"
    installed qemu-user "$old_qemu"
    mkfifo "$STATE/mirror-port"
    perl "$here/http_mirror.pl" "$work/debian" >"$STATE/mirror-port" &
    mirror_pid=$!
    echo "$mirror_pid" >>"$work/running"
    read -r port <"$STATE/mirror-port"
    sed -i "s#^URIs: .*#URIs: http://127.0.0.1:$port/#" "$sources/debian.sources"
    before_update "$down_at" <<EOF
exec 3<>/dev/tcp/127.0.0.1/$port
printf 'GET /stop HTTP/1.0\r\n\r\n' >&3
cat <&3 >/dev/null
EOF
    run test
    expect_status 69
    check_contains "$case_name" stderr "$err" \
        "apt-get update .* could not fetch from http://127.0.0.1:$port/ \(Could not connect to 127.0.0.1:$port"
    check_lacks "$case_name" stderr "$err" "no Debian source|offers no|failed$"
    check_equal "$case_name" "apt-get calls" "$(apt_calls | sed 's/ .*//' | uniq -c | sed 's/^ *//')" "$down_at update"
    check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
    kill "$mirror_pid" 2>/dev/null || true
    wait "$mirror_pid" || true
done

new_machine no-release-source
installed qemu-user "$old_qemu"
rm "$sources/debian.sources"
run test
expect_status 1
check_contains "$case_name" stderr "$err" "apt has no Debian source for bookworm"
check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any"

new_machine registration-fails
rm "$root/proc/sys/fs/binfmt_misc/register"
mkdir "$root/proc/sys/fs/binfmt_misc/register"
run test
expect_status 1
check_contains "$case_name" stderr "$err" "cannot register qemu-i386 with binfmt_misc"

new_machine emulator-fails
touch "$STATE/emulator-fails"
run test
expect_status 1
check_contains "$case_name" stderr "$err" "qemu-i386 is registered with binfmt_misc, yet wine32 .* does not start"

# A loader that exits 0 printing nothing, as an empty one does (the shell runs
# it as an empty script), does not start: with the emulator registered the
# run fails, and where none can be registered, why-no-32-bit says why.
new_machine empty-loader
: >"$root/usr/lib/wine/wine"
run test
expect_status 1
check_contains "$case_name" stderr "$err" "qemu-i386 is registered with binfmt_misc, yet wine32 .* does not start"
rm "$root/proc/sys/fs/binfmt_misc/register"
run why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" "no binfmt_misc"

# Only these two go without the emulator, and say why.
new_machine no-binfmt-misc
installed qemu-user "$old_qemu"
rm "$root/proc/sys/fs/binfmt_misc/register"
run test
expect_status 0
check_contains "$case_name" output "$out" "no emulator can be registered here \(no binfmt_misc\)"
check_equal "$case_name" "apt-get calls" "$(calls apt-get)" ""
check_equal "$case_name" "mount tried" "$(calls mount | wc -l)" 1
run why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" "no binfmt_misc"

# Not root, and without sudo or with a sudo that refuses (it wants a
# password, and has no terminal to ask on).
for why_not in "no sudo" "sudo refused"; do
    new_machine "not-root-${why_not// /-}"
    mkdir "$root/bin"
    cp "$stubs/not-root-id" "$root/bin/id"
    if [ "$why_not" = "no sudo" ]; then
        run_path=$root/bin:$stubs:$(path_without_sudo)
    else
        cp "$stubs/refusing-sudo" "$root/bin/sudo"
        run_path=$root/bin:$stubs:$PATH
    fi
    run test
    expect_status 0
    check_contains "$case_name" output "$out" "no emulator can be registered here \(not root, and $why_not\)"
    check_equal "$case_name" "mount tried" "$(calls mount)" ""
    run why-no-32-bit
    check_equal "$case_name" why-no-32-bit "$out" "not root, and $why_not"
    installed cmake 3.25.1-1 "deinstall ok config-files"
    run build
    expect_status 1
    check_contains "$case_name" stderr "$err" "not root, and $why_not: cannot install them"
    check_no_leftovers
    run_path=""
done

# Not root, with a sudo that lets it act as root: the emulator is registered.
new_machine sudo
mkdir "$root/bin"
cp "$stubs/not-root-id" "$root/bin/id"
cp "$stubs/accepting-sudo" "$root/bin/sudo"
run_path=$root/bin:$stubs:$PATH
run why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" ""
run test
expect_status 0
check_lacks "$case_name" output "$out" "no emulator"
check_no_leftovers
run_path=""

# Not root, with a sudo that acts as root, and Debian's backports in a file
# only root can read (mode 000: the user's own, read by root's rights in the
# namespace): apt's entries are read as apt updates them, so the backports
# are there, and nothing is added.
# Its sudo acts through a user namespace, which the kernel refuses a process
# in a plain chroot (as package builders run the tests): skipped there,
# saying why.
if ! unshare -r true 2>/dev/null; then
    echo "SKIPPED [backports-only-root-reads] this system refuses user namespaces (unshare -r), as a plain chroot does"
else
    new_machine backports-only-root-reads
    mkdir "$root/bin"
    cp "$stubs/not-root-id" "$root/bin/id"
    cp "$stubs/namespace-sudo" "$root/bin/sudo"
    installed qemu-user "$old_qemu"
    echo "deb $mirror bookworm-backports main" >"$sources/backports.list"
    chmod 000 "$sources/backports.list"
    run_path=$root/bin:$stubs:$PATH
    # Run as a user who is not root; root, as which the test may run, reads
    # every file.
    if [ "$(command id -u)" -eq 0 ]; then
        chown -R 65534:65534 "$root"
        chmod 755 "$work"
        run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    run test
    run_as=()
    run_path=""
    expect_status 0
    check_lacks "$case_name" stderr "$err" "Unable to read"
    check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
    check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any
install -y -qq --no-install-recommends -t bookworm-backports qemu-user=$new_qemu"
fi

# Not root, with a sudo that wants the password at every call: it is asked
# for once a run, on a terminal, whatever the run does as root, and never to
# tell why there is no 32-bit.
new_machine sudo-password
mkdir "$root/bin"
cp "$stubs/not-root-id" "$root/bin/id"
cp "$stubs/password-sudo" "$root/bin/sudo"
on_terminal() { # install_deps arguments...: run with a terminal as stdin
    rm -f "$STATE/sudo.calls"
    status=0
    DUNMERE_SYSTEM_ROOT=$root PATH=$root/bin:$stubs:$PATH TMPDIR=$root/tmp \
        script -qec "$(printf '%q ' "$script" "$@")" /dev/null >"$root/out" || status=$?
    out=$(tr -d '\r' <"$root/out")
}
asked() { calls sudo | grep -vc '^-n ' || true; }
installed cmake 3.25.1-1 "deinstall ok config-files"
installed qemu-user "$old_qemu"
# Without a terminal to ask on, sudo is told not to ask (-n): it refuses at
# once.
run_path=$root/bin:$stubs:$PATH
run test
run_path=""
check_equal "$case_name" "status (stderr: $err)" "$status" 1
check_contains "$case_name" stderr "$err" "not root, and sudo refused: cannot install them"
check_equal "$case_name" "passwords asked for without a terminal" "$(asked)" 0
on_terminal test
check_equal "$case_name" "status (output: $out)" "$status" 0
check_equal "$case_name" "passwords asked for" "$(asked)" 1
check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any
install -y -qq --no-install-recommends cmake
update -qq --error-on=any
update -qq --error-on=any
install -y -qq --no-install-recommends -t bookworm-backports qemu-user=$new_qemu"
check_equal "$case_name" qemu-user "$(installed_qemu)" "install ok installed $new_qemu"
check_no_leftovers
on_terminal why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" ""
rm "$root/proc/sys/fs/binfmt_misc/register"
: >"$root/proc/sys/fs/binfmt_misc/register"
on_terminal why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" "not root, and sudo refused"
check_equal "$case_name" "sudo calls" "$(calls sudo)" "-n true"

# The password typed is refused: asked for once a run, which then goes
# without what needs root, saying why; not asked for at all by a run that
# needs nothing, as build.sh's after test.sh's.
touch "$STATE/password-refused"
on_terminal test
check_equal "$case_name" "status (output: $out)" "$status" 0
check_contains "$case_name" output "$out" "no emulator can be registered here \(not root, and sudo refused\)"
check_equal "$case_name" "passwords asked for" "$(asked)" 1
installed cmake 3.25.1-1 "deinstall ok config-files"
on_terminal build
check_equal "$case_name" "status (output: $out)" "$status" 1
check_contains "$case_name" output "$out" "install_deps: not root, and sudo refused: cannot install them"
check_lacks "$case_name" output "$out" "unbound"
check_equal "$case_name" "passwords asked for" "$(asked)" 1
installed cmake 3.25.1-1
on_terminal build
check_equal "$case_name" "sudo calls" "$(calls sudo)" ""
check_no_leftovers

finish
