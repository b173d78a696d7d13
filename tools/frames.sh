#!/usr/bin/env bash
# Builds the test preset and runs the frame tests (the GL test program's *Frames tests: the road, the weather's flame, the HUD and its passes).
#   tools/frames.sh            compares the frames with tests/Data/Frames
#   tools/frames.sh --update   writes the frames as the expected pictures instead (VL_UPDATE_FRAMES=1);
#                              look at them before committing. CI never updates.
# VL_JOBS sets the build's job count (the cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
update=0
case "${1:-}" in
  --update) update=1 ;;
  "") ;;
  *) echo "usage: tools/frames.sh [--update]" >&2; exit 2 ;;
esac
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
# Only the GL driver's own leaks at exit are let through, by library name.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cmake --preset test >/dev/null
cmake --build --preset test -j "${VL_JOBS:-$(nproc)}"
if [ "$update" = 1 ]; then
  export VL_UPDATE_FRAMES=1
else
  unset VL_UPDATE_FRAMES
fi
# The frames of the host's levels (RoadFrames, WeatherFrames, ArmoryFrames, SpraysFrames, CutSceneFrames,
# ThirdPersonFrames, SetPiecesFrames, ElementalsFrames, StormFrames, TurretsFrames, AddOnsFrames,
# CharactersFrames, FinalBossFrames, LarvaFrames, SummonerFrames, WormFrames), of the tests' own levels (PowerUpsFrames), of a world of a GL test's own (StonesFrames)
# and of the comparison's own test (Frames).
build/test/bin/vorlund_gl_tests --gtest_filter='*Frames.*'
if [ "$update" = 1 ]; then
  echo "Wrote the expected frames in tests/Data/Frames:"
  ls tests/Data/Frames
fi
