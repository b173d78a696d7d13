#!/usr/bin/env bash
# Makes the fuzzers' combat seeds again: mid-combat saves for fuzz_save, played by the host from the
# README's levels and the combat levels of fuzz/levels/, and the combat levels for fuzz_level with the
# byte that joins a player in front. The host plays the same bytes for the same options, so the seeds
# come out as they are committed unless a level or the module changed.
#
#   bash tools/fuzz-corpus.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/fuzz-common.sh
bash tools/deps.sh fuzz
fuzz_build >/dev/null
vorlund=build/fuzz/bin/vorlund
saves=fuzz/corpus/save
levels=fuzz/corpus/level

# save NAME LEVEL INPUT TICKS WHAT: plays LEVEL with Ava for TICKS ticks and saves; the save must hold
# WHAT (a pattern of its dump), so that a level that plays otherwise does not quietly make a seed
# without the fight.
save() {
  local name=$1 level=$2 input=$3 ticks=$4 what=$5
  "$vorlund" run "$level" --player Ava --input "$input" --ticks "$ticks" --save "$saves/$name" >/dev/null
  # (all of the dump is read: grep -q would leave it writing to a closed pipe)
  if ! "$vorlund" dump "$saves/$name" | grep -E "$what" >/dev/null; then
    echo "$saves/$name: no '$what' at tick $ticks" >&2
    exit 1
  fi
  echo "$saves/$name: $(stat -c %s "$saves/$name") bytes"
}

