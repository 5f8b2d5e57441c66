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
    ;;
  cleanup)
    "$kolvadb" "$dir" stop
    location=$(cat "$dir/location" 2>/dev/null || true)
    rm -rf "$dir" ${location:+"$location"}
    ;;
esac
