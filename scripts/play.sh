#!/bin/bash
# Builds the game (optimised, with debug info) into build/ and plays it; arguments go to zorb.
#   scripts/play.sh                       play in a window
#   scripts/play.sh --size 640x1136       the tall layout
#   scripts/play.sh --headless --run-for 5 --screenshot shot.png
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

scripts/install-deps.sh
GENERATOR=()
command -v ninja >/dev/null && GENERATOR=(-G Ninja)
# An existing build dir keeps its generator; only a fresh one gets Ninja.
[ -f build/CMakeCache.txt ] && GENERATOR=()
cmake -S . -B build "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zorb -j"$(nproc)"
exec build/zorb "$@"
