#!/usr/bin/env bash
# tools/minimal_debian_run.sh on a made-up checkout and release: debootstrap
# is a stub that makes a root of the machine's own bash and the few programs
# the root's steps run (with their libraries), the checkout (a git repository of the
# test's) has a build.sh of each case's own, and apt is a private one
# (tests/tools/apt_fixture.sh) whose Debian archive is a local repository.
# A hang-up, an interrupt or a termination ends the run at once, every
# process in the root with it, and its folder goes; an edit of the checkout
# during the run changes nothing of it; the machine's binfmt_misc entry is as
# it was before the run, whatever the root registered (an entry of the
# test's own, DUNMERE_BINFMT_ENTRY, whose magic no file has). Needs root and
# namespaces, as the script does: skipped, saying why, without them.
# Usage: minimal_debian_run_test.sh <tools/minimal_debian_run.sh>
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
source "$here/apt_fixture.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED [minimal_debian_run] not root: the script needs root (debootstrap, namespaces)"
    exit 0
fi
if ! unshare --mount --pid --fork true 2>/dev/null; then
    echo "SKIPPED [minimal_debian_run] this system refuses mount and PID namespaces (unshare), as a plain chroot does"
    exit 0
fi

work=$(mktemp -d)
binfmt_misc=/proc/sys/fs/binfmt_misc
export DUNMERE_BINFMT_ENTRY=dunmere-test-$$
entry=$binfmt_misc/$DUNMERE_BINFMT_ENTRY
# Every process the test started, and theirs, in the root too.
descendants() { # pid
    local child
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        echo "$child"
        descendants "$child"
    done
}
clean_up() {
    # shellcheck disable=SC2046 # pids
    kill -KILL $(descendants $$) 2>/dev/null || true
    [ ! -e "$entry" ] || echo -1 >"$entry"
    rm -rf "$work"
}
trap clean_up EXIT

# A checkout whose HEAD has the script and a build.sh of the case's (its body
# on stdin), in the root's home after the run's clone.
checkout=$work/checkout
mkdir -p "$checkout/tools"
git -C "$checkout" init -q
commit_build() {
    cp "$1" "$checkout/tools/minimal_debian_run.sh"
    { echo '#!/bin/bash'; cat; } >"$checkout/build.sh"
    printf '#!/bin/bash\n' >"$checkout/test.sh"
    chmod +x "$checkout/build.sh" "$checkout/test.sh"
    git -C "$checkout" add -A
    git -C "$checkout" -c user.name=test -c user.email=test@localhost commit -qm case
}
script=$1

# The private apt's Debian archive is the mirror.
make_repo "$work/debian" bookworm Debian 'Label: Debian' 'Version: 12.5'
use_private_apt "$work/apt"
echo "deb file:$work/debian bookworm main" >"$work/apt/etc/apt/sources.list"
apt-get update -qq 2>"$work/update-stderr" || fail setup "apt-get update: $(cat "$work/update-stderr")"

# The root debootstrap makes: the machine's bash and the few programs the
# root's steps run, with their libraries; made once, copied for each run.
template=$work/root-template
mkdir -p "$template"/{proc,sys,dev,etc,root,tmp,usr/bin}
ln -s usr/bin "$template/bin"
for program in bash env sleep mkfifo mount umount rmdir; do
    path=$(command -v "$program")
    cp -L "$path" "$template/usr/bin/"
    for library in $(ldd "$path" | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }'); do
        mkdir -p "$template${library%/*}"
        cp -L "$library" "$template$library"
    done
done
stubs=$work/stubs
mkdir -p "$stubs"
# debootstrap [options] release root mirror; an edit of the checkout while it
# runs where EDIT_CHECKOUT is set.
cat >"$stubs/debootstrap" <<EOF
#!/bin/bash
set -e
cp -a "$template/." "\$3/"
if [ -n "\${EDIT_CHECKOUT:-}" ]; then
    printf '#!/bin/bash\\necho "the edited script ran"\\nexit 97\\n' >"\$EDIT_CHECKOUT/tools/minimal_debian_run.sh"
fi
EOF
chmod +x "$stubs/debootstrap"

