#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing,
# so a second run costs nothing. Usage: tools/install_deps.sh build|test
set -euo pipefail

build_pkgs=(cmake ninja-build g++ pkg-config libx11-dev libxtst-dev libxcomposite-dev libfreetype-dev fonts-dejavu-core
            googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
            gobjc++ gnustep-make libgnustep-gui-dev)
# The Cocoa tests run AppKit through GNUstep's X11 back-end, with its daemons
# and tools (gdnc, make_services, defaults).
test_pkgs=(xvfb xauth x11-utils gnustep-back0.29 gnustep-base-runtime gnustep-gui-runtime)

want=("${build_pkgs[@]}")
if [ "${1:-build}" = test ]; then want+=("${test_pkgs[@]}"); fi

missing=()
for p in "${want[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
