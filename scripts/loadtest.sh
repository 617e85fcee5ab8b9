#!/bin/bash
# The game server at scale: N simulated players (registration, init, gifts, asks, score syncs,
# uploads) against 1 and 3 zorb-server processes on one SQLite file and on one PostgreSQL
# database (a throwaway cluster, unix socket only), loopback only, bounded in time and in
# requests. After each run an audit query proves the invariants: stamina given = stamina
# received, at most 10 gifts per giver per day, unique nicknames. Writes the figures into
# docs/performance.md (between its scale markers); exits non-zero when an audit fails.
#   scripts/loadtest.sh       LOADTEST_PLAYERS=200 LOADTEST_SECONDS=10 LOADTEST_REQUESTS=300000
#                             LOADTEST_BUILD=build-bench
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
BUILD="${LOADTEST_BUILD:-build-bench}"
PLAYERS="${LOADTEST_PLAYERS:-200}"
SECS="${LOADTEST_SECONDS:-10}"
REQUESTS="${LOADTEST_REQUESTS:-300000}"
SALT="load-salt"

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORB_SANITIZE=OFF -DZORB_BENCH=ON >/dev/null
fi
cmake --build "$BUILD" -j6 --target zorb-server player_load >/dev/null

WORK="$(mktemp -d /tmp/zorb-load.XXXXXX)"
chmod 755 "$WORK"
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  "$ROOT/scripts/pg-cluster.sh" stop "$WORK/pg" >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT
echo "$SALT" >"$WORK/salt"

"$ROOT/scripts/pg-cluster.sh" start "$WORK/pg" >/dev/null
HAVE_PG=1
[ -f "$WORK/pg/missing" ] && HAVE_PG=0 && echo "loadtest: $(cat "$WORK/pg/missing"); PostgreSQL runs skipped"

AUDIT="SELECT (SELECT count(*) FROM gift_log),
 (SELECT COALESCE(sum(power + power_taken), 0) FROM games),
 (SELECT COALESCE(sum(power_taken), 0) FROM games),
 (SELECT count(*) FROM (SELECT 1 FROM gift_log GROUP BY game, giver, day HAVING count(*) > 10) AS o),
 (SELECT count(*) FROM (SELECT username FROM accounts WHERE username IS NOT NULL GROUP BY username HAVING count(*) > 1) AS d),
 (SELECT count(*) FROM accounts WHERE username IS NOT NULL)"

failed=0
: >"$WORK/results"
run() {  # run STORE SERVERS
  local store="$1" n="$2" db
  if [ "$store" = sqlite ]; then
    db="$WORK/load-$n.db"
  else
    psql -q "postgresql:///postgres?host=$WORK/pg/run&user=zorb" -c "CREATE DATABASE load$n"
    db="postgresql:///load$n?host=$WORK/pg/run&user=zorb"
  fi
  PIDS=()
  local ports=()
  for i in $(seq 1 "$n"); do
    rm -f "$WORK/port$i"
    "$BUILD/server/zorb-server" --listen 127.0.0.1:0 --port-file "$WORK/port$i" --db "$db" \
      --salt-file "$WORK/salt" >"$WORK/server$i.log" 2>&1 &
    PIDS+=($!)
  done
  for i in $(seq 1 "$n"); do
    for _ in $(seq 1 500); do [ -s "$WORK/port$i" ] && break; sleep 0.02; done
    ports+=("$(cat "$WORK/port$i")")
  done
  local list
  list="$(IFS=,; echo "${ports[*]}")"
  echo "== $store, $n server(s)"
  rm -f "$WORK/run.json"
  "$BUILD/server/player_load" --ports "$list" --players "$PLAYERS" --seconds "$SECS" \
    --requests "$REQUESTS" --salt "$SALT" --json "$WORK/run.json" || failed=1
  for p in "${PIDS[@]}"; do kill "$p"; wait "$p" || true; done
  PIDS=()
  # What the database said to each request answered 503.
  grep -h "zorb-server: store failed\|zorb-server: no connection" "$WORK"/server*.log |
    sed 's/ (try [0-9]*)//' | sort | uniq -c | sort -rn | head -5 || true
  local audit
  if [ "$store" = sqlite ]; then
    audit="$(sqlite3 -separator ' ' "$db" "$AUDIT")"
  else
    audit="$(psql -At -F ' ' "$db" -c "$AUDIT")"
  fi
  echo "audit: given received handed_over over_limit duplicate_names names = $audit"
  python3 - "$WORK/run.json" "$store" "$n" "$audit" >>"$WORK/results" <<'PY' || failed=1
import json, sys
r = json.load(open(sys.argv[1]))
given, received, handed, over, dup, names = map(int, sys.argv[4].split())
# Received: handed over by an init (which the players counted) or still waiting for the next.
ok = (given == received == r["giftsAccepted"] and handed == r["staminaReceived"] and over == 0
      and dup == 0 and names == r["namesWon"])
r.update(store=sys.argv[2], n=int(sys.argv[3]), given=given, received=received, handed=handed,
         over=over, dup=dup, names=names, audit=ok)
print(json.dumps(r))
if not ok:
    sys.stderr.write("loadtest: AUDIT FAILED %s\n" % r)
    sys.exit(1)
PY
}

