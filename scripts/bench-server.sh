#!/bin/bash
# The game server under load: builds zorb-server and its load driver in Release, fills a
# database with 10,000 players of 50 friends each, has 100 keep-alive loopback clients send
# signed init requests for 10 s, and writes the figures into docs/performance.md (the table
# between its server markers). scripts/bench.sh runs it last.
#   scripts/bench-server.sh                   (BENCH_BUILD=build-x for another build folder)
#   SERVER_LOAD_SECONDS=30 scripts/bench-server.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
BUILD="${BENCH_BUILD:-build-bench}"
SECONDS_RUN="${SERVER_LOAD_SECONDS:-10}"

GENERATOR=()
command -v ninja >/dev/null && GENERATOR=(-G Ninja)
[ -f "$BUILD/CMakeCache.txt" ] && GENERATOR=()
cmake -S . -B "$BUILD" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=Release -DZORB_SANITIZE=OFF \
  -DZORB_BENCH=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target zorb-server server_load

OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
echo "== server_load"
"$BUILD/server/server_load" --players 10000 --friends 50 --clients 100 --seconds "$SECONDS_RUN" \
  --json "$OUT/load.json"

python3 - "$ROOT" "$OUT/load.json" "$SECONDS_RUN" <<'PY'
import json, sys

root, path, secs = sys.argv[1:4]
with open(path) as f:
    r = json.load(f)


def verdict(ok):
    return "met" if ok else "**not met**"


cmd = "`build-bench/server/server_load --players 10000 --friends 50 --clients 100 --seconds %s`" % secs
lines = [
    "Measured by `scripts/bench-server.sh` on %d cores; the machine's load average was %.1f at the start and %.1f at the end of the run (above the core count, the clients, the server and other work queue for the cores, which shows first in the tail latency)." % (
        r["cores"], r["loadBefore"], r["loadAfter"]),
    "",
    "| What | Goal | Measured | Goal met | Reproduce |",
    "|---|---|---|---|---|",
    "| signed init requests answered per second, %d keep-alive loopback clients, %d players with %d friends each (%d replies in %.1f s, %d failed) | ≥ 5,000 | %.0f | %s | %s |" % (
        r["clients"], r["players"], r["friends"], r["replies"], r["seconds"], r["failed"], r["perSecond"],
        verdict(r["perSecond"] >= 5000 and r["failed"] == 0), cmd),
    "| p99 latency of those requests (p50 %.2f ms, p99.9 %.2f ms, max %.2f ms) | < 20 ms | %.2f ms | %s | as above |" % (
        r["p50Ms"], r["p999Ms"], r["maxMs"], r["p99Ms"], verdict(r["p99Ms"] < 20)),
    "| the server's CPU time per init reply (user + system over the run, from `/proc`), which the load of the machine does not change: how many replies a second the cores could carry | — | %.0f µs | | as above |" % r["serverCpuUsPerReply"],
]
doc_path = root + "/docs/performance.md"
with open(doc_path) as f:
    doc = f.read()
begin, end = "<!-- server figures: written by scripts/bench-server.sh -->", "<!-- end server figures -->"
a, b = doc.find(begin), doc.find(end)
if a < 0 or b < a:
    sys.exit("docs/performance.md has no server figures markers")
doc = doc[:a + len(begin)] + "\n" + "\n".join(lines) + "\n" + doc[b:]
with open(doc_path, "w") as f:
    f.write(doc)
print("wrote the server figures into docs/performance.md")
PY
