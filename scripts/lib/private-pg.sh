# Throw-away PostgreSQL cluster for the demo, the tests and the benchmarks.
# Source this file, then call `private_pg_start SCALE [SEED]`. The cluster
# lives in a temporary folder, listens only on a Unix socket inside it, and
# is stopped and removed by an EXIT trap, also when the caller fails or is
# interrupted. It never touches a system cluster.
#
# After start, PGHOST, PGPORT, PGUSER and PGDATABASE name the new database.
# `private_pg_start_standby` then adds a hot standby that streams from it.

PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
# The day the tests' data ends on, whatever the calendar says: the tests name
# the periods of that data (see docs/testing.md). Exported as DEMO_AS_OF by
# the scripts whose output must not depend on the day they run.
TEST_DATA_AS_OF=2026-12-15
PRIVATE_PG_DIR=""
_private_pg_owner=""

_private_pg_as_owner() {
  if [[ -n $_private_pg_owner ]]; then
    runuser -u "$_private_pg_owner" -- "$@"
  else
    "$@"
  fi
}

private_pg_stop() {
  if [[ -n $PRIVATE_PG_DIR && -d $PRIVATE_PG_DIR ]]; then
    local data
    for data in "$PRIVATE_PG_DIR/standby" "$PRIVATE_PG_DIR/data"; do
      if [[ -f $data/postmaster.pid ]]; then
        _private_pg_as_owner "$PG_BIN/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
      fi
    done
    rm -rf "$PRIVATE_PG_DIR"
  fi
  PRIVATE_PG_DIR=""
}

# private_pg_start SCALE [SEED]: SCALE is a demo-data scale (tiny, demo,
# bench) or "none" for an empty schema.
private_pg_start() {
  local scale=${1:-tiny} seed=${2:-1}
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

  PRIVATE_PG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/private-pg.XXXXXX")
  trap private_pg_stop EXIT
  trap 'exit 130' INT TERM

  # initdb refuses to run as root: the cluster then belongs to "postgres".
  if [[ $(id -u) -eq 0 ]]; then
    _private_pg_owner=postgres
    chown "$_private_pg_owner" "$PRIVATE_PG_DIR"
    chmod 755 "$PRIVATE_PG_DIR"
  fi

  _private_pg_as_owner "$PG_BIN/initdb" -D "$PRIVATE_PG_DIR/data" -U postgres \
    --auth=trust --encoding=UTF8 --locale=C.UTF-8 >"$PRIVATE_PG_DIR/initdb.log" 2>&1 \
    || { cat "$PRIVATE_PG_DIR/initdb.log" >&2; return 1; }
  cat >>"$PRIVATE_PG_DIR/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$PRIVATE_PG_DIR'
port = 5432
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 512MB
work_mem = 64MB
random_page_cost = 1.1
effective_cache_size = 4GB
maintenance_work_mem = 512MB
max_wal_size = 4GB
max_connections = 100
datestyle = 'ISO, DMY'
CONF
  _private_pg_as_owner "$PG_BIN/pg_ctl" -D "$PRIVATE_PG_DIR/data" -l "$PRIVATE_PG_DIR/server.log" -w start >/dev/null \
    || { cat "$PRIVATE_PG_DIR/server.log" >&2; return 1; }

  export PGHOST=$PRIVATE_PG_DIR PGPORT=5432 PGUSER=postgres PGDATABASE=norva
  unset PGPASSWORD PGSERVICE
  psql -q -d postgres -c "CREATE DATABASE norva" >/dev/null
  if [[ $scale != none ]]; then
    "$root/scripts/load-demo-db" "$scale" "$seed"
  fi
}

# private_pg_start_standby: after private_pg_start, starts a hot standby of
# the private cluster (pg_basebackup -R: a streaming replica, read-only) on
# port 5433 of the same socket folder, waits until it has replayed all the
# primary has written, and exports STANDBY_CONNINFO, the libpq connection
# string of its database. It is stopped and removed with the cluster.
private_pg_start_standby() {
  local standby=$PRIVATE_PG_DIR/standby
  _private_pg_as_owner "$PG_BIN/pg_basebackup" -h "$PRIVATE_PG_DIR" -p 5432 -U postgres \
    -D "$standby" -R -X stream --checkpoint=fast >"$PRIVATE_PG_DIR/basebackup.log" 2>&1 \
    || { cat "$PRIVATE_PG_DIR/basebackup.log" >&2; return 1; }
  printf "port = 5433\nhot_standby_feedback = on\n" >>"$standby/postgresql.conf"
  _private_pg_as_owner "$PG_BIN/pg_ctl" -D "$standby" -l "$PRIVATE_PG_DIR/standby.log" -w start >/dev/null \
    || { cat "$PRIVATE_PG_DIR/standby.log" >&2; return 1; }
  export STANDBY_CONNINFO="host=$PRIVATE_PG_DIR port=5433 user=postgres dbname=$PGDATABASE"
  local written
  written=$(psql -XAtq -c "SELECT pg_current_wal_lsn()")
  for _ in $(seq 600); do
    if [[ $(psql -XAtq -d "$STANDBY_CONNINFO" \
              -c "SELECT pg_last_wal_replay_lsn() >= '$written'::pg_lsn") == t ]]; then
      return 0
    fi
    sleep 0.1
  done
  echo "private-pg: the standby did not catch up with the primary" >&2
  return 1
}
