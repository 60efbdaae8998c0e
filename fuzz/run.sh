#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang's libFuzzer and runs each for a while:
#   fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out"
common=(src/platform/files.cpp)
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isrc)
clang++ "${flags[@]}" fuzz/settings_fuzz.cpp src/frame/settings_format.cpp "${common[@]}" -o "$out/settings_fuzz"
clang++ "${flags[@]}" fuzz/glyph_table_fuzz.cpp src/frame/glyph_table.cpp "${common[@]}" -o "$out/glyph_table_fuzz"
for target in settings_fuzz glyph_table_fuzz; do
  mkdir -p "$out/corpus-$target"
  "$out/$target" -max_total_time="$seconds" "$out/corpus-$target"
done
