#!/usr/bin/env bash
# Installs the Debian packages murkhold needs to build, test and run (clang and its runtime
# libraries for the fuzz targets).
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libpugixml-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 fonts-dejavu-core xvfb xauth
  clang-format libvorbis-dev ninja-build
  desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-dev
  # the web version: the compiler, the source packages of its libraries, the browser that tests it,
  # the font subsetter
  emscripten chromium python3-websocket fonttools
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -y
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
