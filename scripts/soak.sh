#!/bin/bash
# The long soak: a build with AddressSanitizer and UndefinedBehaviorSanitizer (build-soak/),
# then the soak test with many battles for several seeds, one process per seed in parallel.
# Each seed's run must end without a crash, a sanitizer report or a leak, and leave a save
# that passes SQLite's integrity check with a consistent profile (tests/soak/test_soak.cpp).
#   scripts/soak.sh                      1000 battles for each of the seeds 1 2 3 4
#   SOAK_BATTLES=200 SOAK_SEEDS="5 6" scripts/soak.sh
#   SOAK_SANITIZE=OFF scripts/soak.sh    the same on an optimised build without sanitizers
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
BATTLES="${SOAK_BATTLES:-1000}"
SEEDS="${SOAK_SEEDS:-1 2 3 4}"
SANITIZE="${SOAK_SANITIZE:-ON}"
BUILD="build-soak"
[ "$SANITIZE" = ON ] || BUILD="build-soak-plain"

scripts/install-deps.sh
GENERATOR=()
command -v ninja >/dev/null && GENERATOR=(-G Ninja)
[ -f "$BUILD/CMakeCache.txt" ] && GENERATOR=()
cmake -S . -B "$BUILD" "${GENERATOR[@]}" -DZORB_SANITIZE="$SANITIZE" -DZORB_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target zorb soak_tests

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export ZORB_SOAK_BATTLES="$BATTLES"

LOGS="$(mktemp -d)"
echo "soak: $BATTLES battles for each of the seeds $SEEDS ($BUILD, logs in $LOGS)"
pids=()
for seed in $SEEDS; do
  ZORB_SOAK_SEEDS="$seed" "$BUILD/tests/soak_tests" >"$LOGS/seed-$seed.log" 2>&1 &
  pids+=("$!:$seed")
done
failed=0
for entry in "${pids[@]}"; do
  pid="${entry%%:*}"
  seed="${entry##*:}"
  if wait "$pid"; then
    echo "soak: seed $seed passed"
  else
    echo "soak: seed $seed FAILED"
    tail -n 40 "$LOGS/seed-$seed.log"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "soak: all seeds passed"
exit "$failed"
