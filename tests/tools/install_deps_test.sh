#!/usr/bin/env bash
# tools/install_deps.sh on made-up machines: apt-get's installs, dpkg,
# dpkg-query, mount, id and sudo are stubs that record their calls; apt-get's
# updates and index targets are the real apt-get's, on a private apt
# (tests/tools/apt_fixture.sh) with a local Debian repository (read from its
# folder, or over http from a mirror on 127.0.0.1 that a case stops), whose
# lock a case takes as apt does; the script's etc/os-release, binfmt_misc and
# Wine loader lie under a folder of the test (DUNMERE_SYSTEM_ROOT). Every
# apt-get waits for the package lock; a failed step fails the run with its
# cause and leaves apt as it was; only a machine that cannot have an emulator
# (no root, no binfmt_misc) goes without one, and says which.
# Usage: install_deps_test.sh <tools/install_deps.sh>
set -euo pipefail
script=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
source "$here/apt_fixture.sh"
work=$(mktemp -d)
# What the cases leave running (mirrors, lock holders) is in $work/running.
trap 'kill $(cat "$work/running" 2>/dev/null) 2>/dev/null || true; rm -rf "$work"' EXIT
stubs=$work/stubs
real_dpkg=$(command -v dpkg)
REAL_APT_GET=$(command -v apt-get)
export REAL_APT_GET
make_repo "$work/debian" bookworm Debian
make_repo "$work/debian" bookworm-updates Debian
make_repo "$work/debian" bookworm-backports "Debian Backports"
mirror=file:$work/debian

mkdir -p "$stubs"
stub() { # name; its script on stdin
    { echo '#!/bin/sh'; cat; } >"$stubs/$1"
    chmod +x "$stubs/$1"
}
# The machine's state is the files in $STATE: missing (packages not
# installed), lock-held (how many calls find the lock held, or "forever"),
# install-fails, qemu-user-version (installed) and backports-qemu-user-version
# (what installing it gives, if anything), foreign-archs, binfmt-mountable,
# and for the Wine loader runs-32-bit (natively) and emulator-fails;
# before-update-<n> is run before apt-get's nth update.
stub apt-get <<'EOF'
case " $* " in
*" indextargets "*) exec "$REAL_APT_GET" "$@" ;;
esac
echo "$*" >>"$STATE/apt-get.calls"
held=$(cat "$STATE/lock-held" 2>/dev/null || echo 0)
if [ "$held" != 0 ]; then
    [ "$held" = forever ] || echo $((held - 1)) >"$STATE/lock-held"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
case " $* " in
*" update "*)
    n=$(grep -c ' update ' "$STATE/apt-get.calls")
    if [ -e "$STATE/before-update-$n" ]; then bash "$STATE/before-update-$n" || exit 1; fi
    exec "$REAL_APT_GET" "$@"
    ;;
*" install "*)
    if [ -e "$STATE/install-fails" ]; then
        eval "echo \"E: Unable to locate package \${$#}\"" >&2
        exit 100
    fi
    case " $* " in *" qemu-user "*)
        if [ -e "$STATE/backports-qemu-user-version" ]; then
            cp "$STATE/backports-qemu-user-version" "$STATE/qemu-user-version"
        fi
        ;;
    esac
    ;;
