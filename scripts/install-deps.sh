#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkgconf
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick
)
if [ "${FLIPLINE_WITH_ORACLE:-1}" = 1 ]; then
  # The standard .NET formatter, used by the save-file compatibility tests.
  packages+=(mono-runtime mono-mcs)
fi
if [ "${FLIPLINE_WITH_FUZZ:-0}" = 1 ]; then
  # The fuzz targets (tools/fuzz/run_fuzz.sh, run by ./test).
  packages+=(clang-14 libfuzzer-14-dev libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
