#!/usr/bin/env bash
# The shared library's dynamic symbol table holds exactly the host's three entry points.
set -euo pipefail
expected=$'DBSync\nLibExit\nexecuta_confirma_compra'
actual=$(nm -D --defined-only "$1" | awk '$2 ~ /^[TtWwDdBbRrVvi]$/ {print $3}' | sed 's/@.*//' | sort)
if [ "$actual" != "$expected" ]; then
  echo "exported symbols differ from the three entry points:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