esac
EOF
stub dpkg-query <<'EOF'
eval "package=\${$#}"
case $2 in
*Status*) grep -qx -- "$package" "$STATE/missing" 2>/dev/null || printf 'install ok installed' ;;
*Version*) cat "$STATE/$package-version" 2>/dev/null || exit 1 ;;
esac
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
# Wants a password, which it takes as typed when asked for on a terminal,
# unless the machine has password-refused.
stub password-sudo <<'EOF'
echo "$*" >>"$STATE/sudo.calls"
case $1 in
-n) exit 1 ;;
-v) [ -t 0 ] && [ ! -e "$STATE/password-refused" ] ;;
*) exec "$@" ;;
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
# installed, whose apt has the local Debian repository (and its backports)
# as the release's source, and which runs 32-bit code once qemu-i386 is
# registered as install_deps registers it. The case's setup changes it.
case_name=""
root=""
new_machine() { # case
    case_name=$1
    root=$work/$1
    export STATE=$root/state
    mkdir -p "$STATE" "$root/proc/sys/fs/binfmt_misc" "$root/usr/lib/wine"
    use_private_apt "$root"
    echo VERSION_CODENAME=bookworm >"$root/etc/os-release"
    cat >"$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    echo i386 >"$STATE/foreign-archs"
    echo 1:10.0.2 >"$STATE/qemu-user-version"
    echo 1:10.0.2~bpo12+1 >"$STATE/backports-qemu-user-version"
    touch "$root/proc/sys/fs/binfmt_misc/register"
    cat >"$root/usr/lib/wine/wine" <<EOF
#!/bin/sh
[ -e "$STATE/runs-32-bit" ] && exit 0
[ -e "$STATE/emulator-fails" ] && exit 1
grep -qx ':qemu-i386:M::.*:$stubs/qemu-i386:F' "$root/proc/sys/fs/binfmt_misc/register" 2>/dev/null
EOF
    chmod +x "$root/usr/lib/wine/wine"
}
status=0
out=""
err=""
run_as=()
run() { # install_deps arguments...
    status=0
    DUNMERE_SYSTEM_ROOT=$root PATH=${run_path:-$stubs:$PATH} "${run_as[@]}" "$script" "$@" \
        </dev/null >"$root/out" 2>"$root/err" || status=$?
    out=$(cat "$root/out")
    err=$(cat "$root/err")
}
calls() { cat "$STATE/$1.calls" 2>/dev/null || true; }
before_update() { # n; run before apt-get's nth update, a bash script on stdin
    cat >"$STATE/before-update-$1"
}
backports_files() { (cd "$root/etc/apt/sources.list.d" && echo dunmere-*); }
apt_calls() { calls apt-get | sed 's/^-o DPkg::Lock::Timeout=[0-9]* //'; }
expect_status() { # failed|passed
    if [ "$1" = passed ]; then
        check_equal "$case_name" "status (stderr: $err)" "$status" 0
    elif [ "$status" -eq 0 ]; then
        fail "$case_name" "passed, expected to fail; output: $out"
    fi
}
# Every apt-get call waits for dpkg's locks.
check_lock_timeouts() {
    local call
    while read -r call; do
        [[ $call == --add-architecture* ]] && continue
        check_contains "$case_name" "apt-get call" "$call" '^-o DPkg::Lock::Timeout=[1-9][0-9]* '
    done < <(calls apt-get)
}

new_machine nothing-missing
touch "$STATE/runs-32-bit"
run test
expect_status passed
check_equal "$case_name" "apt-get calls" "$(calls apt-get)" ""
run why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" ""

new_machine lock-released
printf '%s\n' cmake wine32:i386 >"$STATE/missing"
: >"$STATE/foreign-archs"
echo 2 >"$STATE/lock-held"
run test
expect_status passed
check_contains "$case_name" output "$out" "waiting for the package lock: Could not get lock /var/lib/apt/lists/lock"
check_equal "$case_name" "apt-get calls" "$(apt_calls)" \
    "--add-architecture i386
update -qq --error-on=any
update -qq --error-on=any
update -qq --error-on=any
install -y -qq --no-install-recommends cmake wine32:i386"
check_lock_timeouts

new_machine lock-held
echo cmake >"$STATE/missing"
echo forever >"$STATE/lock-held"
DUNMERE_PACKAGE_LOCK_TIMEOUT=1 run build
expect_status failed
check_contains "$case_name" stderr "$err" "E: Could not get lock /var/lib/apt/lists/lock"
check_contains "$case_name" stderr "$err" "the package lock was still held after 1 s"

new_machine install-fails
echo cmake >"$STATE/missing"
touch "$STATE/install-fails"
run build
expect_status failed
check_contains "$case_name" stderr "$err" "E: Unable to locate package cmake"
check_contains "$case_name" stderr "$err" "install_deps: apt-get install .* failed"

# The kernel runs no 32-bit code and qemu-user is too old: a recent one comes
# from backports, on the machine's own source, in place of the file an earlier
# run wrote (which apt could not update from any more); binfmt_misc is
# mounted, then qemu-i386 registered.
new_machine emulator
echo 1:7.2 >"$STATE/qemu-user-version"
rm "$root/proc/sys/fs/binfmt_misc/register"
touch "$STATE/binfmt-mountable"
echo "deb file:$work/gone bookworm-backports main" >"$root/etc/apt/sources.list.d/dunmere-backports.list"
run test
expect_status passed
check_lock_timeouts
check_equal "$case_name" "apt-get calls" "$(apt_calls)" \
    "update -qq --error-on=any
update -qq --error-on=any
install -y -qq --no-install-recommends -t bookworm-backports qemu-user"
check_equal "$case_name" "backports files" "$(backports_files)" \
    dunmere-backports.sources
check_equal "$case_name" "backports source" "$(cat "$root/etc/apt/sources.list.d/dunmere-backports.sources")" \
    "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
check_equal "$case_name" mount "$(calls mount)" "-t binfmt_misc binfmt_misc $root/proc/sys/fs/binfmt_misc"
run why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" ""

