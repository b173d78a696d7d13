#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and UndefinedBehaviorSanitizer, runs each
# fuzz target for a short bounded time, then every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cmake --preset test
cmake --build --preset test

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for fuzzer in build/fuzz/bin/fuzz_*; do
  name=$(basename "$fuzzer")
  corpus=build/fuzz/corpus/${name#fuzz_}
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/${name#fuzz_}" ] && cp -n fuzz/corpus/"${name#fuzz_}"/* "$corpus"/ 2>/dev/null || true
  log=build/fuzz/$name.log
  echo "Fuzzing $name for ${FUZZ_SECONDS:-20} s"
  if ! "$fuzzer" -max_total_time="${FUZZ_SECONDS:-20}" "$corpus" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "$name found a fault (log: $log)" >&2
    exit 1
  fi
  grep -E "^Done|DONE" "$log" | tail -n 1 || true
done

ctest --preset test
