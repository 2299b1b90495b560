#!/usr/bin/env bash
# Quick start: install what is missing, build, and start the game in a window.
# The daily reward asks a time server; when nothing answers on its default
# address, this starts the game's own (build/grovanta-timeserver) for as long
# as the game runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

TIME_HOST=127.0.0.1
TIME_PORT=8642
server_pid=""
if ! (exec 3<>"/dev/tcp/$TIME_HOST/$TIME_PORT") 2>/dev/null; then
  mkdir -p "${XDG_STATE_HOME:-$HOME/.local/state}/grovanta"
  ./build/grovanta-timeserver --port "$TIME_PORT" --bind "$TIME_HOST" \
    >>"${XDG_STATE_HOME:-$HOME/.local/state}/grovanta/timeserver.log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT
fi

status=0
./build/grovanta "$@" || status=$?
exit "$status"
