#!/usr/bin/env bash
# Builds every deliverable this machine can build into dist/<platform>/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh build
cmake -S . -B build/dist -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DDUNMERE_BUILD_TESTS=OFF -DDUNMERE_BUILD_BENCH=OFF >/dev/null
cmake --build build/dist -j "$(nproc)"
rm -rf dist
cmake --install build/dist --prefix "$PWD/dist" >/dev/null
find dist -type f | sort
