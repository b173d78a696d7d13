/*
 * Fixes the numbers that classes agree on: event codes, and the enumeration values used as
 * choices, table indices and bit numbers. An event type ties its data to a code made of class ID 0
 * and its own number, and its fields start from defaults, so a sender fills in only what it needs.
 * EventRouting.cpp turns EventEType choices into these events, and EntityInfo.cpp indexes its
 * tables by body type. Renumbering a value therefore changes behaviour elsewhere without a compile
 * error.
 */
#pragma once
// The vocabulary every class shares: the global events (class ID 0) and the global enumerations,
// declared by the placeholder class CGlobal.
#include <Vorlund/Common/ClassUnit.h>

// True is 0 and False is 1, the reverse of a BOOL, so a value must go through SetBoolFromBoolEType
// and never be assigned to a flag directly.
enum BoolEType : INDEX { BET_TRUE = 0, BET_FALSE = 1, BET_IGNORE = 2 };

// These are not event codes: EET_START is 0 while EStart has code 1, and EET_TRIGGER is 2 while
// ETrigger has code 7. WithEvent does the translation, and a new choice sends nothing until it has
// a case there.
enum EventEType : INDEX {
  EET_START = 0,
  EET_STOP = 1,
  EET_TRIGGER = 2,
  EET_IGNORE = 3,
  EET_ACTIVATE = 4,
  EET_DEACTIVATE = 5,
  EET_ENVIRONMENTSTART = 6,
  EET_ENVIRONMENTSTOP = 7,
  EET_STARTATTACK = 8,
  EET_STOPATTACK = 9,
  EET_STOPBLINDNESS = 10,
  EET_STOPDEAFNESS = 11,
  EET_TELEPORTMOVINGBRUSH = 12,
};

// Starts at 1, so 0 is no body type and gets no standard record. EntityInfo.cpp holds two tables
// of ten rows indexed by value minus one, with range checks from EIBT_FLESH to EIBT_ICE; a new
// type has to extend all of them.
enum EntityInfoBodyType : INDEX {
  EIBT_FLESH = 1,
  EIBT_WATER = 2,
  EIBT_ROCK = 3,
  EIBT_FIRE = 4,
  EIBT_AIR = 5,
  EIBT_BONES = 6,
  EIBT_WOOD = 7,
  EIBT_METAL = 8,
  EIBT_ROBOT = 9,
  EIBT_ICE = 10,
};

enum MessageSound : INDEX { MSS_NONE = 0, MSS_INFO = 1 };

enum ParticleTexture : INDEX {
  // Counting on from 1 makes PT_STAR08 8, PT_BOUBBLE01 9 and PT_LAVAFLOW 15; an insertion in the
  // middle would shift all that follow.
  PT_STAR01 = 1, PT_STAR02, PT_STAR03, PT_STAR04, PT_STAR05, PT_STAR06, PT_STAR07, PT_STAR08,
  PT_BOUBBLE01, PT_BOUBBLE02, PT_WATER01, PT_WATER02, PT_SANDFLOW, PT_WATERFLOW, PT_LAVAFLOW,
};

// Noises enemies may hear.
enum SoundType : INDEX { SNDT_NONE = 0, SNDT_SHOUT = 1, SNDT_YELL = 2, SNDT_EXPLOSION = 3, SNDT_PLAYER = 4 };

enum BulletHitType : INDEX {
  BHT_NONE = 0,
  BHT_FLESH = 1,
  BHT_BRUSH_STONE = 2,
  BHT_BRUSH_SAND = 3,
  BHT_BRUSH_WATER = 4,
  BHT_BRUSH_UNDER_WATER = 5,
  BHT_ACID = 6,
  BHT_BRUSH_RED_SAND = 7,
  BHT_BRUSH_GRASS = 8,
  BHT_BRUSH_WOOD = 9,
  BHT_BRUSH_SNOW = 10,
  BHT_11 = 11,
  BHT_12 = 12,
};

