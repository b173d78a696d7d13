#!/usr/bin/env bash
# A long fuzzing campaign: every target (or those named) for MINUTES minutes each, all at once, one
# process per target. Prints per target the runs, their rate, the coverage (code edges and features),
# the corpus, the peak memory and what was found; exits 1 when anything was found.
#
#   bash tools/fuzz-campaign.sh MINUTES [fuzz_level fuzz_save ...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: bash tools/fuzz-campaign.sh MINUTES [TARGET ...]" >&2
  exit 2
fi
minutes=$1
shift
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
source tools/fuzz-common.sh
bash tools/deps.sh fuzz
fuzz_build >/dev/null

targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(fuzz_targets)
echo "Fuzzing ${targets[*]} for $minutes min each (timeout $FUZZ_TIMEOUT s per input)"
declare -A results
pids=()
for name in "${targets[@]}"; do
  [ -x "build/fuzz/bin/$name" ] || { echo "no target $name" >&2; exit 2; }
  fuzz_run "$name" $((minutes * 60)) &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then results[${targets[$i]}]=ok; else results[${targets[$i]}]=failed; fi
done

found=0
printf '%-14s %12s %9s %7s %8s %8s %8s  %s\n' target runs "runs/s" cov features corpus "rss MB" findings
for name in "${targets[@]}"; do
  log=build/fuzz/$name.log
  # The last status line holds the coverage; the final statistics the runs and the memory.
  status=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  [ -n "$runs" ] || runs=$(sed -E -n 's/^#([0-9]+).*/\1/p' <<<"$status")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
  cov=$(sed -E -n 's/.* cov: ([0-9]+).*/\1/p' <<<"$status")
  ft=$(sed -E -n 's/.* ft: ([0-9]+).*/\1/p' <<<"$status")
  corp=$(sed -E -n 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p' <<<"$status")
  what=none
  if [ "${results[$name]}" != ok ]; then
    found=1
    what=$(grep -m 1 -E '^==[0-9]+==ERROR|runtime error|ALARM|out-of-memory|leak|deadly signal' "$log" || echo "exit code not 0")
    what="$what (log $log; $(ls "build/fuzz/findings/$name" | wc -l) inputs in build/fuzz/findings/$name/)"
  fi
  printf '%-14s %12s %9s %7s %8s %8s %8s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" \
    "${rss:-?}" "$what"
done
exit $found
