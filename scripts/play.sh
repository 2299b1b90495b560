#!/usr/bin/env bash
# Quick start: install what is missing, build, and start the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/grovanta "$@"
