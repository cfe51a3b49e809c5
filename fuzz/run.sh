#!/usr/bin/env bash
# fuzz/run.sh SECONDS [TARGET...]
# Builds the fuzz preset and runs each fuzz target (all four by default) for
# SECONDS on a copy of its seed corpus, two at a time. The checked-in seeds
# stay as they are. A target that crashes, hangs or fails a check makes the
# script fail; its input is kept in build/fuzz/findings/<target>/ and the
# end of its log is shown.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_definitions fuzz_information fuzz_reports fuzz_dialogs)

# Longest input per target: enough for many records, texts or actions. The
# dialogs' sessions get long at once (libFuzzer would otherwise lengthen them
# only slowly from the short seeds); a hundred actions still run quickly.
declare -A max_len=([fuzz_definitions]=16384 [fuzz_information]=8192 [fuzz_reports]=16384 [fuzz_dialogs]=200)
declare -A len_control=([fuzz_definitions]=100 [fuzz_information]=100 [fuzz_reports]=100 [fuzz_dialogs]=0)

if [ ! -f build/fuzz/build.ninja ]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The targets keep their scratch files here, so even a crashed run leaves none.
export ZIDIVIR2_FUZZ_DIR="$work"

run_target() {
  local target=$1 corpus="build/fuzz/corpus-run/$1" findings="build/fuzz/findings/$1"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$findings"
  cp fuzz/corpus/"$target"/* "$corpus"/
  build/fuzz/fuzz/"$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="${max_len[$target]}" -len_control="${len_control[$target]}" -print_final_stats=1 \
    -artifact_prefix="$findings/" \
    >"$work/$target.log" 2>&1
}

report() {
  local target=$1 status=$2 runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$' || echo "?")
  if [ "$status" -eq 0 ]; then
    echo "$target: clean, $runs inputs in ${seconds}s ($(grep -E '^#[0-9]+' "$work/$target.log" | tail -1 |
      grep -oE '(cov|ft|corp): [^ ]*' | tr '\n' ' ' | sed 's/ $//'))"
  else
    echo "$target: FAILED (inputs in build/fuzz/findings/$target/)"
    grep -E 'fuzz check failed|ERROR|general protection|win16:|SUMMARY' "$work/$target.log" | head -20
    tail -5 "$work/$target.log"
  fi
}

failed=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pair=("${targets[@]:i:2}")
  pids=()
  for target in "${pair[@]}"; do
    run_target "$target" &
    pids+=($!)
  done
  for k in "${!pair[@]}"; do
    status=0
    wait "${pids[$k]}" || status=$?
    report "${pair[$k]}" "$status"
    [ "$status" -eq 0 ] || failed=1
  done
done
exit "$failed"
