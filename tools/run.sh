#!/usr/bin/env bash
# Builds the host and plays the demo level headless. Extra arguments go to "vorlund run".
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
# A player walks the demo level by the script of its controls.
exec build/default/bin/vorlund run "Levels\\Demo.lvl" --player Ava --input "Levels\\Demo.input" "$@"
