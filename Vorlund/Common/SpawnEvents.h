#pragma once
// The initialisation events of the short-lived entities the spawn helpers make: basic effects, debris
// pieces, flames and reminders, and the event that ends those hanging on a brush that is blown up. They
// live here, below every subsystem, so that the helpers and whoever else spawns or ends these classes
// need nothing of the folders the classes live in.
#include <Vorlund/Common/Global.h>

// The kinds of effect other classes ask a basic effect for.
enum BasicEffectType : INDEX {
  BEF_NONE = 0,
  BEF_ROCKET = 1,
  BEF_ROCKET_PLANE = 2,  // the blast on the surface it went off at
  BEF_GRENADE = 3,
  BEF_GRENADE_PLANE = 4,
  BEF_EXPLOSIONSTAIN = 5,
  BEF_SHOCKWAVE = 6,
  BEF_LASERWAVE = 7,
  BEF_BLOODSPILL = 10,
  BEF_BLOODSTAIN = 11,
  BEF_BLOODEXPLODE = 12,
  BEF_CANNON = 13,
  BEF_CANNON_PLANE = 14,
  BEF_CANNONEXPLOSIONSTAIN = 15,
  BEF_CANNONSHOCKWAVE = 16,
  BEF_TELEPORT = 17,
  BEF_BOMB = 18,
  BEF_BLOODSTAINGROW = 19,
  BEF_BULLETTRAIL = 20,
  BEF_GIZMO_SPLASH_FX = 21,
  BEF_GIZMO_STAIN = 22,
  BEF_BULLETSTAINSTONE = 30,
  BEF_BULLETSTAINSAND = 31,
  BEF_BULLETSTAINWATER = 32,
  BEF_BULLETSTAINUNDERWATER = 33,
  BEF_BULLETSTAINSTONENOSOUND = 34,
  BEF_BULLETSTAINSANDNOSOUND = 35,
  BEF_BULLETSTAINWATERNOSOUND = 36,
  BEF_BULLETSTAINUNDERWATERNOSOUND = 37,
  BEF_BULLETSTAINREDSAND = 38,
  BEF_BULLETSTAINREDSANDNOSOUND = 39,
  BEF_LIGHT_CANNON = 40,
  BEF_CANNON_NOLIGHT = 41,
  BEF_BULLETSTAINGRASS = 42,
  BEF_BULLETSTAINWOOD = 43,
  BEF_BULLETSTAINGRASSNOSOUND = 44,
  BEF_BULLETSTAINWOODNOSOUND = 45,
  BEF_EXPLOSION_DEBRIS = 46,
  BEF_EXPLOSION_SMOKE = 47,
  BEF_SUMMONER_STAR_EXPLOSION = 48,
  BEF_COLLECT_ENERGY = 49,
  BEF_GROWING_SWIRL = 50,
  BEF_DISAPPEAR_DUST = 52,
  BEF_DUSTFALL = 53,
  BEF_BULLETSTAINSNOW = 54,
  BEF_BULLETSTAINSNOWNOSOUND = 55,
};
// Its editor names are in Effects/BasicEffectTypes.cpp.
VL_DECLARE_ENUM(BasicEffectType);

// Starts a basic effect of a kind, oriented by the surface it marks.
class VL_API ESpawnEffect : public TEntityEvent<ESpawnEffect, EVENTCODE(601, 0)> {
public:
  BasicEffectType betType = BEF_NONE;
  FLOAT3D vNormal = FLOAT3D(0, 1, 0);
  FLOAT3D vDirection = FLOAT3D(0, 1, 0);
  FLOAT3D vStretch = FLOAT3D(0, 1, 0);
  COLOR colMuliplier = 0xFFFFFFFF;
};

// The trail a piece leaves while it flies.
enum DebrisParticlesType : INDEX {
  DPT_NONE = 0,
  DPT_BLOODTRAIL = 1,
  DPT_SMOKETRAIL = 2,
  DPT_SPARKS = 3,
  DPT_BOMB = 4,
  DPT_AFTERBURNER = 5,
};
// Its editor names, all empty, are in Effects/Debris.cpp.
VL_DECLARE_ENUM(DebrisParticlesType);

// Starts a debris piece: its model and textures, its trail and the stain it leaves.
class VL_API ESpawnDebris : public TEntityEvent<ESpawnDebris, EVENTCODE(602, 0)> {
public:
  EntityInfoBodyType Eeibt = (EntityInfoBodyType)0;
  CModelData *pmd = nullptr;
  FLOAT fSize = 0.0f;
  CTextureData *ptd = nullptr;
  CTextureData *ptdRefl = nullptr;
  CTextureData *ptdSpec = nullptr;
  CTextureData *ptdBump = nullptr;
  INDEX iModelAnim = 0;
  DebrisParticlesType dptParticles = DPT_NONE;
  BasicEffectType betStain = BEF_NONE;
  COLOR colDebris = 0xFFFFFFFF;
  BOOL bCustomShading = FALSE;
  ANGLE3D aShadingDirection = ANGLE3D(0, 1, 0);
  COLOR colCustomAmbient = 0xFFFFFFFF;
  COLOR colCustomDiffuse = 0xFFFFFFFF;
  BOOL bImmaterialASAP = FALSE;
  FLOAT fDustStretch = 0.0f;
  FLOAT3D vStretch = FLOAT3D(0, 1, 0);
  CEntityPointer penFallFXPapa;
};

// Starts a flame on what burns; sent again to a burning flame, it tells it who set the new fire.
class VL_API EFlame : public TEntityEvent<EFlame, EVENTCODE(504, 0)> {
public:
  CEntityPointer penOwner;
  CEntityPointer penAttach;
};

// Sent by a moving brush, when it is blown up, to every entity attached to it.
class VL_API EBrushDestroyed : public TEntityEvent<EBrushDestroyed, EVENTCODE(101, 1)> {};

// Starts a one-shot reminder (Logic/Reminder.h).
class VL_API EReminderInit : public TEntityEvent<EReminderInit, EVENTCODE(703, 0)> {
public:
  CEntityPointer penOwner;
  FLOAT fWaitTime = 0.0f;
  INDEX iValue = 0;
};
// Starts a cyclic reminder (Logic/Reminder.h).
class VL_API ECyclicReminderInit : public TEntityEvent<ECyclicReminderInit, EVENTCODE(4703, 0)> {
public:
  CEntityPointer penOwner;
  FLOAT fWaitTime = 0.0f;
  INDEX iValue = 0;
};
