#!/usr/bin/env bash
# Builds the libFuzzer targets (nrbf_fuzz, save_fuzz, level_fuzz) with clang-14 and the address
# and undefined-behaviour sanitizers, in a CMake build folder of their own.
#   tools/fuzz/build_fuzz.sh [TARGET ...]      default: all three; folder build-fuzz/
# (or $FLIPLINE_FUZZ_BUILD_DIR). Prints the folder holding the binaries.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${FLIPLINE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
cxx="${CXX_FUZZ:-clang++-14}"
cc="${CC_FUZZ:-clang-14}"
if ! command -v "$cxx" >/dev/null; then
  echo "$cxx not found: FLIPLINE_WITH_FUZZ=1 scripts/install-deps.sh" >&2
  exit 1
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(nrbf_fuzz save_fuzz level_fuzz)
if [ ! -f "$out/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" \
    -DFLIPLINE_FUZZ=ON -DFLIPLINE_BUILD_TESTS=OFF -DFLIPLINE_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$out" -j "${FLIPLINE_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}" >&2
echo "$out/tools/fuzz"
