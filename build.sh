#!/usr/bin/env bash
# One entry point for players and developers:
#   ./build.sh play   install what is missing, build the game and its data, start it
#   ./build.sh test   install what is missing, build everything, run the whole test suite
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-play}
case "$what" in
  play)
    scripts/install-deps.sh play
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    # Only the game and its data: the tests wait for "test".
    cmake --build build --target dicepalace game_data
    exec build/game/dicepalace
    ;;
  test)
    scripts/install-deps.sh test
    # CI sets DICEPALACE_WERROR=ON: a warning then fails the build.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDICEPALACE_WERROR="${DICEPALACE_WERROR:-OFF}" >/dev/null
    cmake --build build
    cd build && ctest --output-on-failure -j2
    ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac
