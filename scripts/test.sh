#!/bin/bash
# The full check: every source as clang-format leaves it, a warnings-as-errors build (jni/
# compiled too, against a JDK's jni.h) checked by clang-tidy (the tests, tools and benchmarks
# too) and run with every test, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the program's headless smoke run (a CTest test in both
# builds). Exits non-zero on the first failure.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
JOBS="${JOBS:-$(nproc)}"  # parallel jobs; JOBS=N in the environment caps them
export JOBS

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

# Builds $1; the compiler's output is shown only when the build fails.
build_dir() {
  local dir="$1" log rc=0
  log="$(mktemp)"
  cmake --build "$dir" -j"$JOBS" >"$log" 2>&1 || rc=$?
  if [ $rc -ne 0 ]; then cat "$log"; else echo "   $dir built"; fi
  rm -f "$log"
  return $rc
}

# Prints how long the step that began at $1 (in $SECONDS) took.
took() { echo "   ($((SECONDS - $1)) s)"; }

t=$SECONDS
echo "== format"
scripts/check-format.sh
took $t

t=$SECONDS
echo "== build/ (warnings are errors, jni/ compiled against the JDK's jni.h)"
configure build -DZORB_WERROR=ON -DZORB_JNI_CHECK=ON
build_dir build
took $t

t=$SECONDS
echo "== clang-tidy over the sources, tests, tools and benchmarks (findings are errors)"
scripts/tidy.sh build
took $t

t=$SECONDS
run_ctest build
took $t

t=$SECONDS
echo "== build-asan/ (AddressSanitizer + UndefinedBehaviorSanitizer)"
configure build-asan -DZORB_SANITIZE=ON -DZORB_BENCH=OFF
build_dir build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0" run_ctest build-asan
took $t

echo "== all checks passed (${SECONDS} s)"
