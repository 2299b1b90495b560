#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer under build-asan/ and runs every test there.
# Not part of the quick start or CI: a slower sweep for memory faults (a use
# after free, a leak of our own objects, an overflow) and undefined behaviour
# that a Release run passes by luck. Needs the packages scripts/setup.sh
# installs; arguments go to ctest (e.g. -R TreeInfo).
#
# --thread (first argument) builds with ThreadSanitizer under build-tsan/
# instead: a sweep for data races between the game and the threads it starts
# (the web requests' workers, the test's time server). Address and thread
# checks cannot share one build.
set -euo pipefail
cd "$(dirname "$0")/.."

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if [[ "${1:-}" == "--thread" ]]; then
  shift
  BUILD=build-tsan
  FLAGS="-fsanitize=thread -fno-omit-frame-pointer"
  LINK="-fsanitize=thread"
  # A report fails the test it came from (exit code 66), in the test binary
  # and in the game and time server processes the tests start.
  export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:second_deadlock_stack=1"
else
  BUILD=build-asan
  FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  LINK="-fsanitize=address,undefined"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS=print_stacktrace=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
fi

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGROVANTA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LINK" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
cd "$BUILD"
# Sanitized code runs several times slower: a longer timeout than the quick start's.
ctest --output-on-failure -j"$(nproc)" --timeout 900 "$@"
