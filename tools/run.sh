#!/usr/bin/env bash
# Installs what building and playing need, builds the host and plays the road of one typical shot
# headless. Extra arguments go to "vorlund run"; VL_JOBS sets the build's job count (the cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "${VL_JOBS:-$(nproc)}"
# The road of one typical shot: a player takes a rocket launcher and kills the rocketmen a spawner brings.
exec build/default/bin/vorlund run "Levels\\Road.lvl" --player Ava --input "Levels\\Road.input" --ticks 140 "$@"
