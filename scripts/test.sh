#!/usr/bin/env bash
# What CI runs (.ci/run), as a sequence of timed steps:
#   deps      the Debian packages (scripts/install-deps.sh)
#   debug     Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors
#   tests     the whole test suite on that build
#   web       the web version built with Debian's emscripten (its libraries cached outside the
#             clone) and played in headless Chromium (scripts/web-smoke.sh)
#   release   Release build of the game, tools, tests and benchmarks, warnings as errors, without
#             precompiled headers
#   format    the C++ sources against .clang-format (scripts/format.sh --check)
#   fuzz      every libFuzzer target built with clang and run from seeds of the shipped files,
#             FUZZ_SECONDS (default 20) each (scripts/fuzz-smoke.sh; build in BUILD_DIR-fuzz)
#   soak      the Debug game under its sanitizers for about SOAK_SECONDS (default 150): menus, new
#             games, play, leaving, continuing, with its resident memory reported (scripts/soak.sh)
# The tests run with leak detection on. FUZZ_SECONDS=0 or SOAK_SECONDS=0 skips that step.
# Each step prints one line with its time; the first that fails stops the run and is named.
# BUILD_DIR (default build-test) is the Debug build folder; the Release build goes beside it in
# BUILD_DIR-release. JOBS (default: the number of cores) is the build and test parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-test}
RELEASE_BUILD=${BUILD}-release
JOBS=${JOBS:-$(nproc)}

STEP=""
STEP_START=0
trap 'status=$?; if [ $status -ne 0 ] && [ -n "$STEP" ]; then
        echo "== $STEP FAILED after $((SECONDS - STEP_START)) s" >&2; fi' EXIT
# step NAME COMMAND...: runs the command as the step NAME and prints its time.
step() {
    STEP=$1
    shift
    STEP_START=$SECONDS
    echo "== $STEP ..."
    "$@"
    echo "== $STEP: $((SECONDS - STEP_START)) s"
    STEP=""
}

debug_build() {
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DMURKHOLD_SANITIZE=ON -DMURKHOLD_WERROR=ON
    cmake --build "$BUILD" -j"$JOBS"
}

run_tests() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS"
}

# The optimiser sees more (and warns about more) than the Debug build; its tests are not run again.
# Without precompiled headers, so a file that does not include what it uses fails here.
release_build() {
    cmake -S . -B "$RELEASE_BUILD" -DCMAKE_BUILD_TYPE=Release -DMURKHOLD_WERROR=ON \
        -DMURKHOLD_TESTS=ON -DMURKHOLD_BENCH=ON -DMURKHOLD_PCH=OFF
    cmake --build "$RELEASE_BUILD" -j"$JOBS"
}

# The Debug build lends the web build its asset tools.
web_step() {
    MURKHOLD_NATIVE_BUILD="$BUILD" scripts/web-smoke.sh
}

total_start=$SECONDS
step deps scripts/install-deps.sh
step debug debug_build
step tests run_tests
step web web_step
step release release_build
step format scripts/format.sh --check
if [ "${FUZZ_SECONDS:-20}" != 0 ]; then
    step fuzz env FUZZ_BUILD_DIR="$BUILD-fuzz" FUZZ_BUILD_JOBS="$JOBS" scripts/fuzz-smoke.sh
fi
if [ "${SOAK_SECONDS:-150}" != 0 ]; then
    step soak env SOAK_SECONDS="${SOAK_SECONDS:-150}" BUILD_DIR="$BUILD" scripts/soak.sh
fi
echo "== all steps passed in $((SECONDS - total_start)) s"
