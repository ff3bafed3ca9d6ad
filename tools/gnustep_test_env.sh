#!/usr/bin/env bash
# A private GNUstep environment for AppKit tests: an Xvfb of its own and
# GNUstep state that lives only as long as the run.
#
# GNUstep ignores TMPDIR, HOME and its GNUSTEP_USER_* variables; what works is
# a GNUstep.conf of our own (user defaults, user folders and user config file
# in one temporary folder), TMP (where GNUstep keeps its message ports) and
# HOME. The defaults turn off GNUstep's own window decorations and application
# icon, so only our windows appear and standard error stays quiet. The
# notification daemon (gdnc) and the services list (make_services) are made
# here once, so no test process starts a daemon of its own, and nothing is
# left running afterwards.
#
# test.sh sources it: start_gnustep_test_env, in_gnustep_test_env COMMAND...,
# stop_gnustep_test_env (also run at exit). Run directly, it runs one command
# inside such an environment:
#     tools/gnustep_test_env.sh ctest --test-dir build/release -L cocoa

gnustep_test_root=""; gnustep_test_xvfb_pid=""; gnustep_test_gdnc_pid=""; gnustep_test_display=""

stop_gnustep_test_env() {
    if [ -n "$gnustep_test_gdnc_pid" ]; then
        kill "$gnustep_test_gdnc_pid" 2>/dev/null || true
        wait "$gnustep_test_gdnc_pid" 2>/dev/null || true
    fi
    if [ -n "$gnustep_test_xvfb_pid" ]; then
        kill "$gnustep_test_xvfb_pid" 2>/dev/null || true
        wait "$gnustep_test_xvfb_pid" 2>/dev/null || true
    fi
    if [ -n "$gnustep_test_root" ]; then rm -rf "$gnustep_test_root"; fi
    gnustep_test_root=""; gnustep_test_xvfb_pid=""; gnustep_test_gdnc_pid=""
}

in_gnustep_test_env() { # command...
    GNUSTEP_CONFIG_FILE="$gnustep_test_root/GNUstep.conf" TMP="$gnustep_test_root/tmp" HOME="$gnustep_test_root" \
        DISPLAY="$gnustep_test_display" "$@"
}

start_gnustep_test_env() {
    # Stopped at any exit, before whatever the caller stops there already.
    local previous="" quoted
    quoted=$(trap -p EXIT | sed -e 's/^trap -- //' -e 's/ EXIT$//')
    if [ -n "$quoted" ]; then eval "previous=$quoted"; fi
    trap "stop_gnustep_test_env${previous:+; $previous}" EXIT

    gnustep_test_root=$(mktemp -d)
    mkdir "$gnustep_test_root/tmp"
    local root=$gnustep_test_root
    sed -e "s|^GNUSTEP_USER_CONFIG_FILE=.*|GNUSTEP_USER_CONFIG_FILE=$root/GNUstep-user.conf|" \
        -e "s|^GNUSTEP_USER_DEFAULTS_DIR=.*|GNUSTEP_USER_DEFAULTS_DIR=$root/Defaults|" \
        -e "s|^GNUSTEP_USER_DIR_\([A-Z_]*\)=GNUstep/|GNUSTEP_USER_DIR_\1=$root/|" \
        /etc/GNUstep/GNUstep.conf >"$root/GNUstep.conf"

    local fifo n
    fifo=$(mktemp -u); mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    gnustep_test_xvfb_pid=$!
    read -r -t 20 n <"$fifo"; rm -f "$fifo"
    gnustep_test_display=":$n"

    in_gnustep_test_env defaults write NSGlobalDomain GSBackHandlesWindowDecorations NO
    in_gnustep_test_env defaults write NSGlobalDomain GSSuppressAppIcon YES
    in_gnustep_test_env make_services >/dev/null 2>&1
    # Started by env, not through a function, so that $! is gdnc itself.
    env GNUSTEP_CONFIG_FILE="$root/GNUstep.conf" TMP="$root/tmp" HOME="$root" gdnc --no-fork >/dev/null 2>&1 &
    gnustep_test_gdnc_pid=$!
    # Ready once it has registered its name with the message-port name server.
    local names="$root/tmp/GNUstepSecure$(id -u)/NSMessagePort/names" i
    for i in $(seq 100); do
        if [ -n "$(ls -A "$names" 2>/dev/null)" ]; then break; fi
        sleep 0.1
    done
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    if [ $# -eq 0 ]; then
        echo "usage: $0 command..." >&2
        exit 2
    fi
    start_gnustep_test_env
    status=0
    in_gnustep_test_env "$@" || status=$?
    exit $status
fi
