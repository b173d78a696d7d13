/*
 * Supplies the definitions behind the shared header: the class record of CGlobal, the value and
 * name tables of the global enumerations, and the explicit instantiations of ClearToDefault for
 * the global events and enumerations. The tables repeat the header's values by hand, some through
 * enumerators and some as bare numbers, so a change in the header has to be carried over here.
 * Apart from CGlobal's Main, which does nothing, there is no behaviour in it; EventRouting.cpp is
 * where the event choices are acted on.
 */
#include <Vorlund/Common/Global.h>

// CGlobal has no properties and no components, and its one procedure is Main, number 1. Main reads
// nothing from its input event and returns TRUE at once.
VL_NO_PROPERTIES(CGlobal)
VL_NO_COMPONENTS(CGlobal)
VL_STATES(CGlobal, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CGlobal, vl::names::Global, "")

BOOL CGlobal::Main(const CEntityEvent &__eeInput) { return TRUE; }

// Ignore is a third state beside true and false: SetBoolFromBoolEType leaves the flag as it was
// for it.
VL_ENUM_DESCRIPTOR(BoolEType, {BET_TRUE, "True"}, {BET_FALSE, "False"}, {BET_IGNORE, "Ignore"});

// The two attack entries are labelled obsolete, yet WithEvent still builds and sends their events,
// so a level that holds 8 or 9 keeps working. "Don't send event" is a real value, 3, which ends in
// that switch's default branch.
VL_ENUM_DESCRIPTOR(EventEType,
                   {EET_START, "Start event"},
                   {EET_STOP, "Stop event"},
                   {EET_TRIGGER, "Trigger event"},
                   {EET_IGNORE, "Don't send event"},
                   {EET_ACTIVATE, "Activate event"},
                   {EET_DEACTIVATE, "Deactivate event"},
                   {EET_ENVIRONMENTSTART, "Start environment event"},
                   {EET_ENVIRONMENTSTOP, "Stop environment event"},
                   {EET_STARTATTACK, "OBSOLETE! - Start attack event"},
                   {EET_STOPATTACK, "OBSOLETE! - Stop attack event"},
                   {EET_STOPBLINDNESS, "Stop blindness event"},
                   {EET_STOPDEAFNESS, "Stop deafness event"},
                   {EET_TELEPORTMOVINGBRUSH, "Teleport moving brush"});

// The trailing blanks are the editor's names and levels store them.
VL_ENUM_DESCRIPTOR(EntityInfoBodyType,
                   {EIBT_FLESH, "Flesh"}, {EIBT_WATER, "Water"}, {EIBT_ROCK, "Rock "}, {EIBT_FIRE, "Fire "},
                   {EIBT_AIR, "Air  "}, {EIBT_BONES, "Bones"}, {EIBT_WOOD, "Wood "}, {EIBT_METAL, "Metal"},
                   {EIBT_ROBOT, "Robot"}, {EIBT_ICE, "Ice"});

// ECenterMessage carries this choice and starts out at 0, None.
VL_ENUM_DESCRIPTOR(MessageSound, {MSS_NONE, "None"}, {MSS_INFO, "Info"});

// The values run from 1 to 15 without a gap. There is no entry for 0, so a zeroed field matches
// none of these textures.
VL_ENUM_DESCRIPTOR(ParticleTexture,
                   {PT_STAR01, "Star01"}, {PT_STAR02, "Star02"}, {PT_STAR03, "Star03"}, {PT_STAR04, "Star04"},
                   {PT_STAR05, "Star05"}, {PT_STAR06, "Star06"}, {PT_STAR07, "Star07"}, {PT_STAR08, "Star08"},
                   {PT_BOUBBLE01, "Boubble01"}, {PT_BOUBBLE02, "Boubble02"}, {PT_WATER01, "Water01"},
                   {PT_WATER02, "Water02"}, {PT_SANDFLOW, "Sand flow"}, {PT_WATERFLOW, "Water flow"},
                   {PT_LAVAFLOW, "Lava flow"});

