#!/usr/bin/env bash
# Builds the game for the web browser into build-web/ (index.html, index.js, index.wasm and
# index.data, the assets): the libraries from Debian's source packages (scripts/web-deps.sh, cached),
# the assets from a native build (its asset tools; the music as Ogg Vorbis), then the game with
# Debian's emscripten through the CMake preset "web". Serve build-web/ and open index.html:
#
#   scripts/web-build.sh && python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web
#
# MURKHOLD_NATIVE_BUILD=DIR takes the asset tools of an existing native build (CI passes its test
# build); otherwise build-web-native/ holds a Release build of the tools alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if [ -d /usr/share/nodejs ]; then export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}; fi

PREFIX=$(scripts/web-deps.sh)

# The assets of a native build: the tools paint, synthesise and compile them on this machine.
NATIVE=${MURKHOLD_NATIVE_BUILD:-build-web-native}
if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
  cmake -S . -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMURKHOLD_TESTS=OFF -DMURKHOLD_BENCH=OFF >/dev/null
fi
cmake --build "$NATIVE" -j"$(nproc)" --target murkhold_assets murkhold_web_music

# The staged download: the native assets with the music as Ogg Vorbis instead of WAV, and the
# interface fonts packed in (a browser has no /usr/share/fonts).
STAGE=build-web-stage/assets
rm -rf build-web-stage.new
mkdir -p build-web-stage.new
cp -a "$NATIVE/assets" build-web-stage.new/assets
for ogg in "$NATIVE"/web-music/*.ogg; do
  name=$(basename "$ogg" .ogg)
  rm -f "build-web-stage.new/assets/Music/$name.wav"
  cp "$ogg" build-web-stage.new/assets/Music/
done
# The fonts hold only the characters the game can show (fonttools' pyftsubset): its texts are
# ASCII with a few dashes; Latin-1, the general punctuation and the euro sign come along, and any
# other character the assets' texts use. Everything that draws those characters stays as it was:
# outlines, hinting programs and the kerning table SDL_ttf reads (kept even beside GPOS).
mkdir -p build-web-stage.new/assets/Fonts
CHARS=build-web-stage.new/chars.txt
find build-web-stage.new/assets -type f \( -name '*.xml' -o -name '*.txt' -o -name '*.prefab' \) -print0 |
  xargs -0 cat >"$CHARS"
for font in DejaVuSans:Interface DejaVuSans-Bold:Interface-Bold; do
  pyftsubset "/usr/share/fonts/truetype/dejavu/${font%%:*}.ttf" \
    --output-file="build-web-stage.new/assets/Fonts/${font##*:}.ttf" \
    --unicodes='U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+FFFD' --text-file="$CHARS" \
    --legacy-kern --notdef-outline --layout-features='*' --name-IDs='*' --name-languages='*' 2>/dev/null
done
rm -f "$CHARS"
# Only a changed asset folder relinks the page (the link packs it).
if ! diff -rq build-web-stage.new/assets "$STAGE" >/dev/null 2>&1; then
  rm -rf "$STAGE"
  mkdir -p build-web-stage
  mv build-web-stage.new/assets "$STAGE"
  touch "$STAGE.stamp"
fi
rm -rf build-web-stage.new
[ -f "$STAGE.stamp" ] || touch "$STAGE.stamp"

export MURKHOLD_WEB_PREFIX=$PREFIX
export MURKHOLD_WEB_ASSETS=$PWD/$STAGE
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
ls -l build-web/index.html build-web/index.js build-web/index.wasm build-web/index.data
