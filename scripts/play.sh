#!/usr/bin/env bash
# Quick start: install what is missing, build the game, and start it in a window.
# The daily reward asks a time server; when nothing answers on its default
# address, this starts the game's own (build/grovanta-timeserver) for as long
# as the game runs. Its log goes to the game's --data-dir when one is given,
# else to ~/.local/state/grovanta/ (or $XDG_STATE_HOME/grovanta/).
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the game needs to start: the tests and benchmarks are test.sh's.
BUILD_TARGETS="grovanta grovanta-timeserver" bash scripts/setup.sh

# The data folder the game is told to use, if any: "--data-dir DIR" or "--data-dir=DIR".
data_dir=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --data-dir) [ $((i + 1)) -lt ${#args[@]} ] && data_dir="${args[$((i + 1))]}" ;;
    --data-dir=*) data_dir="${args[$i]#--data-dir=}" ;;
  esac
done
log_dir="${data_dir:-${XDG_STATE_HOME:-$HOME/.local/state}/grovanta}"

TIME_HOST=127.0.0.1
TIME_PORT=8642
server_pid=""
if ! (exec 3<>"/dev/tcp/$TIME_HOST/$TIME_PORT") 2>/dev/null; then
  mkdir -p "$log_dir"
  ./build/grovanta-timeserver --port "$TIME_PORT" --bind "$TIME_HOST" >>"$log_dir/timeserver.log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT
fi

status=0
./build/grovanta "$@" || status=$?
exit "$status"
