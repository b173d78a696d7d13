#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and UndefinedBehaviorSanitizer, runs each
# fuzz target for a short bounded time (an input that takes more than a few seconds fails it as a hang),
# then every test. VL_JOBS sets the job count of the builds and the tests (the cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VL_JOBS:-$(nproc)}
bash tools/deps.sh test
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
# Only the GL driver's own leaks at exit are let through, by library name.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cmake --preset test
cmake --build --preset test -j "$jobs"

source tools/fuzz-common.sh
# One sequence of inputs for every run here, so that a finding comes back on the next run and on another
# machine; tools/fuzz-campaign.sh searches at random.
export FUZZ_SEED=${FUZZ_SEED:-1}
fuzz_build
for name in $(fuzz_targets); do
  echo "Fuzzing $name for ${FUZZ_SECONDS:-20} s"
  if ! fuzz_run "$name" "${FUZZ_SECONDS:-20}"; then
    tail -n 80 "build/fuzz/$name.log"
    # The log is all a clean machine keeps: the inputs go into it too, to be replayed elsewhere.
    for finding in build/fuzz/findings/"$name"/*; do
      [ -f "$finding" ] && [ "$(stat -c %s "$finding")" -le 65536 ] || continue
      echo "$finding, in base64:"
      base64 -w 0 "$finding"
      echo
    done
    echo "$name found a fault (log: build/fuzz/$name.log, input: build/fuzz/findings/$name/)" >&2
    exit 1
  fi
  grep -E "^#[0-9]+.*DONE" "build/fuzz/$name.log" | tail -n 1 || true
done

ctest --preset test -j "$jobs"
