#!/usr/bin/env bash
# Formats the C++ sources (src, tests, bench, tools, fuzz) in place with clang-format and .clang-format.
#   scripts/format.sh            format every file
#   scripts/format.sh --check    change nothing; list the files that differ and fail if there are any
#   scripts/format.sh [--check] FILE...   only these files
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "format.sh: $CLANG_FORMAT not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

files=()
if [ $# -gt 0 ]; then
  files=("$@")
else
  # The tracked files, so build folders and files not yet added are left alone.
  mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
    'bench/*.h' 'bench/*.cpp' 'tools/*.h' 'tools/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
fi
[ ${#files[@]} -gt 0 ] || exit 0

jobs=$(nproc 2>/dev/null || echo 2)
if [ $check -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$jobs" "$CLANG_FORMAT" -i --style=file
  exit 0
fi

# One file name per line for each file that would change, then a count. Any other complaint of
# clang-format (an unreadable .clang-format, a missing file) fails the check as it is.
status=0
out=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 32 -P "$jobs" "$CLANG_FORMAT" --dry-run --Werror --style=file 2>&1) || status=$?
bad=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$out" | sort -u)
if [ -n "$bad" ]; then
  echo "$bad"
  echo "format.sh: $(wc -l <<<"$bad") of ${#files[@]} files are not formatted; run scripts/format.sh" >&2
  exit 1
fi
if [ $status -ne 0 ]; then
  echo "$out" >&2
  exit 2
fi
echo "format.sh: ${#files[@]} files formatted"
