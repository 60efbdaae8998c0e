#!/usr/bin/env bash
# One entry point for players and developers:
#   ./build.sh play   install what is missing, build the game and its data, start it
#   ./build.sh test   install what is missing, build everything, run the whole test suite
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-play}
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
case "$what" in
  play) exec build/game/dicepalace ;;
  test) cd build && ctest --output-on-failure -j2 ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac
