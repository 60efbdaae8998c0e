#!/usr/bin/env bash
# Builds the game and its tests under AddressSanitizer and UndefinedBehaviorSanitizer (clang,
# with the fuzz targets' coverage) in build-sanitize/, and runs the whole test suite there
# with leak checking on. Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-sanitize
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DDICEPALACE_SANITIZE=ON >/dev/null
source scripts/sanitizer-env.sh
cmake --build "$out" --target dicepalace_tests content_tests
# Left out here: the SDL host's own tests, whose repeated SDL start and stop leaks inside
# libraries SDL loads and unloads again (LeakSanitizer cannot name their frames, so no
# suppression can be written for them), and the install test, which needs the game itself.
cd "$out" && ctest --output-on-failure -j2 -E '^(SdlHost\.|installed_game_read_only$)'
