#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing,
# so a second run costs nothing. Usage: tools/install_deps.sh build|test
set -euo pipefail

# mingw-w64 builds the Windows trees (cross compilers, windres, objdump).
# wine64 runs the 64-bit Windows tests; wine adds its commands (wine,
# wineserver, wineboot). Never the 32-bit wine packages or any :i386 one:
# these machines cannot run 32-bit code, and wine32 would break wine64.
build_pkgs=(cmake ninja-build g++ pkg-config libx11-dev libxtst-dev libxcomposite-dev libfreetype-dev fonts-dejavu-core
            googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libcrypt-dev
            gobjc++ gnustep-make libgnustep-gui-dev
            mingw-w64)
# The Cocoa tests run AppKit through GNUstep's X11 back-end, with its daemons
# and tools (gdnc, make_services, defaults). LLVM's compilers and Mach-O tools
# let a test generate the build's Mac configuration (tests/cmake).
test_pkgs=(xvfb xauth x11-utils gnustep-back0.29 gnustep-base-runtime gnustep-gui-runtime
           wine64 wine clang lld llvm)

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
