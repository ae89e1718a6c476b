#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf with freetype,
# Box2D, pugixml) as static wasm libraries from Debian's source packages, with Debian's emscripten,
# into a prefix cached outside the clone and keyed by this file's content: editing an option here
# rebuilds them, everything else reuses them.
#
#   scripts/web-deps.sh        prints the prefix (building it first when it is not there yet)
#
# Emscripten's own ports download at build time; Debian's emscripten has them frozen, so we build
# our own. The sources come through `apt-get source` with a private apt folder (its own deb-src
# list, lists and cache), so the machine's apt configuration stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

HASH=$(sha256sum scripts/web-deps.sh | cut -c1-16)
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/murkhold-web/$HASH
PREFIX=$CACHE/prefix
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

JOBS=${JOBS:-$(nproc)}
TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
[ -f "$TOOLCHAIN" ] || { echo "web-deps: Debian's emscripten is not installed" >&2; exit 1; }
# Debian's emcc runs its JavaScript helpers with node; a node from elsewhere needs Debian's modules.
if [ -d /usr/share/nodejs ]; then export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}; fi

WORK=$CACHE/work
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX"

# The private apt folder: only a deb-src entry for the release the machine runs.
APT=$WORK/apt
SUITE=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/sources.list.d"
cat >"$APT/sources.list.d/murkhold-web.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $SUITE
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
APT_OPTS=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$APT/sources.list.d"
          -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "Debug::NoLocking=1")
# As root apt hands downloads to its _apt user, who cannot write into our folder.
if [ "$(id -u)" -eq 0 ]; then APT_OPTS+=(-o "APT::Sandbox::User=root"); fi
apt-get "${APT_OPTS[@]}" -q update >/dev/null
SRC=$WORK/src
mkdir -p "$SRC"
for pkg in libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d pugixml; do
  (cd "$SRC" && apt-get "${APT_OPTS[@]}" -q source "$pkg" >"$WORK/source-$pkg.log" 2>&1) ||
    { cat "$WORK/source-$pkg.log" >&2; exit 1; }
done
srcdir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -n1; }

# Small code, no threads (no SharedArrayBuffer needed on the page), no -fPIC.
COMMON=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG"
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
build() { # name source-dir cmake-options...
  local name=$1 dir=$2
  shift 2
  echo "web-deps: $name" >&2
  cmake -S "$dir" -B "$WORK/build-$name" "${COMMON[@]}" "$@" >"$WORK/configure-$name.log" 2>&1 ||
    { cat "$WORK/configure-$name.log" >&2; exit 1; }
  cmake --build "$WORK/build-$name" -j"$JOBS" >"$WORK/build-$name.log" 2>&1 ||
    { tail -n 60 "$WORK/build-$name.log" >&2; exit 1; }
  cmake --install "$WORK/build-$name" >/dev/null
}

# SDL: video (WebGL renderer), events, audio, timers, joystick for gamepads, URL opening. The
# subsystems the game never touches stay out.
build SDL2 "$(srcdir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
  -DSDL_HIDAPI=OFF -DSDL_FILE=ON -DSDL_LOADSO=OFF -DSDL_CPUINFO=ON -DSDL_ASSERTIONS=release
# PNG through stb_image (Debian's libstb-dev header; the source package leaves it out), nothing else.
build SDL2_image "$(srcdir 'libsdl2-image-*')" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DCMAKE_C_FLAGS="-I/usr/include/stb" -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# WAV effects, Ogg Vorbis music through the bundled stb_vorbis.
build SDL2_mixer "$(srcdir 'libsdl2-mixer-*')" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_WAVE=ON
# Freetype for TrueType outlines only.
build freetype "$(srcdir 'freetype-2*')" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=OFF
build SDL2_ttf "$(srcdir 'libsdl2-ttf-*')" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
build box2d "$(srcdir 'box2d-*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF -DBOX2D_USER_SETTINGS=OFF
build pugixml "$(srcdir 'pugixml-*')" -DPUGIXML_BUILD_TESTS=OFF

# SDL2_image's package file asks for libjpeg and libpng even when stb reads them.
sed -i -e '/find_dependency(JPEG)/d' -e '/find_dependency(PNG)/d' \
  "$PREFIX"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake 2>/dev/null || true

rm -rf "$WORK"
touch "$PREFIX/.complete"
echo "$PREFIX"
