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

# The cluster itself lives under /tmp: the postgres user may not reach a checkout in a private
# home, and a socket path must stay short. DIR/run points at its socket directory.
abs="$(mkdir -p "$(dirname "$dir")" && cd "$(dirname "$dir")" && pwd)/$(basename "$dir")"
real="/tmp/zorb-pg-$(printf %s "$abs" | md5sum | cut -c1-16)"

case "$cmd" in
start)
  shift 2
  [ -f "$real/data/postmaster.pid" ] && as_pg "$BIN/pg_ctl" -D "$real/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir" "$real"
  mkdir -p "$dir"
  if [ -z "$BIN" ]; then
    echo "PostgreSQL is not installed (scripts/install-deps.sh installs it)" | tee "$dir/missing"
    exit 0
  fi
  mkdir -p "$real/data" "$real/run"
  ln -s "$real/run" "$dir/run"
  [ "$(id -u)" -eq 0 ] && chown -R postgres "$real"
  as_pg "$BIN/initdb" -D "$real/data" -U zorb --auth=trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
  }
  opts="-c listen_addresses='' -c unix_socket_directories='$real/run' -c max_connections=600"
  for o in "$@"; do opts="$opts -c $o"; done
  as_pg "$BIN/pg_ctl" -D "$real/data" -l "$real/server.log" -w -t 60 -o "$opts" start >/dev/null || {
    cat "$real/server.log" >&2
    exit 1
  }
  echo "pg-cluster: running in $real"
  ;;
stop)
  if [ -f "$real/data/postmaster.pid" ]; then
    as_pg "$BIN/pg_ctl" -D "$real/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir" "$real"
  ;;
uri)
  echo "postgresql:///${3:?database name}?host=$real/run&user=zorb"
  ;;
*)
  echo "pg-cluster: start|stop|uri" >&2
  exit 2
  ;;
esac
