#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing,
# so a second run costs nothing. Usage: tools/install_deps.sh build|test
set -euo pipefail

# mingw-w64 builds the Windows trees (cross compilers, windres, objdump).
# wine64 runs the 64-bit Windows tests and wine32:i386 (Wine's 32-bit side,
# installed beside it from the i386 architecture) the 32-bit ones; wine adds
# their commands (wine, wineserver, wineboot), which run PE32 and PE32+
# programs alike.
build_pkgs=(cmake ninja-build g++ pkg-config libx11-dev libxtst-dev libxcomposite-dev libfreetype-dev fonts-dejavu-core
            googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libcrypt-dev
            gobjc++ gnustep-make libgnustep-gui-dev
            mingw-w64)
# The Cocoa tests run AppKit through GNUstep's X11 back-end, with its daemons
# and tools (gdnc, make_services, defaults). LLVM's compilers and Mach-O tools
# let a test generate the build's Mac configuration (tests/cmake).
# clang-format checks the sources' layout (tools/check_format.sh).
test_pkgs=(xvfb xauth x11-utils gnustep-back0.29 gnustep-base-runtime gnustep-gui-runtime
           wine64 wine32:i386 wine clang lld llvm clang-format)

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
# wine32 comes from the i386 architecture, which dpkg must know first.
want_i386=false
for p in "${missing[@]}"; do [[ $p == *:i386 ]] && want_i386=true; done
if $want_i386 && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