// Does not line up with BulletHitType: stone is 2 there and 1 here, and after BHT_ACID the gap
// widens, red sand being 7 there and 5 here. One cannot be cast to the other.
enum EffectParticlesType : INDEX {
  EPTT_NONE = 0,
  EPTT_BULLET_STONE = 1,
  EPTT_BULLET_SAND = 2,
  EPTT_BULLET_WATER = 3,
  EPTT_BULLET_UNDER_WATER = 4,
  EPTT_BULLET_RED_SAND = 5,
  EPTT_BULLET_GRASS = 6,
  EPTT_BULLET_WOOD = 7,
  EPTT_BULLET_SNOW = 8,
  EPTT_9 = 9,
  EPTT_10 = 10,
};

enum SprayParticlesType : INDEX {
  SPT_NONE = 0, SPT_BLOOD, SPT_BONES, SPT_FEATHER, SPT_STONES, SPT_WOOD, SPT_SLIME, SPT_LAVA_STONES,
  SPT_ELECTRICITY_SPARKS, SPT_BEAST_PROJECTILE_SPRAY, SPT_SMALL_LAVA_STONES, SPT_AIRSPOUTS,
  SPT_ELECTRICITY_SPARKS_NO_BLOOD, SPT_PLASMA, SPT_GOO, SPT_TREE01, SPT_COLOREDSTONE,
};

// Bit numbers of a weapon mask.
enum WeaponBits : INDEX {
  // Numbered on from 0 up to WB_IRONCANNON at 13; the name table in Global.cpp spells out the same
  // numbers.
  WB_KNIFE = 0, WB_COLT, WB_DOUBLECOLT, WB_SINGLESHOTGUN, WB_DOUBLESHOTGUN, WB_TOMMYGUN, WB_MINIGUN,
  WB_ROCKETLAUNCHER, WB_GRENADELAUNCHER, WB_CHAINSAW, WB_FLAMER, WB_LASER, WB_SNIPER, WB_IRONCANNON,
};

// Bit numbers of a classification flags property (16 to 31).
enum ClasificationBits : INDEX { CB_BIT16 = 16, CB_BIT31 = 31 };
// Bit numbers of a visibility flags property (0 to 15).
enum VisibilityBits : INDEX { VB_BIT00 = 0, VB_BIT15 = 15 };

// Declared for their ClearToDefault only.
enum EAnimType : INDEX {};
enum EBlowUpType : INDEX {};
enum ESoundType : INDEX {};
enum EKeyAction : INDEX {};

// Each of these has its matching VL_ENUM_DESCRIPTOR in Global.cpp.
VL_DECLARE_ENUM(BoolEType);
VL_DECLARE_ENUM(EventEType);
VL_DECLARE_ENUM(EntityInfoBodyType);
VL_DECLARE_ENUM(MessageSound);
VL_DECLARE_ENUM(ParticleTexture);
VL_DECLARE_ENUM(SoundType);
VL_DECLARE_ENUM(BulletHitType);
VL_DECLARE_ENUM(EffectParticlesType);
VL_DECLARE_ENUM(SprayParticlesType);
VL_DECLARE_ENUM(WeaponBits);
VL_DECLARE_ENUM(ClasificationBits);
VL_DECLARE_ENUM(VisibilityBits);

// ---- global events, codes 0-25

