#!/bin/bash
# Fails when a tracked C++ source or header differs from what clang-format (with the repository's
# .clang-format) would make of it, and names those files.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' FILES < <(git ls-files -z '*.cpp' '*.h')
else
  mapfile -d '' FILES < <(find Classes engine desktop jni tests tools bench \
                                \( -name '*.cpp' -o -name '*.h' \) -print0)
fi

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
rc=0
printf '%s\0' "${FILES[@]}" |
  xargs -0 -P"${JOBS:-$(nproc)}" -n 16 clang-format --dry-run -Werror >"$log" 2>&1 || rc=$?
if [ $rc -ne 0 ]; then
  echo "format: these files are not as clang-format leaves them (fix: clang-format -i FILE...):"
  grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' "$log" | cut -d: -f1 | sort -u | sed 's/^/  /'
  grep -q 'error' "$log" || cat "$log"
  exit 1
fi
echo "format: ${#FILES[@]} files as clang-format leaves them"
