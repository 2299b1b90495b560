#!/usr/bin/env bash
# Builds the record reader's fuzz target with clang (libFuzzer, address and
# undefined-behaviour sanitizers) under build-fuzz/ and runs it; not part of
# the default build. Extra arguments go to libFuzzer, e.g.
#   bash fuzz/run.sh -runs=10000000
# (apt-get install -y clang where clang++ is missing.)
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build-fuzz/corpus
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc \
  fuzz/record_reader.cpp src/minigames/slidingtile/GameSerializer.cpp \
  src/minigames/slidingtile/NrbfReader.cpp src/minigames/slidingtile/NrbfWriter.cpp \
  src/minigames/slidingtile/RB_PlayerData.cpp -o build-fuzz/fuzz_record_reader
# The target itself stops at 16 KB asked for by one read; a second per input
# and a 64 MB cap on any one allocation catch a hang or a runaway early. An
# input that trips it is kept as build-fuzz/crash-*.
build-fuzz/fuzz_record_reader -artifact_prefix=build-fuzz/ -malloc_limit_mb=64 -timeout=1 -max_len=8192 "$@" build-fuzz/corpus fuzz/corpus
