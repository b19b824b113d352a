#!/usr/bin/env bash
# Configures and builds the project into build/ (Release unless BUILD_TYPE says otherwise).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FLIPLINE_BUILD_DIR:-$root/build}"
type="${BUILD_TYPE:-Release}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="$type" >/dev/null
fi
cmake --build "$build" -j "$(nproc)" "$@"