class VL_API EStop : public TEntityEvent<EStop, EVENTCODE(0, 0)> {};
class VL_API EStart : public TEntityEvent<EStart, EVENTCODE(0, 1)> {
public:
  // SendToTarget passes its causing entity on here; with SendInRange it is null.
  CEntityPointer penCaused;
};
class VL_API EActivate : public TEntityEvent<EActivate, EVENTCODE(0, 2)> {};
class VL_API EDeactivate : public TEntityEvent<EDeactivate, EVENTCODE(0, 3)> {};
class VL_API EEnvironmentStart : public TEntityEvent<EEnvironmentStart, EVENTCODE(0, 4)> {};
class VL_API EEnvironmentStop : public TEntityEvent<EEnvironmentStop, EVENTCODE(0, 5)> {};
class VL_API EEnd : public TEntityEvent<EEnd, EVENTCODE(0, 6)> {};
class VL_API ETrigger : public TEntityEvent<ETrigger, EVENTCODE(0, 7)> {
public:
  CEntityPointer penCaused;
};
class VL_API ETeleportMovingBrush : public TEntityEvent<ETeleportMovingBrush, EVENTCODE(0, 8)> {};
class VL_API EReminder : public TEntityEvent<EReminder, EVENTCODE(0, 9)> {
public:
  INDEX iValue = 0;
};
class VL_API EStartAttack : public TEntityEvent<EStartAttack, EVENTCODE(0, 10)> {};
class VL_API EStopAttack : public TEntityEvent<EStopAttack, EVENTCODE(0, 11)> {};
class VL_API EStopBlindness : public TEntityEvent<EStopBlindness, EVENTCODE(0, 12)> {};
class VL_API EStopDeafness : public TEntityEvent<EStopDeafness, EVENTCODE(0, 13)> {};
class VL_API EReceiveScore : public TEntityEvent<EReceiveScore, EVENTCODE(0, 14)> {
public:
  // The value is signed and starts at 0, so an event sent without setting it records no points.
  INDEX iPoints = 0;
  // The points show in the engine's record of deliveries.
  INDEX RecordedValue() const override { return iPoints; }
};
class VL_API EKilledEnemy : public TEntityEvent<EKilledEnemy, EVENTCODE(0, 15)> {};
class VL_API ESecretFound : public TEntityEvent<ESecretFound, EVENTCODE(0, 16)> {};
class VL_API ESound : public TEntityEvent<ESound, EVENTCODE(0, 17)> {
public:
  SoundType sndtType = (SoundType)0;
  CEntityPointer penTarget;
};
// This event and the next three have the same two fields and differ only in type and code, 18 to
// 21.
class VL_API EScroll : public TEntityEvent<EScroll, EVENTCODE(0, 18)> {
public:
  BOOL bStart = FALSE;
  CEntityPointer penSender;
};
class VL_API ETextFX : public TEntityEvent<ETextFX, EVENTCODE(0, 19)> {
public:
  BOOL bStart = FALSE;
  CEntityPointer penSender;
};
class VL_API EHudPicFX : public TEntityEvent<EHudPicFX, EVENTCODE(0, 20)> {
public:
  BOOL bStart = FALSE;
  CEntityPointer penSender;
};
class VL_API ECredits : public TEntityEvent<ECredits, EVENTCODE(0, 21)> {
public:
  BOOL bStart = FALSE;
  CEntityPointer penSender;
};
class VL_API ECenterMessage : public TEntityEvent<ECenterMessage, EVENTCODE(0, 22)> {
public:
  CTString strMessage;
  // PrintCenterMessage narrows its TIME argument to this FLOAT.
  FLOAT tmLength = 0.0f;
  MessageSound mssSound = (MessageSound)0;
};
class VL_API EComputerMessage : public TEntityEvent<EComputerMessage, EVENTCODE(0, 23)> {
public:
  CTFileName fnmMessage;
};
class VL_API EVoiceMessage : public TEntityEvent<EVoiceMessage, EVENTCODE(0, 24)> {
public:
  CTFileName fnmMessage;
};
class VL_API EHitBySpaceShipBeam : public TEntityEvent<EHitBySpaceShipBeam, EVENTCODE(0, 25)> {};

// The placeholder unit that declares them.
class VL_API CGlobal : public CEntity {
  // The class ID 0 is the same number the events above pass first to EVENTCODE.
  VL_ENTITY_CLASS(CGlobal, CEntity, 0)
  VL_MAIN();
};
