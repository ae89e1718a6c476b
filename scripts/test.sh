#!/usr/bin/env bash
# Installs dependencies, builds murkhold with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the whole test suite with leak detection on; then a short fuzz run of every fuzz target
# and a soak of the game under the sanitizers (each step timed).
#
# FUZZ_SECONDS (default 20 per target) and SOAK_SECONDS (default 150) bound the last two steps;
# 0 skips a step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=${BUILD_DIR:-build-test}
step() { echo "== $1: $(( $(date +%s) - $2 )) s"; }

t=$(date +%s)
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DMURKHOLD_SANITIZE=ON -DMURKHOLD_WERROR=ON
cmake --build "$BUILD" -j"$(nproc)"
step "build" "$t"

t=$(date +%s)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
step "tests" "$t"

if [ "${FUZZ_SECONDS:-20}" != 0 ]; then
  t=$(date +%s)
  FUZZ_BUILD_DIR="$BUILD-fuzz" scripts/fuzz-smoke.sh
  step "fuzz smoke" "$t"
fi

if [ "${SOAK_SECONDS:-150}" != 0 ]; then
  t=$(date +%s)
  SOAK_SECONDS=${SOAK_SECONDS:-150} BUILD_DIR="$BUILD" scripts/soak.sh
  step "soak" "$t"
fi
