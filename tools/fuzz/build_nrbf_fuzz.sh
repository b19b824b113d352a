#!/usr/bin/env bash
# Builds the nrbf libFuzzer target with clang-14, address and undefined-behaviour sanitizers.
# Not part of the CMake build (that one uses g++).
#   tools/fuzz/build_nrbf_fuzz.sh [OUT_DIR]     default: build-fuzz/
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-${FLIPLINE_FUZZ_BUILD_DIR:-$root/build-fuzz}}"
cxx="${CXX_FUZZ:-clang++-14}"
if ! command -v "$cxx" >/dev/null; then
  echo "$cxx not found: apt-get install -y clang-14 libfuzzer-14-dev libclang-rt-14-dev" >&2
  exit 1
fi
mkdir -p "$out"
"$cxx" -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$root/src" \
  "$root"/src/nrbf/*.cpp "$root"/src/nrbf/detail/*.cpp "$root/tools/fuzz/nrbf_fuzz.cpp" \
  -o "$out/nrbf_fuzz"
echo "$out/nrbf_fuzz"
