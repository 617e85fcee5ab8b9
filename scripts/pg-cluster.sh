#!/bin/bash
# A throwaway PostgreSQL cluster for the server's tests and the load test: initdb into DIR,
# listening only on a unix socket in DIR/run (no TCP port, so the clusters of parallel builds
# never collide), trust authentication for the user "zorb", removed by "stop".
#   scripts/pg-cluster.sh start DIR [postgres -c options...]
#   scripts/pg-cluster.sh stop DIR
#   scripts/pg-cluster.sh uri DIR DBNAME     the --db value for a database of that cluster
# Without PostgreSQL installed, "start" writes DIR/missing, says so and succeeds: the tests
# that need the cluster then skip with that message.
set -euo pipefail
cmd="${1:?start|stop|uri}"
dir="${2:?cluster directory}"

BIN="${PG_BIN:-}"
if [ -z "$BIN" ]; then
  for d in /usr/lib/postgresql/*/bin; do
    [ -x "$d/initdb" ] && BIN="$d"
  done
fi
# PostgreSQL refuses to run as root; the cluster then belongs to the postgres user.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$cmd" in
start)
  shift 2
  [ -f "$dir/data/postmaster.pid" ] && as_pg "$BIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ -z "$BIN" ]; then
    echo "PostgreSQL is not installed (scripts/install-deps.sh installs it)" | tee "$dir/missing"
    exit 0
  fi
  mkdir -p "$dir/data" "$dir/run"
  [ "$(id -u)" -eq 0 ] && chown -R postgres "$dir"
  as_pg "$BIN/initdb" -D "$dir/data" -U zorb --auth=trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
  }
  opts="-c listen_addresses='' -c unix_socket_directories='$dir/run' -c max_connections=600"
  for o in "$@"; do opts="$opts -c $o"; done
  as_pg "$BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$opts" start >/dev/null || {
    cat "$dir/server.log" >&2
    exit 1
  }
  echo "pg-cluster: running in $dir"
  ;;
stop)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_pg "$BIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir"
  ;;
uri)
  echo "postgresql:///${3:?database name}?host=$dir/run&user=zorb"
  ;;
*)
  echo "pg-cluster: start|stop|uri" >&2
  exit 2
  ;;
esac