# The road with her rocket in flight to the rocketman.
save road-rocket.sav "Levels\\Road.lvl" "Levels\\Road.input" 115 'state 0x[0-9A-F]+ FlyUntilHit'
# The roster mid-fight: enemies attack her and two have died.
save roster.sav "Levels\\Roster.lvl" "Levels\\Roster.input" 70 'm_penEnemy = [0-9]+ \(CPlayer\)'
# The arena of every combat class mid-fight: spawned enemies, turds and projectiles on their way.
save arena.sav ./fuzz/levels/Arena.lvl ./fuzz/levels/Arena.input 60 'm_penEnemy = [0-9]+ \(CPlayer\)'
# The smallest fight: one grunt attacks her.
save grunt.sav ./fuzz/levels/Grunt.lvl ./fuzz/levels/Grunt.input 20 'm_penEnemy = [0-9]+ \(CPlayer\)'
# The level kit mid-fight: a grunt on her, a spawner's round, the gate and the pendulum moving.
save kit.sav ./fuzz/levels/Kit.lvl ./fuzz/levels/Kit.input 40 'm_penEnemy = [0-9]+ \(CPlayer\)'
# Halfway down the items corridor: what she picked up, and what lies ahead.
save items.sav "Levels\\Items.lvl" "Levels\\Items.input" 30 'entity [0-9]+ CHealthItem'
# The set pieces while the crate fades: its effector, the charge and the three holders at work.
save setpieces.sav "Levels\\SetPieces.lvl" "Levels\\SetPieces.input" 135 'entity [0-9]+ CEffector'
# The storm during the fireworks' first burst: its particles in the emitter's chunk, meteors in flight.
save storm.sav "Levels\\Storm.lvl" "Levels\\Storm.input" 140 'm_tmBurst = [1-9]'
# The cut scene mid-flight: the camera on its first leg, Ava watching it.
save cutscene.sav "Levels\\CutScene.lvl" "Levels\\CutScene.input" 40 'state 0x[0-9A-F]+ WaitFlight'
# The cut scene's chain while Ava appears: her auto actions, the chain's markers and the witness camera.
save cutscene-chain.sav "Levels\\CutScene.lvl" "Levels\\CutScene.input" 360 'state 0x[0-9A-F]+ WaitAppearing'
# The elementals' cave mid-fight: twisters and a broken-off golem in flight, the air elemental whirling.
save elementals.sav "Levels\\Elementals.lvl" "Levels\\Elementals.input" 205 'entity [0-9]+ CTwister'
# The cave while the air elemental grows its first step and the golems fight on.
save elementals-growing.sav "Levels\\Elementals.lvl" "Levels\\Elementals.input" 250 'm_bGrowing = (1|TRUE|true)'
# The yard mid-fight: cannon balls and rockets in flight, the north cannon tilting its barrel, a flame
# burst chained to its spout.
save turrets.sav "Levels\\Turrets.lvl" "Levels\\Turrets.input" 112 'entity [0-9]+ CCannonBall'
# The valley in the rain, cut at its height map's ground, the grass holder's cache planted by then.
save weather-rain.sav "Levels\\Weather.lvl" "Levels\\Weather.input" 40 'entity [0-9]+ CEnvironmentParticlesHolder'
# The storm as the north-east lightning's bolt strikes, meteors trailing flames.
save storm-bolt.sav "Levels\\Storm.lvl" "Levels\\Storm.input" 514 'entity [0-9]+ CLightning'
# The pass on fire: the flamer's flames on the wall, the crate and the burning rocketman's body.
save weather-flames.sav "Levels\\Weather.lvl" "Levels\\Weather.input" 140 'entity [0-9]+ CFlame'
# The add-ons' hall with the advanced parenter on: its reminder, the alternative view it gave her and the
# sign riding on that view.
save addons.sav "Levels\\AddOns.lvl" "Levels\\AddOns.input" 60 'm_penAltView = [0-9]+ \(CPlayerView\)'
# The add-ons' corridor: the torch lit, the lamp on her, the guard before the door pushing her back.
save addons-guard.sav "Levels\\AddOns.lvl" "Levels\\AddOns.input" 140 'entity [0-9]+ CPlayerBlocker'
# The characters' yard as the crate bus blows apart: its heads in flight, its explosions, the bus gone to
# its editor model and waiting to vanish; the riders driving, the big head asleep.
save characters-bus.sav "Levels\\Characters.lvl" "Levels\\Characters.input" 172 'entity [0-9]+ CCrateBus'
# The big head awake and walking up to her, Santa with its templates, the debris lying about.
save characters-head.sav "Levels\\Characters.lvl" "Levels\\Characters.input" 250 'entity [0-9]+ CSanta'
# The final boss mid-stride down the street, the far pair of buildings fallen behind it: their collapses'
# effectors, the parts of the second in flight, the shake of its last step, the route's markers.
save finalboss-walk.sav "Levels\\FinalBoss.lvl" "Levels\\FinalBoss.input" 250 'entity [0-9]+ CDevil'
# The boss in its jump into the pyramid, its weapons dropped; then in the pyramid fight, its electricity
# ray burning her, the sparks' effectors at its end.
save finalboss-jump.sav "Levels\\FinalBoss.lvl" "Levels\\FinalBoss.input" 700 'state 0x014C0116 Jumping'
save finalboss-ray.sav "Levels\\FinalBoss.lvl" "Levels\\FinalBoss.input" 1095 'state 0x014C00FD ElectricityRayWait'
# The pyramid space ship on its loop over the pyramid, the boss in its jump below; then its killing beam
# burning the boss, the moving rings' and the lightnings' effectors on their way.
save finalboss-flight.sav "Levels\\FinalBoss.lvl" "Levels\\FinalBoss.input" 720 'm_ePSSState = "Moving"'
save finalboss-beam.sav "Levels\\FinalBoss.lvl" "Levels\\FinalBoss.input" 1230 'state 0x0261001C BeamTickWait'
# The larva fight: an offspring in flight, an arm going, the larva healing at the charger, its back
# laser burning, its death chain.
save larva-offspring.sav "Levels\\Larva.lvl" "Levels\\Larva.input" 150 'entity [0-9]+ CLarvaOffspring'
save larva-arm.sav "Levels\\Larva.lvl" "Levels\\Larva.input" 336 'state 0x015A0004 FirstBlastWait'
save larva-recharge.sav "Levels\\Larva.lvl" "Levels\\Larva.input" 600 'm_bBeamActive = (1|TRUE|true)'
save larva-laser.sav "Levels\\Larva.lvl" "Levels\\Larva.input" 1150 'm_bLeftLaserOn = (1|TRUE|true)'
save larva-death.sav "Levels\\Larva.lvl" "Levels\\Larva.input" 1430 'state 0x015A000C DeathExplosionWait'
# The summoner's arena: its first summoning in flight, the summoner hidden between two markers, and the
# blasts of its death.
save summoner-summoning.sav "Levels\\Summoner.lvl" "Levels\\Summoner.input" 100 'entity [0-9]+ CSpawnerProjectile'
save summoner-hidden.sav "Levels\\Summoner.lvl" "Levels\\Summoner.input" 260 'state 0x015B002F WaitHidden'
save summoner-death.sav "Levels\\Summoner.lvl" "Levels\\Summoner.input" 1000 'state 0x015B001B WaitNextExplosion'
# The worm's cave: the worm crawling grown at its goal, and its head in the tunnel as Ava stands at its end.
save worm-crawl.sav "Levels\\Worm.lvl" "Levels\\Worm.input" 150 'm_bSegment = (1|TRUE|true)'
save worm-tunnel.sav "Levels\\Worm.lvl" "Levels\\Worm.input" 390 'entity [0-9]+ CModelHolder2'

# The combat levels with a player (0x02 in front), and levels of the module's classes with one (0x03).
for level in Grunt Arena Kit; do
  { printf '\x02'; cat "fuzz/levels/$level.lvl"; } >"$levels/player-${level,,}"
  echo "$levels/player-${level,,}"
done
{ printf '\x03'; tail -c +2 "$levels/classes-1"; } >"$levels/player-classes-1"
echo "$levels/player-classes-1"
# The ground, a player marker (the 54th class the module exports) at the origin and a grunt (the 31st)
# 8 m ahead of it facing it: the choices of fuzz/ClassLevel.h, a byte for each of the marker's 14 named
# properties and the grunt's 23 (none set), and the placements.
{
  printf '\x03\x01\x01\x35\x00\x1e\x00'
  head -c $((14 + 6 + 1 + 23)) /dev/zero
  printf '\x00\x00\x30\x00\x00\x30\xff\xbf\x00\x00\x00'
} >"$levels/player-classes-grunt"
echo "$levels/player-classes-grunt"
