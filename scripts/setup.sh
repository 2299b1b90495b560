#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing) and
# configures and builds it in Release under build/: every target, or only
# those named in BUILD_TARGETS (e.g. BUILD_TARGETS="grovanta grovanta-timeserver").
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  fonts-noto-cjk fonts-noto-core libfontconfig-dev libcairo2-dev
  libbox2d-dev libgmp-dev libsqlite3-dev libtomlplusplus-dev
  libtweeny-dev libspdlog-dev libcli11-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb  # a display in memory: the tests that end the game in its window by signals and record it open it there
  xdotool  # clicks and keys sent to that window, for the test of a window recording
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
