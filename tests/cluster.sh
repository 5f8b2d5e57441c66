#!/usr/bin/env bash
# CTest fixture: one throwaway cluster for the whole run, with the schema and the
# demo data loaded into the database every test clones.
#   tests/cluster.sh setup|cleanup DIR
set -euo pipefail
kolvadb=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/database/kolvadb
dir=$2
case "$1" in
  setup)
    "$kolvadb" "$dir" stop >/dev/null 2>&1 || true
    location=$(cat "$dir/location" 2>/dev/null || true)
    rm -rf "$dir" ${location:+"$location"}
    KOLVADB_FAST=1 "$kolvadb" "$dir" init
    "$kolvadb" "$dir" start
    "$kolvadb" "$dir" schema
    "$kolvadb" "$dir" demo
    # The numbers the tests give the requisitions they store by hand count as handed out.
    "$kolvadb" "$dir" psql -c "select setval('kolva_mat.sq_solicitacao_compra', 10000)" >/dev/null
    # One ERP user the server lets in without asking for a password: a confirmation by
    # password must not accept it. Every login is logged, so a test can look for secrets in
    # the server's log; statements are logged only where a test asks for it (per database).
    hba=$("$kolvadb" "$dir" psql -At -c "show hba_file")
    # An administrator of the rights data, for the SQL tests that log in as each user.
    "$kolvadb" "$dir" psql -c "create role \"ADMIN_TESTE\" login password 'Admin de teste' in role kolva_user, kolva_admin" >/dev/null
    "$kolvadb" "$dir" psql -c "create role \"SEM_SENHA\" login in role kolva_user" \
      -c "copy (select l from (values (1, 'local all \"SEM_SENHA\" trust'),
                                      (2, 'local all all scram-sha-256')) v(n, l) order by n)
            to '$hba'" \
      -c "alter system set log_connections = on" \
      -c "select pg_reload_conf()" >/dev/null
    ;;
  cleanup)
    "$kolvadb" "$dir" stop
    location=$(cat "$dir/location" 2>/dev/null || true)
    rm -rf "$dir" ${location:+"$location"}
    ;;
esac
