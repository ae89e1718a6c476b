#!/usr/bin/env bash
# Builds the Debian package of murkhold, BUILD/murkhold_VERSION_ARCH.deb (BUILD_DIR, default
# build-deb), with Debian's hardening flags, and checks it with lintian when lintian is installed.
# As Debian's policy asks of games, the package puts the executable in /usr/games (cmake --install
# alone uses bin/); the game finds its assets in /usr/share/murkhold from either.
# Install it with: sudo apt install ./build-deb/murkhold_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=${BUILD_DIR:-build-deb}
# The flags dpkg-buildpackage would give a package build: optimised, hardened, reproducible.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DMURKHOLD_TESTS=OFF -DMURKHOLD_BENCH=OFF \
  -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$BUILD" -j"$(nproc)"
rm -f "$BUILD"/murkhold_*.deb
(cd "$BUILD" && cpack -G DEB)
deb=$(ls "$BUILD"/murkhold_*.deb)
if command -v lintian >/dev/null; then
  lintian --info --display-info "$deb" || true
else
  echo "lintian is not installed (apt-get install lintian) to check $deb"
fi
echo "built $deb; install it with: sudo apt install ./$deb"
