#!/bin/bash
# Builds the benchmarks in Release and runs each pinned to one core.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORB_TESTS=OFF >/dev/null
ninja -C build-bench bench_update bench_render
for b in build-bench/bench/bench_*; do
    taskset -c 1 "$b" --benchmark_min_time=0.5
done