# Where apt has Debian's backports already, nothing is added.
new_machine emulator-backports-there
echo 1:7.2 >"$STATE/qemu-user-version"
sed -i 's/^Suites: .*/& bookworm-backports/' "$root/etc/apt/sources.list.d/debian.sources"
run test
expect_status passed
check_equal "$case_name" "apt-get calls" "$(apt_calls)" \
    "update -qq --error-on=any
install -y -qq --no-install-recommends -t bookworm-backports qemu-user"
check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"

# Failures on a machine that could have the emulator fail the run.
new_machine emulator-install-fails
echo 1:7.2 >"$STATE/qemu-user-version"
touch "$STATE/install-fails"
run test
expect_status failed
check_contains "$case_name" stderr "$err" "E: Unable to locate package qemu-user"
check_lacks "$case_name" output "$out" "skip"

# The update with the added source fails (it names the machine's key, a
# source-only backports entry another): the source is taken away again, and
# apt reads its entries as before.
new_machine backports-update-fails
echo 1:7.2 >"$STATE/qemu-user-version"
echo "deb-src [signed-by=/etc/apt/keyrings/other.gpg] $mirror bookworm-backports main" >"$root/etc/apt/sources.list"
run test
expect_status failed
check_contains "$case_name" stderr "$err" "Conflicting values set for option Signed-By"
check_contains "$case_name" stderr "$err" "apt-get update failed with .*/dunmere-backports.sources added: removed it again"
check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any
update -qq --error-on=any"
check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
apt-get update -qq 2>"$root/err" || fail "$case_name" "apt-get update after the run: $(cat "$root/err")"

# Another apt holds the lists' lock (apt's own lock file, taken as apt takes
# it) from before the update with the added source until past the deadline:
# the run says so, blames not the source, and leaves apt as it was.
new_machine lock-held-after-adding
echo 1:7.2 >"$STATE/qemu-user-version"
sed -i '/^Debug::NoLocking/d' "$root/apt.conf"
lock=$root/var/lib/apt/lists/lock
before_update 2 <<EOF
mkfifo "$STATE/lock-taken"
perl "$here/apt_lock.pl" hold "$lock" >"$STATE/lock-taken" 2>>"$STATE/lock-holder.err" &
echo \$! >>"$work/running"
echo \$! >"$STATE/lock-holder"
read -r _ <"$STATE/lock-taken"
EOF
DUNMERE_PACKAGE_LOCK_TIMEOUT=1 run test
[ ! -e "$STATE/lock-holder" ] || kill "$(cat "$STATE/lock-holder")"
perl "$here/apt_lock.pl" wait "$lock"
expect_status failed
check_contains "$case_name" stderr "$err" "E: Could not get lock $lock"
check_contains "$case_name" stderr "$err" "the package lock was still held after 1 s \(apt-get update "
check_contains "$case_name" stderr "$err" "took .*/dunmere-backports.sources away again, leaving apt as it was"
check_lacks "$case_name" stderr "$err" "update failed with"
check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
check_lacks "$case_name" "apt-get calls" "$(apt_calls)" install
apt-get update -qq 2>"$root/err" || fail "$case_name" "apt-get update after the run: $(cat "$root/err")"

# The machine's mirror (served over http) cannot be reached, from the start
# or from the update with the added source: apt-get update warns and ends
# well unless asked to fail. The run fails naming the mirror, and leaves apt
# as it was.
for down_at in 1 2; do
    new_machine "mirror-down-at-update-$down_at"
    echo 1:7.2 >"$STATE/qemu-user-version"
    mkfifo "$STATE/mirror-port"
    perl "$here/http_mirror.pl" "$work/debian" >"$STATE/mirror-port" &
    mirror_pid=$!
    echo "$mirror_pid" >>"$work/running"
    read -r port <"$STATE/mirror-port"
    sed -i "s#^URIs: .*#URIs: http://127.0.0.1:$port/#" "$root/etc/apt/sources.list.d/debian.sources"
    before_update "$down_at" <<EOF
exec 3<>/dev/tcp/127.0.0.1/$port
printf 'GET /stop HTTP/1.0\r\n\r\n' >&3
cat <&3 >/dev/null
EOF
    run test
    expect_status failed
    check_contains "$case_name" stderr "$err" \
        "apt-get update .* could not fetch from http://127.0.0.1:$port/ \(Could not connect to 127.0.0.1:$port"
    check_lacks "$case_name" stderr "$err" "no Debian source|offers no newer one|update failed with"
    check_equal "$case_name" "apt-get calls" "$(apt_calls | sed 's/ .*//' | uniq -c | sed 's/^ *//')" "$down_at update"
    check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
    kill "$mirror_pid" 2>/dev/null || true
    wait "$mirror_pid" || true
done

