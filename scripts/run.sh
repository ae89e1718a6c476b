#!/usr/bin/env bash
# Installs dependencies, builds the game (Release, with the asset tools it needs; no tests, no
# benchmarks) and starts it. Extra arguments go to the game.
# The build goes to RUN_BUILD_DIR (default build), apart from the test builds; its output goes to
# BUILD/build.log, shown only when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=${RUN_BUILD_DIR:-build}
LOG=$BUILD/build.log
mkdir -p "$BUILD"

start=$SECONDS
echo "Building murkhold in $BUILD/ (log: $LOG) ..."
if ! { cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DMURKHOLD_TESTS=OFF -DMURKHOLD_BENCH=OFF &&
       cmake --build "$BUILD" -j"$(nproc)"; } >"$LOG" 2>&1; then
    # The first errors are the ones to read; the end says which step stopped.
    grep -m 20 -E 'error|Error' "$LOG" >&2 || true
    echo "..." >&2
    tail -n 20 "$LOG" >&2
    echo "The build failed; the whole output is in $LOG" >&2
    exit 1
fi
echo "Built in $((SECONDS - start)) s."
exec "$BUILD/murkhold" "$@"
