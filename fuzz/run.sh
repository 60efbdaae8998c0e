#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside bytes (clang, libFuzzer, ASan and UBSan
# that stop at the first finding) in build-sanitize/ and runs each for a while, two at a time,
# from its seeds in fuzz/corpus/<target>/:
#   fuzz/run.sh [seconds per target, default 60] [target...]
# A crash, a hang (an input taking over 10 s) or a memory flood (over 2 GB) fails the run;
# the input that did it is left in build-sanitize/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
out=build-sanitize
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DDICEPALACE_SANITIZE=ON -DDICEPALACE_WERROR=ON >/dev/null
source scripts/sanitizer-env.sh
cmake --build "$out" --target fuzz_targets
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
run_one() {
  local target=$1 dir=$out/fuzz
  mkdir -p "$dir/corpus-$target"
  if (cd "$dir" && "./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "corpus-$target" "../../fuzz/corpus/$target" >"$target.log" 2>&1); then
    echo "$target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$target.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "$target: FAILED"; tail -n 60 "$dir/$target.log"; return 1
  fi
}
export -f run_one
export out seconds
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_one {}'