run sqlite 1
run sqlite 3
if [ "$HAVE_PG" = 1 ]; then
  run postgres 1
  run postgres 3
fi

python3 - "$ROOT" "$WORK/results" "$PLAYERS" "$SECS" "$REQUESTS" <<'PY'
import json, os, sys
root, path, players, secs, reqs = sys.argv[1:6]
rows = [json.loads(l) for l in open(path) if l.strip()]
load = os.getloadavg()[0]
lines = [
    "Measured by `scripts/loadtest.sh` (`LOADTEST_PLAYERS=%s LOADTEST_SECONDS=%s LOADTEST_REQUESTS=%s`, Release build) on %d cores, load average %.1f at the end; every run on a fresh database, players spread evenly over the servers' loopback ports, the mix: 2/6 gifts, 1/6 asks, 1/6 score syncs, 1/6 uploads, 1/6 inits. PostgreSQL 15 runs in a throwaway cluster with its default durability (fsync on), SQLite with `synchronous = FULL`." % (
        players, secs, reqs, os.cpu_count(), load),
    "",
    "Requests (failed): a failed request got no answer within 30 s or a status other than 200 (503 is a unit of work that kept losing races after about a second of retries: \"the store is busy, try again\"); the failures by status follow the table.",
    "",
    "| Store | Servers | Requests/s | p50 | p99 | Requests (failed) | Gifts accepted = stamina received | Audit |",
    "|---|---|---|---|---|---|---|---|",
]
for r in rows:
    lines.append("| %s | %d | %.0f | %.2f ms | %.2f ms | %d (%d) | %d = %d | %s |" % (
        "SQLite" if r["store"] == "sqlite" else "PostgreSQL", r["n"], r["perSecond"], r["p50Ms"],
        r["p99Ms"], r["requests"], r["failed"], r["given"], r["received"],
        "clean" if r["audit"] else "**failed**"))
lines.append("")
for r in rows:
    if r["failed"]:
        lines.append("- %s, %d server(s): failed requests by status: %s" % (
            "SQLite" if r["store"] == "sqlite" else "PostgreSQL", r["n"],
            ", ".join("%s × %d" % (k, v) for k, v in r.get("failedByStatus", {}).items())))
doc_path = root + "/docs/performance.md"
doc = open(doc_path).read()
begin, end = "<!-- scale figures: written by scripts/loadtest.sh -->", "<!-- end scale figures -->"
a, b = doc.find(begin), doc.find(end)
if a < 0 or b < a:
    sys.exit("docs/performance.md has no scale figures markers")
doc = doc[:a + len(begin)] + "\n" + "\n".join(lines) + "\n" + doc[b:]
open(doc_path, "w").write(doc)
print("\n".join(lines[2:]))
PY
exit "$failed"
