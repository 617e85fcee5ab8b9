#!/bin/bash
# clang-tidy with the checks of .clang-tidy over the game (Classes/), the engine (engine/), the
# desktop program (desktop/), the game server (server/), the tests (tests/, without the static
# analyzer: see tests/.clang-tidy), the content tools (tools/), the benchmarks (bench/) and,
# when the build compiles it, jni/; every finding is an error.
# Needs a configured build for its compile_commands.json: scripts/tidy.sh [BUILD_DIR], default
# build/. The full output goes to BUILD_DIR/tidy.log; the summary names each finding once.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
BUILD="${1:-build}"
DB="$BUILD/compile_commands.json"
if [ ! -f "$DB" ]; then
  echo "tidy: no $DB; configure the build first (cmake -S . -B $BUILD)" >&2
  exit 1
fi

# Only sources the build compiles: their flags come from the database.
FILES=()
while IFS= read -r f; do
  grep -qF "\"file\": \"$ROOT/$f\"" "$DB" && FILES+=("$f")
done < <(git ls-files 'Classes/*.cpp' 'engine/*.cpp' 'desktop/*.cpp' 'server/*.cpp' 'jni/*.cpp' \
           'tests/*.cpp' 'tools/*.cpp' 'bench/*.cpp' 2>/dev/null ||
         find Classes engine desktop server jni tests tools bench -name '*.cpp')

log="$BUILD/tidy.log"
rc=0
printf '%s\0' "${FILES[@]}" |
  xargs -0 -P"${JOBS:-$(nproc)}" -n 1 clang-tidy -p "$BUILD" --quiet --warnings-as-errors='*' \
    --header-filter="^$ROOT/(Classes|engine|desktop|server|jni|tests|tools|bench)/" >"$log" 2>&1 || rc=$?
if [ $rc -ne 0 ]; then
  # A header's finding shows once per source that includes it; name it once.
  findings="$(grep -E ': (warning|error): ' "$log" | sed "s|^$ROOT/||" | sort -u)"
  echo "tidy: $(grep -c . <<<"$findings") finding(s) (details in $log):"
  sed 's/^/  /' <<<"$findings"
  [ -n "$findings" ] || tail -20 "$log"
  exit 1
fi
echo "tidy: ${#FILES[@]} sources clean"
