#!/usr/bin/env bash
# Installs dependencies, builds murkhold with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=${BUILD_DIR:-build-test}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DMURKHOLD_SANITIZE=ON -DMURKHOLD_WERROR=ON
cmake --build "$BUILD" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
# The web version: built with Debian's emscripten and played in headless Chromium (a separate,
# timed step; the native build lends it the asset tools).
MURKHOLD_NATIVE_BUILD="$BUILD" scripts/web-smoke.sh