// Bare numbers for SNDT_NONE to SNDT_PLAYER. The compiler does not tie them to the enumerators, so
// a sound type added in the header gets no entry here by itself.
VL_ENUM_DESCRIPTOR(SoundType, {0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""});

// Thirteen entries for BHT_NONE to BHT_12, again by number; the last two, 11 and 12, belong to the
// values the header numbers instead of naming.
VL_ENUM_DESCRIPTOR(BulletHitType, {0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""},
                   {9, ""}, {10, ""}, {11, ""}, {12, ""});

// Eleven entries, 0 to 10, matching EPTT_NONE to EPTT_10. The list is shorter than the one for
// bullet hits because the two enumerations number their surfaces separately.
VL_ENUM_DESCRIPTOR(EffectParticlesType, {0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""},
                   {8, ""}, {9, ""}, {10, ""});

// Seventeen entries, 0 to 16, in the header's order. Electricity appears twice, as 8 and as 12,
// the second being the variant without blood.
VL_ENUM_DESCRIPTOR(SprayParticlesType,
                   {SPT_NONE, "None"}, {SPT_BLOOD, "Blood"}, {SPT_BONES, "Bones"}, {SPT_FEATHER, "Feather"},
                   {SPT_STONES, "Stones"}, {SPT_WOOD, "Wood"}, {SPT_SLIME, "Slime"}, {SPT_LAVA_STONES, "Lava Stones"},
                   {SPT_ELECTRICITY_SPARKS, "Electricity sparks"},
                   {SPT_BEAST_PROJECTILE_SPRAY, "Beast projectile spray"},
                   {SPT_SMALL_LAVA_STONES, "Small Lava Stones"}, {SPT_AIRSPOUTS, "Air"},
                   {SPT_ELECTRICITY_SPARKS_NO_BLOOD, "Electricity w/o blood"}, {SPT_PLASMA, "Plasma"},
                   {SPT_GOO, "Goo"}, {SPT_TREE01, "Tree 01"}, {SPT_COLOREDSTONE, "Colored stone"});

// These are bit numbers, not masks: Minigun, 6, stands for the mask value 64. Bits 0 to 13 have
// weapons; 14 to 31 are listed too, so that each bit of a 32-bit mask has an entry.
VL_ENUM_DESCRIPTOR(WeaponBits,
                   {0, "Knife"}, {1, "Colt"}, {2, "Double colt"}, {3, "Single shotgun"}, {4, "Double shotgun"},
                   {5, "Tommygun"}, {6, "Minigun"}, {7, "Rocket launcher"}, {8, "Grenade launcher"},
                   {9, "Chainsaw"}, {10, "Flamer"}, {11, "Laser"}, {12, "Sniper"}, {13, "Ironcannon"},
                   {14, ""}, {15, ""}, {16, ""}, {17, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""}, {22, ""},
                   {23, ""}, {24, ""}, {25, ""}, {26, ""}, {27, ""}, {28, ""}, {29, ""}, {30, ""}, {31, ""});

// Lists all sixteen bits, though the enumeration names just the first and the last. Bit 20 stands
// for the mask value 0x100000.
VL_ENUM_DESCRIPTOR(ClasificationBits,
                   {16, "Bit 16"}, {17, "Bit 17"}, {18, "Bit 18"}, {19, "Bit 19"}, {20, "Bit 20"}, {21, "Bit 21"},
                   {22, "Bit 22"}, {23, "Bit 23"}, {24, "Bit 24"}, {25, "Bit 25"}, {26, "Bit 26"}, {27, "Bit 27"},
                   {28, "Bit 28"}, {29, "Bit 29"}, {30, "Bit 30"}, {31, "Bit 31"});

// The lower half, ending at 15 where the classification bits begin at 16, so the two lists never
// name the same bit.
VL_ENUM_DESCRIPTOR(VisibilityBits,
                   {0, "Bit 00"}, {1, "Bit 01"}, {2, "Bit 02"}, {3, "Bit 03"}, {4, "Bit 04"}, {5, "Bit 05"},
                   {6, "Bit 06"}, {7, "Bit 07"}, {8, "Bit 08"}, {9, "Bit 09"}, {10, "Bit 10"}, {11, "Bit 11"},
                   {12, "Bit 12"}, {13, "Bit 13"}, {14, "Bit 14"}, {15, "Bit 15"});

