#!/usr/bin/env bash
# CI's web step: builds the web version (scripts/web-build.sh, its libraries cached) and plays it
# in headless Chromium (scripts/web-smoke.py). Prints how long each half took.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/web-build.sh >/tmp/murkhold-web-build.$$.log 2>&1 || { tail -n 80 /tmp/murkhold-web-build.$$.log; rm -f /tmp/murkhold-web-build.$$.log; exit 1; }
tail -n 4 /tmp/murkhold-web-build.$$.log
rm -f /tmp/murkhold-web-build.$$.log
built=$(date +%s)
scripts/web-smoke.py build-web
done=$(date +%s)
echo "web step: build $((built - start)) s, smoke test $((done - built)) s"
