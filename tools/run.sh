#!/usr/bin/env bash
# Installs what building and playing need, builds the host and plays the road of one typical shot
# headless. Extra arguments go to "vorlund run".
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
# The road of one typical shot: a player takes a rocket launcher and kills the rocketmen a spawner brings
# (without gibs: the debris that bursting bodies throw is not in the module yet).
exec build/default/bin/vorlund run "Levels\\Road.lvl" --player Ava --input "Levels\\Road.input" --ticks 140 "$@"
