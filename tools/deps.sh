#!/usr/bin/env bash
# Installs the Debian packages that are not there yet (only as root; otherwise names them): what building
# the host and playing need, and with "fuzz" the clang fuzz build on top, with "test" the tests (the
# sanitizer build, the fuzz build and the benchmarks) on top.
#   bash tools/deps.sh [fuzz|test ...]
set -euo pipefail
# The GL raster draws off screen on Mesa's software rasteriser (EGL, GLEW, libpng, FreeType and a face).
packages=(cmake ninja-build g++ nlohmann-json3-dev libegl-dev libgl1-mesa-dri libglew-dev libpng-dev libfreetype-dev
          fonts-dejavu-core)
fuzz=(clang libclang-rt-14-dev)
for set in "$@"; do
  case "$set" in
    fuzz) packages+=("${fuzz[@]}") ;;
    test) packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev "${fuzz[@]}") ;;
    *) echo "usage: bash tools/deps.sh [fuzz|test ...]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}; install them as root (apt-get install ${missing[*]})." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
