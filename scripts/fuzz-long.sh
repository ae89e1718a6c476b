#!/usr/bin/env bash
# The longer fuzz run for maintainers: every target for FUZZ_SECONDS (default 600, ten minutes)
# each, going on from the corpora of earlier runs in build-fuzz/fuzz-run/corpus. Worth running
# before a release and after changing a reader; new inputs that find more are kept there, and an
# input that breaks a target is left in build-fuzz/fuzz-run/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS=${FUZZ_SECONDS:-600} exec scripts/fuzz-smoke.sh
