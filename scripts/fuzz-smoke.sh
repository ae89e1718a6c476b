#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer, leak detection)
# and runs each one for a while from seed corpora made of the shipped files. Fails on the first
# crash, hang, leak or broken promise; the input that found it is left in $OUT/artifacts.
#
#   scripts/fuzz-smoke.sh            # 20 seconds per target (CI)
#   FUZZ_SECONDS=600 scripts/fuzz-smoke.sh
#
# FUZZ_BUILD_DIR (default build-fuzz) is the fuzz build; FUZZ_OUT (default $FUZZ_BUILD_DIR/fuzz-run)
# keeps the corpora, so later runs go on from what earlier ones found.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${FUZZ_SECONDS:-20}
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
OUT=${FUZZ_OUT:-$BUILD/fuzz-run}
JOBS=${FUZZ_BUILD_JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null; then
  echo "fuzz-smoke: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
start=$(date +%s)
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURKHOLD_SANITIZE=ON \
  -DMURKHOLD_FUZZ=ON -DMURKHOLD_TESTS=OFF -DMURKHOLD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target murkhold_fuzz >/dev/null
echo "fuzz-smoke: built in $(( $(date +%s) - start )) s"

ASSETS=$BUILD/assets
mkdir -p "$OUT/artifacts"
seed() { # target, files...
  local dir=$OUT/seeds/$1
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  local f
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/$(echo "$f" | tr '/ ' '__')"; done
  return 0
}
shopt -s nullglob
seed ProjectReaderFuzz "$ASSETS"/murkhold*.xml
seed NodeReaderFuzz "$ASSETS"/Nodes/*.xml
seed LevelReaderFuzz "$ASSETS"/Levels/*/*.xml
seed LevelBuilderFuzz "$ASSETS"/Levels/*/*.xml
seed TrapReaderFuzz "$ASSETS"/Traps/*/*.xml
seed AutomationScriptFuzz fuzz/seeds/automation/* scripts/soak/*.txt
seed CommandLineFuzz fuzz/seeds/commandline/*
seed WebAddressFuzz fuzz/seeds/webaddress/*
seed RecordsFuzz
# Record images: a new game, a saved level-3 Elf, a settings record of each version, a short one.
printf '\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xd0\x07\x00\x00' > "$OUT/seeds/RecordsFuzz/new-game"
printf '\x01\x04\x03\x00\x39\x30\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00\xdc\x05\x00\x00' > "$OUT/seeds/RecordsFuzz/elf-level-3"
printf '\x01\x01\x01\x00\x00\x00\x3f' > "$OUT/seeds/RecordsFuzz/settings-1"
printf '\x02\x01\x00\x00\x00\x00\x3f\x02' > "$OUT/seeds/RecordsFuzz/settings-2"
printf '\x03\x00\x01\xcd\xcc\xcc\x3d\x01\x02' > "$OUT/seeds/RecordsFuzz/settings-3"
printf '\x01\x09\x00' > "$OUT/seeds/RecordsFuzz/short"
shopt -u nullglob

TARGETS=(ProjectReaderFuzz NodeReaderFuzz LevelReaderFuzz TrapReaderFuzz LevelBuilderFuzz RecordsFuzz
         AutomationScriptFuzz CommandLineFuzz WebAddressFuzz)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
total=0
for t in "${TARGETS[@]}"; do
  corpus=$OUT/corpus/$t
  mkdir -p "$corpus"
  log=$OUT/$t.log
  t0=$(date +%s)
  if ! "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$OUT/artifacts/$t-" "$corpus" "$OUT/seeds/$t" >"$log" 2>&1; then
    echo "fuzz-smoke: $t FAILED (log: $log)" >&2
    tail -40 "$log" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  total=$((total + ${runs:-0}))
  printf 'fuzz-smoke: %-22s %10s executions in %3d s, corpus %s inputs\n' "$t" "${runs:-?}" \
    "$(( $(date +%s) - t0 ))" "$(find "$corpus" -type f | wc -l)"
done
echo "fuzz-smoke: ${#TARGETS[@]} targets, $total executions, $(( $(date +%s) - start )) s in all"
