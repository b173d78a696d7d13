#!/usr/bin/env bash
# Installs a build into a prefix, moves the prefix elsewhere and plays from there: the host must find its
# libraries and its data relative to itself, never in the build folder or the sources.
# usage: [CMAKE=cmake] check_install.sh BUILD_DIR VERSION BINDIR LIBDIR DATADIR (the last three below
# the prefix)
set -euo pipefail
build=$1 version=$2 bindir=$3 libdir=$4 datadir=$5
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorlund-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"${CMAKE:-cmake}" --install "$build" --prefix "$tmp/installed" >/dev/null
mv "$tmp/installed" "$tmp/moved"
prefix=$tmp/moved
host=$prefix/$bindir/vorlund

for f in "$host" "$prefix/$libdir/libEngine.so.1" "$prefix/$libdir/libVorlund.so.1" "$prefix/$libdir/libVorlund.so" \
         "$prefix/$libdir/libEngineGL.so.1" "$prefix/$libdir/libVorlundGL.so.1" \
         "$prefix/$datadir/Levels/Demo.lvl" "$prefix/$datadir/Classes/Player.ecl"; do
  [ -e "$f" ] || fail "$f was not installed"
done

# Every search path is relative to the file that holds it; each library is known by its versioned name.
for f in "$host" "$prefix/$libdir"/lib{Engine,Vorlund,EngineGL,VorlundGL}.so.1; do
  runpath=$(readelf -d "$f" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  [ -n "$runpath" ] || fail "$f has no RUNPATH"
  IFS=: read -ra entries <<<"$runpath"
  for e in "${entries[@]}"; do
    [[ $e == '$ORIGIN'* ]] || fail "$f searches '$e', not a folder relative to itself"
  done
done
for lib in Engine Vorlund; do
  soname=$(readelf -d "$prefix/$libdir/lib$lib.so.1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "lib$lib.so.1" ] || fail "lib$lib.so.1 has the soname '$soname'"
done

# Nothing of the environment points the host at the build.
run() { (cd / && env -i PATH=/usr/bin:/bin "$@"); }

out=$(run "$host" --version) || fail "--version exited $?"
[ "$out" = "vorlund $version" ] || fail "--version printed '$out', not 'vorlund $version'"

# The demo plays from the moved prefix as from the build, with the libraries of the prefix.
args=(run 'Levels\Demo.lvl' --player Ava --input 'Levels\Demo.input')
expected=$(run "$build/bin/vorlund" "${args[@]}") || fail "the build's host exited $? on the demo"
got=$(run env LD_DEBUG=libs LD_DEBUG_OUTPUT="$tmp/ld" "$host" "${args[@]}") || fail "the installed host exited $? on the demo"
[ "$got" = "$expected" ] || fail "the installed host printed otherwise than the build's: $(diff <(echo "$expected") <(echo "$got") | head -20)"
for lib in libEngine libVorlund; do
  loaded=$(cat "$tmp"/ld.* | sed -n "s/.*calling init: \(.*\/$lib\.so.*\)/\1/p")
  [ -n "$loaded" ] || fail "$lib was not loaded"
  while read -r path; do
    [[ $path == "$prefix/"* ]] || fail "$lib was loaded from $path, outside the prefix"
  done <<<"$loaded"
done

# The drawing part is found beside the installed engine when a frame is asked for (a machine without a
# GL context may still refuse the frames, for that reason alone).
out=$(run "$host" run 'Levels\Demo.lvl' --player Ava --ticks 1 --frames "$tmp/frames" 2>&1) || true
[[ $out != *"drawing part would not load"* ]] || fail "the installed host did not find its drawing part: $out"

# A level only the prefix holds plays: the data root is the installed one.
printf 'vorlund-level 1\nworld "Installed"\n' >"$prefix/$datadir/Levels/OnlyInstalled.lvl"
out=$(run "$host" run 'Levels\OnlyInstalled.lvl' --ticks 1) || fail "the installed host did not play a level of its own data root"
echo "installed, moved and played from $prefix"
