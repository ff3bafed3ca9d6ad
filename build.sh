#!/usr/bin/env bash
# Builds every deliverable this machine can build into dist/<platform>/.
# Every tree is configured with the editor core's thread check off, whatever
# a tree's cache holds: no shipped file carries it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh build
cmake -S . -B build/dist -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DDUNMERE_BUILD_TESTS=OFF -DDUNMERE_BUILD_BENCH=OFF -DDUNMERE_EDITOR_THREAD_CHECK=OFF >/dev/null
cmake --build build/dist -j "$(nproc)"
# Windows deliverables (dist/windows/): one mingw-w64 tree per architecture,
# each installing the targets delivered for it; generators such as artgen run
# from build/dist.
for arch in i686 x86_64; do
    cmake -S . -B build/dist-win-"$arch" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-"$arch".cmake -DDUNMERE_HOST_TREE="$PWD/build/dist" \
          -DDUNMERE_BUILD_TESTS=OFF -DDUNMERE_BUILD_BENCH=OFF -DDUNMERE_EDITOR_THREAD_CHECK=OFF >/dev/null
    cmake --build build/dist-win-"$arch" -j "$(nproc)"
done
rm -rf dist
for tree in build/dist build/dist-win-i686 build/dist-win-x86_64; do
    cmake --install "$tree" --prefix "$PWD/dist" >/dev/null
done
find dist -type f | sort
