#!/usr/bin/env bash
# Runs one SQL test file in a fresh database cloned from the cluster's loaded
# database; the file fails the test by raising an error (ASSERT, RAISE EXCEPTION).
#   tests/sqltest.sh CLUSTER_DIR FILE.sql
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
kolvadb=$here/../database/kolvadb
cluster=$1
file=$2
db="t_sql_$$_$RANDOM"
# Another test cloning the template at the same moment may hold it for an instant.
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  KOLVADB_DBNAME=postgres "$kolvadb" "$cluster" psql -c "CREATE DATABASE $db TEMPLATE kolva" \
    >/dev/null 2>&1 && break
  [ "$attempt" = 10 ] && { echo "cannot create $db" >&2; exit 1; }
  sleep 0.3
done
trap 'KOLVADB_DBNAME=postgres "$kolvadb" "$cluster" psql -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" >/dev/null' EXIT
KOLVADB_DBNAME=$db "$kolvadb" "$cluster" psql -f "$file"
echo "$(basename "$file"): passed"