# Backports offer no qemu-user 8.1 or later: the run fails with the version
# it got.
new_machine backports-qemu-too-old
echo 1:7.2 >"$STATE/qemu-user-version"
echo 1:7.2+dfsg-7+deb12u6 >"$STATE/backports-qemu-user-version"
run test
expect_status failed
check_contains "$case_name" stderr "$err" "qemu-user 1:7.2\+dfsg-7\+deb12u6 is installed, older than 8.1"
check_equal "$case_name" "binfmt_misc" "$(cat "$root/proc/sys/fs/binfmt_misc/register")" ""

# apt-get installed nothing: the run says so.
new_machine qemu-user-not-installed
rm "$STATE/qemu-user-version" "$STATE/backports-qemu-user-version"
run test
expect_status failed
check_contains "$case_name" stderr "$err" "qemu-user is not installed, after installing it from bookworm-backports"

new_machine no-release-source
echo 1:7.2 >"$STATE/qemu-user-version"
rm "$root/etc/apt/sources.list.d/debian.sources"
run test
expect_status failed
check_contains "$case_name" stderr "$err" "apt has no Debian source for bookworm"
check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any"

new_machine registration-fails
rm "$root/proc/sys/fs/binfmt_misc/register"
mkdir "$root/proc/sys/fs/binfmt_misc/register"
run test
expect_status failed
check_contains "$case_name" stderr "$err" "cannot register qemu-i386 with binfmt_misc"

new_machine emulator-fails
touch "$STATE/emulator-fails"
run test
expect_status failed
check_contains "$case_name" stderr "$err" "qemu-i386 is registered with binfmt_misc, yet wine32 .* does not start"

# Only these two go without the emulator, and say why.
new_machine no-binfmt-misc
echo 1:7.2 >"$STATE/qemu-user-version"
rm "$root/proc/sys/fs/binfmt_misc/register"
run test
expect_status passed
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
    expect_status passed
    check_contains "$case_name" output "$out" "no emulator can be registered here \(not root, and $why_not\)"
    check_equal "$case_name" "mount tried" "$(calls mount)" ""
    run why-no-32-bit
    check_equal "$case_name" why-no-32-bit "$out" "not root, and $why_not"
    echo cmake >"$STATE/missing"
    run build
    expect_status failed
    check_contains "$case_name" stderr "$err" "not root, and $why_not: cannot install them"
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
expect_status passed
check_lacks "$case_name" output "$out" "no emulator"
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
    echo 1:7.2 >"$STATE/qemu-user-version"
    echo "deb $mirror bookworm-backports main" >"$root/etc/apt/sources.list.d/backports.list"
    chmod 000 "$root/etc/apt/sources.list.d/backports.list"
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
    expect_status passed
    check_lacks "$case_name" stderr "$err" "Unable to read"
    check_equal "$case_name" "backports files" "$(backports_files)" "dunmere-*"
    check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any
install -y -qq --no-install-recommends -t bookworm-backports qemu-user"
fi

# Not root, with a sudo that wants a password: it is asked for on a terminal,
# but never to tell why there is no 32-bit.
new_machine sudo-password
mkdir "$root/bin"
cp "$stubs/not-root-id" "$root/bin/id"
cp "$stubs/password-sudo" "$root/bin/sudo"
echo cmake >"$STATE/missing"
on_terminal() { # install_deps arguments...: run with a terminal as stdin
    status=0
    DUNMERE_SYSTEM_ROOT=$root PATH=$root/bin:$stubs:$PATH \
        script -qec "$(printf '%q ' "$script" "$@")" /dev/null >"$root/out" || status=$?
    out=$(tr -d '\r' <"$root/out")
}
on_terminal build
check_equal "$case_name" "status (output: $out)" "$status" 0
check_equal "$case_name" "apt-get calls" "$(apt_calls)" "update -qq --error-on=any
install -y -qq --no-install-recommends cmake"
rm "$STATE/sudo.calls"
on_terminal why-no-32-bit
check_equal "$case_name" why-no-32-bit "$out" "not root, and sudo refused"
check_equal "$case_name" "sudo calls" "$(calls sudo)" "-n true"

# The password typed is refused: asked for once a run (here where no 32-bit
# code runs), and not at all by a run that needs nothing, as build.sh's after
# test.sh's.
touch "$STATE/password-refused"
: >"$STATE/missing"
rm "$STATE/sudo.calls"
on_terminal test
check_equal "$case_name" "status (output: $out)" "$status" 0
check_contains "$case_name" output "$out" "no emulator can be registered here \(not root, and sudo refused\)"
check_equal "$case_name" "sudo calls" "$(calls sudo)" "-n true
-v"
rm "$STATE/sudo.calls"
on_terminal build
check_equal "$case_name" "sudo calls" "$(calls sudo)" ""

finish
