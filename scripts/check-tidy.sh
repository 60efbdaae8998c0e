#!/usr/bin/env bash
# clang-tidy's checks of .clang-tidy (bugs, performance, a few of readability) over every
# source of the game, its tests, tools, benchmarks and fuzz targets: each .cpp under src/,
# tests/, tools/, bench/ and fuzz/ that has compile commands in build/ (./build.sh test makes
# them). Any finding fails; a line that must stay as it is says why in a NOLINT comment.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || { echo "tidy: no build/compile_commands.json (build first)" >&2; exit 1; }
run-clang-tidy -p build -j "$(nproc)" -quiet "$PWD/(src|tests|tools|bench|fuzz)/.*\.cpp\$"
echo "tidy: no finding"
