# What tools/test.sh and tools/fuzz-campaign.sh share: the fuzz build, each target's corpus and options.
# Sourced from the repository's top folder.

# Seconds one input may take; an input that takes longer is a hang, and fails the run.
FUZZ_TIMEOUT=${FUZZ_TIMEOUT:-5}

fuzz_build() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "${VL_JOBS:-$(nproc)}"
}

# The targets' names (fuzz_level, ...).
fuzz_targets() {
  for fuzzer in build/fuzz/bin/fuzz_*; do basename "$fuzzer"; done
}

# The working corpus of a target, seeded from fuzz/corpus: what a run finds stays in build/.
fuzz_corpus() {
  local corpus=build/fuzz/corpus/${1#fuzz_}
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/${1#fuzz_}" ]; then cp -n fuzz/corpus/"${1#fuzz_}"/* "$corpus"/ 2>/dev/null || true; fi
  echo "$corpus"
}

# Options of a target beyond the common ones.
fuzz_options() {
  case "$1" in
    fuzz_level) echo "-max_len=65536" ;;  # room for solids of a thousand faces and more
  esac
}

# Runs a target for a number of seconds; its log is build/fuzz/NAME.log, the inputs it finds faults with
# land in build/fuzz/findings/NAME/ (emptied first). Fails when it finds something.
fuzz_run() {
  local name=$1 seconds=$2 findings=build/fuzz/findings/$1
  rm -rf "$findings"
  mkdir -p "$findings"
  # shellcheck disable=SC2046
  build/fuzz/bin/"$name" -max_total_time="$seconds" -timeout="$FUZZ_TIMEOUT" -print_final_stats=1 \
    -artifact_prefix="$findings/" ${FUZZ_SEED:+-seed="$FUZZ_SEED"} $(fuzz_options "$name") "$(fuzz_corpus "$name")" >"build/fuzz/$name.log" 2>&1
}