# Runs the script in the background, not ignoring SIGINT (as a background
# command of a script would), its pid in $work/pid; its status goes into
# $work/status once it ends.
start() { # case, arguments...
    case_name=$1
    rm -f "$work/status" "$work/pid"
    mkdir -p "$work/tmp"
    (
        TMPDIR=$work/tmp PATH=$stubs:$PATH perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV or die' \
            "$checkout/tools/minimal_debian_run.sh" "${@:2}" >"$work/out" 2>&1 &
        echo $! >"$work/pid"
        status=0
        wait $! || status=$?
        echo "$status" >"$work/status"
    ) &
    wait_for 10 test -s "$work/pid"
}
# Waits for a condition, up to the seconds given.
wait_for() { # seconds, command...
    local deadline=$((SECONDS + $1))
    until "${@:2}"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
ended() { [ -s "$work/status" ]; }
# Fails the case where the run has not ended in time, ending it.
expect_end() { # status
    if ! wait_for 120 ended; then
        fail "$case_name" "the run had not ended 120 s after: $(cat "$work/out")"
        # shellcheck disable=SC2046 # pids
        kill -KILL $(descendants $$) 2>/dev/null || true
        wait_for 60 ended || true
    fi
    check_equal "$case_name" "status (output: $(cat "$work/out"))" "$(cat "$work/status" 2>/dev/null)" "$1"
    check_equal "$case_name" "what is left of the run's folder" "$(ls -A "$work/tmp")" ""
}

# The run blocks in the root, holding the write end of a pipe that the test
# reads: the test sees its end when every process of the root has ended.
commit_build "$script" <<'EOF'
mkfifo /root/alive
exec 3>/root/alive
: >/root/holding
exec sleep infinity
EOF
root_ended() { [ -e "$work/root-ended" ]; }
alive() { compgen -G "$work/tmp/*/bookworm/root/alive" >/dev/null; }
holding() { compgen -G "$work/tmp/*/bookworm/root/holding" >/dev/null; }
while read -r signal status; do
    start "$signal"-stops-the-run bookworm
    if ! wait_for 120 alive; then
        fail "$case_name" "the root's build.sh did not start: $(cat "$work/out")"
        continue
    fi
    rm -f "$work/root-ended"
    (
        cat "$(compgen -G "$work/tmp/*/bookworm/root/alive")" >/dev/null
        : >"$work/root-ended"
    ) &
    wait_for 120 holding || fail "$case_name" "the root's build.sh holds no pipe"
    kill -"$signal" "$(cat "$work/pid")"
    expect_end "$status"
    wait_for 120 root_ended || fail "$case_name" "a process of the root still runs"
    check_contains "$case_name" output "$(cat "$work/out")" "stopping the run"
done <<EOF
TERM 143
INT 130
HUP 129
EOF

# The script and the checkout are read as they were when the run started.
commit_build "$script" <<<'exit 0'
EDIT_CHECKOUT=$checkout start checkout-edited-during-the-run bookworm
expect_end 0
check_lacks "$case_name" output "$(cat "$work/out")" "the edited script ran"
check_contains "$case_name" output "$(cat "$work/out")" "ended with status 0"

# The root registers an entry of the test's name in binfmt_misc, where the
# machine had none, or in place of the machine's (disabled): after the run,
# the machine's is as it was.
if [ ! -e "$binfmt_misc/register" ]; then
    echo "SKIPPED [binfmt-misc] the machine has no binfmt_misc mounted at $binfmt_misc"
else
    magic=DUNMERE-TEST-$$
    commit_build "$script" <<EOF
mount -t binfmt_misc binfmt_misc $binfmt_misc
[ ! -e $entry ] || echo -1 >$entry
echo ':$DUNMERE_BINFMT_ENTRY:M::$magic::/nonexistent/root-interpreter:' >$binfmt_misc/register
EOF
    start binfmt-none-before bookworm
    expect_end 0
    check_equal "$case_name" "entry after the run" "$(cat "$entry" 2>/dev/null)" ""

    echo ":$DUNMERE_BINFMT_ENTRY:M:2:$magic::/nonexistent/machine-interpreter:" >"$binfmt_misc/register"
    echo 0 >"$entry"
    before=$(cat "$entry")
    start binfmt-machine-entry bookworm
    expect_end 0
    check_equal "$case_name" "entry after the run" "$(cat "$entry" 2>/dev/null)" "$before"
    check_contains "$case_name" "entry before the run" "$before" "^interpreter /nonexistent/machine-interpreter$"
fi

finish
