#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private X server (Xvfb) on a display number nobody
# else holds, then stops the server: there focus, activation and key routing are real.
#   tests/e2e/xvfb.sh COMMAND [ARGS...]
set -euo pipefail
command -v Xvfb >/dev/null || {
  echo "xvfb.sh: Xvfb is not installed (Debian package xvfb; ./kolva test installs it)" >&2
  exit 1
}
dir=$(mktemp -d)
pid=
stop() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT
# -displayfd: the server takes the first free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
pid=$!
while [ ! -s "$dir/display" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$dir/display")"
set +e
"$@"
status=$?
exit "$status"
