#!/usr/bin/env bash
# A bounded soak of the built game under its sanitizers: headless runs, one after another for about
# SOAK_SECONDS (default 180), each playing SOAK_CYCLES (default 8) rounds of scripts/soak/cycle.txt
# (the menu's dialogs, a new game of each level set with each hero, play with a pause, leaving, then
# continuing and leaving again). Resident memory is sampled every 2 seconds and reported; a failed
# script, a sanitizer report or a leak at the end of a run fails the soak.
#
#   BUILD_DIR=build-test scripts/soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-test}
LIMIT=${SOAK_SECONDS:-180}
CYCLES=${SOAK_CYCLES:-8}
GAME=$BUILD/murkhold
[ -x "$GAME" ] || { echo "soak: no $GAME (build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
# A saved game, so Play always leads to the play scene (new game or continue).
printf '\x01\x02\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xd0\x07\x00\x00' > "$work/data/Custom.dat"

sets=(Arcade Custom ZXSpectrum)
panels=(PnlArcade PnlCustom PnlZxSpectrum)
heroes=(Warrior Valkyrie Wizard Elf)
# A small quarantine, so resident memory shows what the game holds rather than freed blocks kept back.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

start=$(date +%s)
run=0
rounds=0
samples=$work/rss.txt
: > "$samples"
while [ $(( $(date +%s) - start )) -lt "$LIMIT" ]; do
  run=$((run + 1))
  script=$work/run$run.txt
  echo "wait 2.1" > "$script"
  for ((i = 0; i < CYCLES; i++)); do
    k=$(( (run * CYCLES + i) ))
    s=$((k % 3)); h=$((k % 4))
    sed -e "s/@SET@/${sets[$s]}/g; s/@PANEL@/${panels[$s]}/g; s/@HERO@/${heroes[$h]}/g" scripts/soak/cycle.txt >> "$script"
  done
  echo quit >> "$script"
  "$GAME" --headless --seed "$run" --data-dir "$work/data" --script "$script" > "$work/run$run.log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ {print int($2 / 1024)}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(( $(date +%s) - start )) $run $rss" >> "$samples"
    sleep 2
  done
  if ! wait "$pid"; then
    echo "soak: run $run failed (log: $work/run$run.log)" >&2
    tail -40 "$work/run$run.log" >&2
    trap - EXIT
    exit 1
  fi
  rounds=$((rounds + CYCLES))
done

echo "soak: $run runs, $rounds rounds, $(( $(date +%s) - start )) s; resident memory (MB) over time:"
awk '{ printf "  t=%4ds run %2d  %5d MB\n", $1, $2, $3 }' "$samples" | awk 'NR % 5 == 1'
# "first" is the first sample after start-up (6 s into a run), when the first scenes are loaded.
awk '
  { if (!($2 in t0)) t0[$2] = $1
    if ($1 - t0[$2] >= 6 && !($2 in first)) first[$2] = $3
    last[$2] = $3; if ($3 > peak[$2]) peak[$2] = $3; if ($3 > top) top = $3 }
  END {
    for (r = 1; r in t0; r++) printf "soak: run %d: after start-up %d MB, peak %d MB, at the end %d MB\n", r, first[r], peak[r], last[r]
    printf "soak: peak over all runs %d MB\n", top
  }' "$samples"
