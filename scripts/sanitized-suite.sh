#!/usr/bin/env bash
# Builds the game and its tests under AddressSanitizer and UndefinedBehaviorSanitizer (clang,
# with the fuzz targets' coverage) in build-sanitize/, and runs the whole test suite there
# with leak checking on. Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-sanitize
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DDICEPALACE_SANITIZE=ON -DDICEPALACE_WERROR=ON >/dev/null
source scripts/sanitizer-env.sh
# The game itself too: the install test installs and plays it.
cmake --build "$out" --target dicepalace dicepalace_tests content_tests
cd "$out" && ctest --output-on-failure -j2