// Instantiated here so that other modules find them exported.
template VL_API void ClearToDefault<EStop>(EStop &);
// The events follow in the order of their codes, from EStop at 0 to EHitBySpaceShipBeam at 25,
// which makes a missing one easy to spot. An event added to the header needs its own line here to
// be exported like the others.
template VL_API void ClearToDefault<EStart>(EStart &);
template VL_API void ClearToDefault<EActivate>(EActivate &);
template VL_API void ClearToDefault<EDeactivate>(EDeactivate &);
template VL_API void ClearToDefault<EEnvironmentStart>(EEnvironmentStart &);
template VL_API void ClearToDefault<EEnvironmentStop>(EEnvironmentStop &);
template VL_API void ClearToDefault<EEnd>(EEnd &);
template VL_API void ClearToDefault<ETrigger>(ETrigger &);
template VL_API void ClearToDefault<ETeleportMovingBrush>(ETeleportMovingBrush &);
template VL_API void ClearToDefault<EReminder>(EReminder &);
template VL_API void ClearToDefault<EStartAttack>(EStartAttack &);
template VL_API void ClearToDefault<EStopAttack>(EStopAttack &);
template VL_API void ClearToDefault<EStopBlindness>(EStopBlindness &);
template VL_API void ClearToDefault<EStopDeafness>(EStopDeafness &);
template VL_API void ClearToDefault<EReceiveScore>(EReceiveScore &);
template VL_API void ClearToDefault<EKilledEnemy>(EKilledEnemy &);
template VL_API void ClearToDefault<ESecretFound>(ESecretFound &);
template VL_API void ClearToDefault<ESound>(ESound &);
template VL_API void ClearToDefault<EScroll>(EScroll &);
template VL_API void ClearToDefault<ETextFX>(ETextFX &);
template VL_API void ClearToDefault<EHudPicFX>(EHudPicFX &);
template VL_API void ClearToDefault<ECredits>(ECredits &);
template VL_API void ClearToDefault<ECenterMessage>(ECenterMessage &);
template VL_API void ClearToDefault<EComputerMessage>(EComputerMessage &);
template VL_API void ClearToDefault<EVoiceMessage>(EVoiceMessage &);
template VL_API void ClearToDefault<EHitBySpaceShipBeam>(EHitBySpaceShipBeam &);
// From here on the enumerations, first the twelve that have a table above. WorldLinkType has its
// table and its instantiation in EntityInfo.cpp.
template VL_API void ClearToDefault<BoolEType>(BoolEType &);
template VL_API void ClearToDefault<EventEType>(EventEType &);
template VL_API void ClearToDefault<EntityInfoBodyType>(EntityInfoBodyType &);
template VL_API void ClearToDefault<MessageSound>(MessageSound &);
template VL_API void ClearToDefault<ParticleTexture>(ParticleTexture &);
template VL_API void ClearToDefault<SoundType>(SoundType &);
template VL_API void ClearToDefault<BulletHitType>(BulletHitType &);
template VL_API void ClearToDefault<EffectParticlesType>(EffectParticlesType &);
template VL_API void ClearToDefault<SprayParticlesType>(SprayParticlesType &);
template VL_API void ClearToDefault<WeaponBits>(WeaponBits &);
template VL_API void ClearToDefault<ClasificationBits>(ClasificationBits &);
template VL_API void ClearToDefault<VisibilityBits>(VisibilityBits &);
// The last four have no enumerators and so no table; this instantiation is all they get here.
template VL_API void ClearToDefault<EAnimType>(EAnimType &);
template VL_API void ClearToDefault<EBlowUpType>(EBlowUpType &);
template VL_API void ClearToDefault<ESoundType>(ESoundType &);
template VL_API void ClearToDefault<EKeyAction>(EKeyAction &);
