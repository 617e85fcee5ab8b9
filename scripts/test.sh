#!/bin/bash
# The full check: a warnings-as-errors build with every test, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the program's headless smoke run
# (a CTest test in both builds). Exits non-zero on the first failure.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
JOBS="$(nproc)"

scripts/install-deps.sh

GENERATOR=()
command -v ninja >/dev/null && GENERATOR=(-G Ninja)

# Runs ctest in $1 and prints its summary lines, also when something failed.
run_ctest() {
  local dir="$1" log rc=0
  log="$(mktemp)"
  (cd "$dir" && ctest --output-on-failure -j"$JOBS") >"$log" 2>&1 || rc=$?
  if [ $rc -ne 0 ]; then cat "$log"; fi
  echo "== $dir:"
  grep -E "tests passed|tests failed|Total Test time|The following tests|^\s+[0-9]+ - " "$log" || true
  rm -f "$log"
  return $rc
}

configure() {
  local dir="$1"; shift
  local gen=("${GENERATOR[@]}")
  [ -f "$dir/CMakeCache.txt" ] && gen=()
  cmake -S . -B "$dir" "${gen[@]}" "$@" >/dev/null
}

echo "== build/ (warnings are errors)"
configure build -DZORB_WERROR=ON
cmake --build build -j"$JOBS"
run_ctest build

echo "== build-asan/ (AddressSanitizer + UndefinedBehaviorSanitizer)"
configure build-asan -DZORB_SANITIZE=ON -DZORB_BENCH=OFF
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0" run_ctest build-asan

echo "== all checks passed"
