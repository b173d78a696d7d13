/*
 * Runs a lava golem in three sizes and three forms, a walking body, a rock and an unseen one, on
 * top of the enemy framework. Main makes the type lava, dresses the body, copies the values of the
 * size's table row into the entity, takes the start form and enters the framework's main loop. The
 * size picks tuning, walk and body record through one shared row number. The current form decides
 * the physics, the standing animation and whether the body burns, so it has to be set before those
 * are chosen.
 */
#include <Engine/Entities/EntityStatistics.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Special/Elemental.h>
#include <Vorlund/Particles/Particles.h>

using namespace vl::roster;

// Properties 20 to 25 are the six elements of one array, m_apenPosition, each with a number and an
// editor name of its own. The type defaults to stone, but that lasts only until Main makes it
// lava.
VL_PROPERTIES(CElemental,
  VL_PROPERTY_ENUM(ElementalType, 1, m_EecType, "Type", 'Y', ELT_STONE),
  VL_PROPERTY_ENUM(ElementalCharacter, 2, m_EecChar, "Character", 'C', ELC_SMALL),
  VL_PROPERTY_ENUM(ElementalState, 3, m_EesStartState, "State", 'S', ELS_NORMAL),
  VL_PROPERTY(BOOL, 4, m_bSpawnWhenHarmed, "Damage spawn", 'N', TRUE),
  VL_PROPERTY(BOOL, 5, m_bSpawnOnBlowUp, "Blowup spawn", 'B', TRUE),
  VL_PROPERTY_ENUM(ElementalState, 6, m_esCurrentState, "", 0, ELS_NORMAL),
  VL_PROPERTY(BOOL, 7, m_bSpawned, "", 0, FALSE),
  VL_PROPERTY(BOOL, 8, m_bMovable, "Movable", 'V', TRUE),
  // Kept so that stored levels keep their layout; nothing reads it.
  VL_PROPERTY(RANGE, 9, m_fLookRange, "Look range", 'O', 30.0f),
  VL_PROPERTY(INDEX, 10, m_iFireCount, "Fire count", 0, 2),
  VL_PROPERTY(FLOAT, 11, m_fSpare, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 12, m_iSpare, "", 0, 0),
  VL_PROPERTY(FLOAT, 13, m_fDensity, "Density", 'D', 10000.0f),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 20, m_apenPosition, 0, "Position 1", 0, vl::DefaultColor("Position 1"), nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 21, m_apenPosition, 1, "Position 2", 0, vl::DefaultColor("Position 2"), nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 22, m_apenPosition, 2, "Position 3", 0, vl::DefaultColor("Position 3"), nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 23, m_apenPosition, 3, "Position 4", 0, vl::DefaultColor("Position 4"), nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 24, m_apenPosition, 4, "Position 5", 0, vl::DefaultColor("Position 5"), nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 25, m_apenPosition, 5, "Position 6", 0, vl::DefaultColor("Position 6"), nullptr),
  VL_PROPERTY(SOUNDOBJECT, 30, m_soBurn, "", 0),
  VL_PROPERTY(INDEX, 31, m_iSpawnCount, "", 0, 0),
  VL_PROPERTY(FLOAT, 32, m_fSpawnHealthStep, "", 0, 1000000.0f),
  VL_PROPERTY(BOOL, 33, m_bHasAttacked, "", 0, FALSE),
  VL_PROPERTY(SOUNDOBJECT, 34, m_soExtra1, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 35, m_soExtra2, "", 0),
  VL_PROPERTY(INDEX, 36, m_iCountsAsKill, "", 0, 1))
VL_COMPONENTS(CElemental,
  VL_COMPONENT(CLASS, CElemental::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CElemental::CLASS_TWISTER, "EFNMClasses\\Twister.ecl"),
  VL_COMPONENT(CLASS, CElemental::CLASS_WATER, "EFNMClasses\\Water.ecl"),
  VL_COMPONENT(CLASS, CElemental::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CElemental::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(CLASS, CElemental::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CElemental::MODEL_BODY, "EFNMModels\\Enemies\\ElementalLava\\ElementalLava.mdl"),
  VL_COMPONENT(MODEL, CElemental::MODEL_BODY_FLARE, "EFNMModels\\Enemies\\ElementalLava\\BodyFlare.mdl"),
  VL_COMPONENT(MODEL, CElemental::MODEL_HAND_FLARE, "EFNMModels\\Enemies\\ElementalLava\\HandFlare.mdl"),
  VL_COMPONENT(TEXTURE, CElemental::TEXTURE_BODY, "EFNMModels\\Enemies\\ElementalLava\\Lava04Fx.tex"),
  VL_COMPONENT(TEXTURE, CElemental::TEXTURE_DETAIL, "EFNMModels\\Enemies\\ElementalLava\\Detail.tex"),
  VL_COMPONENT(TEXTURE, CElemental::TEXTURE_FLARE, "EFNMModels\\Enemies\\ElementalLava\\Flare.tex"),
  VL_COMPONENT(SOUND, CElemental::SOUND_BURN, "EFNMModels\\Enemies\\ElementalLava\\Sounds\\LavaBurn.wav"),
  VL_COMPONENT(SOUND, CElemental::SOUND_ANGER, "EFNMModels\\Enemies\\ElementalLava\\Sounds\\Anger.wav"),
  VL_COMPONENT(SOUND, CElemental::SOUND_GROW, "EFNMModelsMP\\Enemies\\ElementalLava\\Sounds\\Grow.wav"),
  VL_COMPONENT(SOUND, CElemental::SOUND_IDLE, "EFNMModels\\Enemies\\ElementalLava\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CElemental::SOUND_WOUND, "EFNMModels\\Enemies\\ElementalLava\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CElemental::SOUND_FIRE, "EFNMModels\\Enemies\\ElementalLava\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CElemental::SOUND_KICK, "EFNMModels\\Enemies\\ElementalLava\\Sounds\\Kick.wav"),
  VL_COMPONENT(SOUND, CElemental::SOUND_DEATH, "EFNMModels\\Enemies\\ElementalLava\\Sounds\\Death.wav"))
VL_STATES(CElemental,
  VL_STEP(FallAndLand, 0x01420000),
  VL_STEP(WaitLanding, 0x01420001),
  VL_STEP(Landed, 0x01420002),
  VL_STEP(LavaFire, 0x01420003),
  VL_STEP(WaitFirstBomb, 0x01420004),
  VL_STEP(FirstBomb, 0x01420005),
  VL_STEP(WaitSecondBomb, 0x01420006),
  VL_STEP(SecondBomb, 0x01420007),
  VL_STEP(AwaitLargeStand, 0x01420008),
  VL_STEP(WaitBigBomb, 0x01420009),
  VL_STEP(BigBomb, 0x0142000a),
  VL_STEP(WaitStone, 0x0142000b),
  VL_STEP(Stone, 0x0142000c),
  VL_STEP(ThrowTail, 0x0142000d),
  VL_STEP(WaitThrowTail, 0x0142000e),
  VL_STEP(ThrowStand, 0x0142000f),
  VL_STEP(WaitThrowStand, 0x01420010),
  VL_STEP(ThrowStood, 0x01420011),
  VL_STEP(LavaFireDone, 0x01420012),
  VL_RESERVED_STEPS(0x01420013, 4),
  VL_STEP(LavaStomp, 0x0142001e),
  VL_STEP(WaitStomp, 0x0142001f),
  VL_STEP(Stomped, 0x01420020),
  VL_STEP(AwaitStompStand, 0x01420021),
  VL_STEP(LavaStompDone, 0x01420022),
  VL_OVERRIDE(BeWounded, 0x01420023, CEnemyBase::stBeWounded),
  VL_STEP(AppearFromBox, 0x01420024),
  VL_STEP(WaitAppearFromBox, 0x01420025),
  VL_STEP(AppearedFromBox, 0x01420026),
  VL_STEP(AppearFromPlane, 0x01420027),
  VL_STEP(WaitAppearFromPlane, 0x01420028),
  VL_STEP(AppearedFromPlane, 0x01420029),
  VL_OVERRIDE(InitializeAttack, 0x0142002a, CEnemyBase::stInitializeAttack),
  VL_STEP(CallAppearFromBox, 0x0142002b),
  VL_STEP(CallAppearFromPlane, 0x0142002c),
  VL_STEP(BaseInitializeAttack, 0x0142002d),
  VL_RESERVED_STEPS(0x0142002e, 4),
  VL_OVERRIDE(Fire, 0x01420032, CEnemyBase::stFire),
  VL_OVERRIDE(Hit, 0x01420033, CEnemyBase::stHit),
  VL_OVERRIDE(Death, 0x01420034, CEnemyBase::stDeath),
  VL_STEP(CallFrameworkDeath, 0x01420035),
  VL_STEP(DeathDone, 0x01420036),
  VL_RESERVED_STEPS(0x01420037, 3),
  VL_STEP(Anger, 0x0142003a),
  VL_STEP(WaitBeforeRoar, 0x0142003b),
  VL_STEP(Roar, 0x0142003c),
  VL_STEP(WaitRoar, 0x0142003d),
  VL_STEP(FirstAngerKick, 0x0142003e),
  VL_STEP(WaitFirstAngerStomp, 0x0142003f),
  VL_STEP(FirstAngerStomp, 0x01420040),
  VL_STEP(WaitAfterFirstAngerStomp, 0x01420041),
  VL_STEP(SecondAngerKick, 0x01420042),
  VL_STEP(WaitSecondAngerStomp, 0x01420043),
  VL_STEP(SecondAngerStomp, 0x01420044),
  VL_STEP(WaitAfterSecondAngerStomp, 0x01420045),
  VL_STEP(AngerDone, 0x01420046),
  VL_OVERRIDE(PreMainLoop, 0x01420047, CEnemyBase::stPreMainLoop),
  VL_STEP(CallFallAndLand, 0x01420048),
  VL_STEP(Burn, 0x01420049),
  VL_STEP(CallAnger, 0x0142004a),
  VL_STEP(PreMainLoopDone, 0x0142004b),
  VL_RESERVED_STEPS(0x0142004c, 2),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CElemental, vl::names::Elemental, "Thumbnails\\Elemental.tbn")

static_assert(vl_unit_CElemental::ctProperties == 26 && vl_unit_CElemental::ctComponents == 20);

// Main turns the four types labelled obsolete into lava, so choosing one of them still ends in a
// lava golem.
VL_ENUM_DESCRIPTOR(ElementalType, {ELT_AIR, "obsolete"}, {ELT_ICE, "obsolete"}, {ELT_LAVA, "Lava"},
                   {ELT_STONE, "obsolete"}, {ELT_WATER, "obsolete"});
VL_ENUM_DESCRIPTOR(ElementalCharacter, {ELC_SMALL, "Small"}, {ELC_BIG, "Big"}, {ELC_LARGE, "Large"});
VL_ENUM_DESCRIPTOR(ElementalState, {ELS_NORMAL, "Normal"}, {ELS_BOX, "Box"}, {ELS_PLANE, "Plane"});
// Explicit instantiations: the code of the template for these three enumerations is generated here
// and exported, so that other units can link to it.
template VL_API void ClearToDefault<ElementalType>(ElementalType &);
template VL_API void ClearToDefault<ElementalCharacter>(ElementalCharacter &);
template VL_API void ClearToDefault<ElementalState>(ElementalState &);

namespace {
// The wounds that matter are forced (EForceWound), so the framework's own threshold is out of reach.
constexpr FLOAT fNoWound = 1000000;
// Main sets this as the blow-up limit, a figure far beyond the health of the largest golem, 10000.
constexpr FLOAT fNoBlowUp = 1e30f;
// The forms' physics: a walker; a rock that only turns to gravity; a still, unseen one.
constexpr ULONG ulBoxPhysics = EPF_MOVABLE | EPF_ORIENTEDBYGRAVITY;
// Without the gravity bit the unseen form keeps the orientation it was placed with.
constexpr ULONG ulPlanePhysics = EPF_MOVABLE;
// The bits nest: 0x200 is movable, 0x201 adds the turn to gravity, and the walker's 0x40000207
// contains both. Changing form therefore means setting the whole set of flags, and the check stops
// the build if the engine's values move.
static_assert(EPF_WALKER == 0x40000207 && ulBoxPhysics == 0x201 && ulPlanePhysics == 0x200 && ECF_MODEL == 0x37C02);
// The burning on the body, and its fading over a second of the dissolve.
constexpr FLOAT fBurnPower = 0.25f;
// Used as a divisor in RenderParticles, so it must stay above zero.
constexpr FLOAT tmBurnFade = 1;

// Lava bodies: fire, heavier than the other types and taller-eyed.
constexpr EntityInfo eiLava(FLOAT fMass, FLOAT fEye, FLOAT fTarget) {
  // The heights are given at the golem's final size: 1.7 and 1 times the stretch. The big one,
  // stretched by 5, has its eye at 8.5 and its target at 5; the large one, by 40, has 68 and 40. A
  // new stretch in the size table needs new heights with it.
  return {.eil_eibtBodyType = EIBT_FIRE, .eil_fMass = fMass, .eil_afSourceOffset = {0, fEye, 0},
          .eil_afTargetOffset = {0, fTarget, 0}};
}

// The sizes in the order of the enumeration; the six speeds are drawn in the order of their record.
const CElemental::Size assSizes[] = {
  {.variant = {.fHealth = 100,
               .fScore = 600,
               .speeds = {.walk = 1.5f + Rnd(), .walkRotate = 25 + 10 * Rnd(), .attackRun = 6 + 2 * Rnd(),
                          .attackRotate = 500 + 50 * Rnd(), .closeRun = 4 + 3 * Rnd(), .closeRotate = 500 + 50 * Rnd()},
               .ranges = {.fAttackDistance = 100, .fCloseDistance = 10, .fStopDistance = 5, .fAttackFireTime = 1.5f,
                          .fCloseFireTime = 1, .fIgnoreRange = 200},
               .eiBody = eiLava(2000, 2.55f, 1.5f),
               .fnmMessage = "Data\\Messages\\Enemies\\ElementalLava.txt"},
   .fStretch = 1.5f,
   .sptSpray = SPT_LAVA_STONES,
   .stomp = {.fDamage = 25, .fHotSpot = 2.5f, .fShake = 0, .fShockWave = 1}},
  {.variant = {.fHealth = 800,
               .fScore = 2500,
               .speeds = {.walk = 1.5f + Rnd(), .walkRotate = 25 + 10 * Rnd(), .attackRun = 6 + Rnd(),
                          .attackRotate = 300 + 50 * Rnd(), .closeRun = 2 + 2 * Rnd(), .closeRotate = 300 + 50 * Rnd()},
               .ranges = {.fAttackDistance = 150, .fCloseDistance = 20, .fStopDistance = 5, .fAttackFireTime = 0.5f,
                          .fCloseFireTime = 1, .fIgnoreRange = 400},
               .eiBody = eiLava(2800, 8.5f, 5),
               .fnmMessage = "Data\\Messages\\Enemies\\ElementalLava.txt"},
   .fStretch = 5,
   .sptSpray = SPT_LAVA_STONES,
   .fSpawnHealthStep = 500,
   .stomp = {.fDamage = 75, .fHotSpot = 5, .fShake = 2, .fShockWave = 3},
   .voices = {.s3dBurn = Sound3D{.fFallOff = 150, .fHotSpot = 15, .fVolume = 0.5f, .fPitch = 1},
              .s3dOthers = Sound3D{.fFallOff = 200, .fHotSpot = 0, .fVolume = 1, .fPitch = 1}},
   .aChildPitch = 40,
   .aChildPitchSpread = 20,
   .vChildAt = FLOAT3D(0.0171274f, 1.78397f, -0.291414f) * 5,
   .fChildSpeed = 20,
   .elcChild = ELC_SMALL},
  {.variant = {.fHealth = 10000,
               .fScore = 50000,
               .speeds = {.walk = 1 + Rnd() / 2, .walkRotate = 25 + 10 * Rnd(), .attackRun = 2 + Rnd(),
                          .attackRotate = 245 + 50 * Rnd(), .closeRun = 2 + Rnd(), .closeRotate = 245 + 50 * Rnd()},
               .ranges = {.fAttackDistance = 300, .fCloseDistance = 60, .fStopDistance = 30, .fAttackFireTime = 0.5f,
                          .fCloseFireTime = 1, .fIgnoreRange = 600},
               .eiBody = eiLava(11200, 68, 40),
               .fnmMessage = "Data\\Messages\\Enemies\\ElementalLava.txt"},
   .fStretch = 40,
   .sptSpray = SPT_SMALL_LAVA_STONES,
   .bBoss = TRUE,
   .fSpawnHealthStep = 2000,
   .stomp = {.fDamage = 150, .fHotSpot = 7.5f, .fShake = 5, .fShockWave = 10},
   .voices = {.s3dBurn = Sound3D{.fFallOff = 400, .fHotSpot = 0, .fVolume = 1, .fPitch = 1},
              .s3dOthers = Sound3D{.fFallOff = 400, .fHotSpot = 50, .fVolume = 1, .fPitch = 1}},
   .aChildPitch = 30,
   .aChildPitchSpread = 30,
   .vChildAt = FLOAT3D(0.0171274f, 1.78397f, -0.291414f) * 40,
   .fChildSpeed = 40,
   .elcChild = ELC_BIG},
};

// The obsolete types' bodies, by type; a type past the table reads the last (water).
const CElemental::TypeBody atbTypes[] = {
  {.eibt = EIBT_AIR, .afMass = {50, 200, 800}, .afEye = {1.7f, 6.8f, 27.2f}, .afTarget = {1, 4, 16}},
  {.eibt = EIBT_ICE, .afMass = {400, 1600, 6400}, .afEye = {1.7f, 6.8f, 27.2f}, .afTarget = {1, 4, 16}},
  {},  // lava: the sizes' own
  {.eibt = EIBT_ROCK, .afMass = {1000, 4000, 16000}, .afEye = {1.7f, 6.8f, 27.2f}, .afTarget = {1, 4, 16}},
  {.eibt = EIBT_WATER, .afMass = {500, 2000, 8000}, .afEye = {1.7f, 6.8f, 27.2f}, .afTarget = {1, 4, 16}},
};

// The looks differ only in the walk; standing follows the form (StandingAnim).
Look LookWalking(INDEX iWalk) {
  // One animation serves walking, running and turning alike, so the caller's choice of it is all
  // that sets two looks apart.
  return {.gait = {.iStand = CElemental::ANIM_STAND, .iFightStance = CElemental::ANIM_FIGHT_STANCE, .iWalk = iWalk,
                   .iRun = iWalk, .iRotate = iWalk},
          .wounds = {CElemental::ANIM_WOUND1, CElemental::ANIM_WOUND2, CElemental::ANIM_WOUND3},
          .deaths = {.iFront = CElemental::ANIM_DEATH, .iBack = CElemental::ANIM_DEATH},
          .voice = {.idIdle = CElemental::SOUND_IDLE, .idWound = CElemental::SOUND_WOUND, .idDeath = CElemental::SOUND_DEATH}};
}
// The order has to be that of SizeRow: small, big, large. The large golem gets the standing
// animation as its walk and so moves without a stride.
const Look alkLooks[] = {LookWalking(CElemental::ANIM_WALK_SMALL), LookWalking(CElemental::ANIM_WALK_BIG),
                         LookWalking(CElemental::ANIM_STAND)};

// The one mapping from a size to a row, used for the sizes, the looks and the columns of the type
// bodies. A value outside the enumeration gives row 0, so a bad stored size becomes a small golem
// instead of reading past a table.
size_t SizeRow(ElementalCharacter elc) { return elc == ELC_BIG ? 1 : elc == ELC_LARGE ? 2 : 0; }

// Indexed by the raw enumeration value, unlike the tables read through SizeRow, so the reader has
// to check the range. The leading blank separates each word from the name it is appended to.
constexpr const char *astrTypeWords[] = {" Air", " Ice", " Lava", " Stone", " Water"};
constexpr const char *astrSizeWords[] = {" Small", " Big", " Large"};
}  // namespace

// The span views a table with static storage, so it stays valid while the program runs.
std::span<const CElemental::Size> CElemental::Sizes() { return assSizes; }
const CElemental::Size &CElemental::SizeOf(ElementalCharacter elc) { return assSizes[SizeRow(elc)]; }
const Look &CElemental::LookOf(ElementalCharacter elc) { return alkLooks[SizeRow(elc)]; }

// Lava takes its record from the size table, the other types from a table built here. Since Main
// makes each golem lava, the second path serves an entity that is asked before it has started.
const EntityInfo &CElemental::BodyOf(ElementalType elt, ElementalCharacter elc) {
  if (elt == ELT_LAVA) return SizeOf(elc).variant.eiBody;
  // One record per type and size, built at the first call: the engine keeps the pointer.
  static const auto aaeiOthers = [] {
    // Five types by three sizes give 15 records. They sit in a function-local static, so their
    // addresses do not change after the first call.
    std::array<std::array<EntityInfo, 3>, std::size(atbTypes)> aaei = {};
    for (size_t t = 0; t < std::size(atbTypes); t++) {
      for (size_t s = 0; s < 3; s++) {
        const CElemental::TypeBody &tb = atbTypes[t];
        // Columns follow SizeRow: type 0 with size 1, a big air golem, gets mass 200, eye height
        // 6.8 and target height 4.
        aaei[t][s] = {.eil_eibtBodyType = tb.eibt, .eil_fMass = tb.afMass[s], .eil_afSourceOffset = {0, tb.afEye[s], 0},
                      .eil_afTargetOffset = {0, tb.afTarget[s], 0}};
      }
    }
    return aaei;
  }();
  // A negative type is treated like one too large: both -1 and 7 end in row 4. Lava has already
  // returned above, so its empty row is not read here.
  const size_t iType = elt >= 0 && (size_t)elt < std::size(atbTypes) ? (size_t)elt : std::size(atbTypes) - 1;
  return aaeiOthers[iType][SizeRow(elc)];
}

// ---- its records, and the operations that differ

const Look &CElemental::RosterLook() const { return LookOf(m_EecChar); }
const Variant &CElemental::RosterVariant() const { return MySize().variant; }

// By the stored type: a golem not yet started as lava precaches only what every enemy uses.
void CElemental::Precache() {
  CEnemyBase::Precache();
  if (!IsLava()) return;
  // Projectiles follow the size: a large golem loads big bomb, bomb and stone, a big one bomb and
  // stone, a small one the stone alone.
  if (m_EecChar == ELC_LARGE) PrecacheClass(CLASS_PROJECTILE, PRT_LAVAMAN_BIG_BOMB);
  if (m_EecChar == ELC_BIG || m_EecChar == ELC_LARGE) PrecacheClass(CLASS_PROJECTILE, PRT_LAVAMAN_BOMB);
  PrecacheClass(CLASS_PROJECTILE, PRT_LAVAMAN_STONE);
  for (SLONG sl : {MODEL_BODY, MODEL_BODY_FLARE, MODEL_HAND_FLARE}) PrecacheModel(sl);
  for (SLONG sl : {TEXTURE_BODY, TEXTURE_DETAIL, TEXTURE_FLARE}) PrecacheTexture(sl);
  for (SLONG sl : {SOUND_IDLE, SOUND_WOUND, SOUND_FIRE, SOUND_KICK, SOUND_DEATH, SOUND_ANGER, SOUND_BURN, SOUND_GROW}) {
    PrecacheSound(sl);
  }
}

// Only the Normal form burns; the dissolve of a dead one fades the burning instead of the framework's
// death particles.
void CElemental::RenderParticles() {
  if (m_esCurrentState != ELS_NORMAL) return;
  FLOAT fIntensity = 1;
  // Zero means that the dissolve has not begun, and the burning stays at full intensity.
  if (m_fSpiritStartTime != 0) {
    // A quarter of a second into the dissolve the intensity is 1 - 0.25 = 0.75, and from one
    // second on it is 0. The clamp also keeps a render time just before the start from raising it
    // above 1.
    fIntensity = 1 - std::clamp(((FLOAT)_pTimer->GetLerpedCurrentTick() - m_fSpiritStartTime) / tmBurnFade, 0.0f, 1.0f);
  }
  Particles_Burning(this, fBurnPower, fIntensity);
}

// The cast only satisfies the untyped return value. The records are constants shared by all golems
// of a type and size, so a caller must not write through the pointer.
void *CElemental::GetEntityInfo() { return const_cast<EntityInfo *>(&BodyOf(m_EecType, m_EecChar)); }

// The framework fills in the name first, then the type and the size are appended, so a big lava
// golem gains " Lava Big". A value outside its table adds no word.
BOOL CElemental::FillEntityStatistics(CEntityStatistics *pes) {
  CEnemyBase::FillEntityStatistics(pes);
  if (m_EecType >= 0 && (size_t)m_EecType < std::size(astrTypeWords)) pes->es_strName += astrTypeWords[m_EecType];
  if (m_EecChar >= 0 && (size_t)m_EecChar < std::size(astrSizeWords)) pes->es_strName += astrSizeWords[m_EecChar];
  return TRUE;
}

// One sentence serves every size and every kind of death; the event is not looked at.
CTString CElemental::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return KillText(TRANS("%s was killed by a Lava Golem"), strPlayerName);
}

// Read from a property that starts at 1, so a golem counts unless its own value has been set to 0.
BOOL CElemental::CountAsKill() { return m_iCountsAsKill; }
// Replaces the framework's stain with nothing, growing or not.
void CElemental::LeaveStain(BOOL bGrow) {}

// Follows the current form, not the start form, so a change of form has to store m_esCurrentState
// before calling this. The normal form falls through to the stand of the size's look.
void CElemental::StandingAnim() {
  switch (m_esCurrentState) {
    case ELS_BOX: StartModelAnim(ANIM_STAND_BOX, AOF_LOOPING_FORM); break;
    case ELS_PLANE: StartModelAnim(ANIM_STAND_PLANE, AOF_LOOPING_FORM); break;
    default: Base::StandingAnim(); break;
  }
}

// The ranges are optional in the size table. The small golem's row names none, so its sounds keep
// what the framework gave them; the burning has a range apart from the other three sounds.
void CElemental::EnemyPostInit() {
  const Voices3D &vc = MySize().voices;
  if (vc.s3dBurn) CarryFar({&m_soBurn}, *vc.s3dBurn);
  if (vc.s3dOthers) CarryFar({&m_soSound, &m_soExtra1, &m_soExtra2}, *vc.s3dOthers);
}

void CElemental::AddFlares() {
  CModelObject *pmo = GetModelObject();
  if (pmo == nullptr) return;
  // The body glow stands for all three: they are added and removed together, so finding it means
  // the hands have theirs. A second call therefore adds no duplicates.
  if (IsLava() && pmo->GetAttachmentModel(ATTACH_BODY_FLARE) == nullptr) {
    AddAttachmentToModel(this, *pmo, ATTACH_BODY_FLARE, MODEL_BODY_FLARE, TEXTURE_FLARE, 0, 0, 0);
    AddAttachmentToModel(this, *pmo, ATTACH_LEFT_FLARE, MODEL_HAND_FLARE, TEXTURE_FLARE, 0, 0, 0);
    AddAttachmentToModel(this, *pmo, ATTACH_RIGHT_FLARE, MODEL_HAND_FLARE, TEXTURE_FLARE, 0, 0, 0);
  }
  // Again at its own stretch, so that the new glows take it.
  pmo->StretchModel(FLOAT3D(pmo->mo_Stretch));
  // Comes last, once the attachments and their stretch are both settled.
  ModelChangeNotify();
}

// Takes away all three glows, which keeps the single test in AddFlares valid.
void CElemental::RemoveFlares() {
  CModelObject *pmo = GetModelObject();
  if (!IsLava() || pmo == nullptr) return;
  for (INDEX i : {ATTACH_BODY_FLARE, ATTACH_LEFT_FLARE, ATTACH_RIGHT_FLARE}) RemoveAttachmentFromModel(*pmo, i);
}

// Sets physics and appearance only. Storing the form in m_esCurrentState and removing glows left
// from before are up to the caller, as Main does both ahead of the call.
void CElemental::TakeForm(ElementalState es) {
  switch (es) {
    case ELS_BOX: SetPhysicsFlags(ulBoxPhysics); break;
    case ELS_PLANE:
      SetPhysicsFlags(ulPlanePhysics);
      // The editor model is not drawn in play, which is what makes this form unseen.
      SwitchToEditorModel();
      break;
    default:
      SetPhysicsFlags(EPF_WALKER);
      AddFlares();
      break;
  }
}

// ---- Main

BOOL CElemental::Main(const CEntityEvent &__eeInput) {
  // Must come first: the glows and the body record both depend on the type, and they are chosen
  // further down.
  if (m_EecType != ELT_LAVA) m_EecType = ELT_LAVA;
  InitAsModel();
  SetCollisionFlags(ECF_MODEL);
  SetFlags(GetFlags() | ENF_ALIVE);
  en_fDensity = m_fDensity;
  // Stays in force for a row that names no step, as the small golem's does. The big one replaces
  // it with 500 and the large one with 2000 below.
  m_fSpawnHealthStep = 1000000;
  m_fWoundThreshold = fNoWound;
  m_bHasAttacked = FALSE;
  m_bBoss = FALSE;
  m_fBlowUpLimit = fNoBlowUp;
  // The model has to be in place before the glows are attached and the body is stretched.
  SetComponents(this, *GetModelObject(), MODEL_BODY, TEXTURE_BODY, 0, 0, TEXTURE_DETAIL);
  ModelChangeNotify();
  const Size &sz = MySize();
  m_sptSprayType = sz.sptSpray;
  m_bBoss = sz.bBoss;
  SetUpVariant(sz.variant);
  if (sz.fSpawnHealthStep) m_fSpawnHealthStep = *sz.fSpawnHealthStep;
  // A golem that cannot move is forced into the normal form and spawns nothing, whatever the level
  // says. This has to happen before the start form is copied into the current one.
  if (!m_bMovable) {
    m_EesStartState = ELS_NORMAL;
    m_bSpawnWhenHarmed = FALSE;
    m_bSpawnOnBlowUp = FALSE;
    // Checked for immovable golems alone. A count of 0 is reported and becomes 1; a movable golem
    // keeps its count as it is.
    if (m_iFireCount < 1) {
      WarningMessage(TRANS("Entity: %s - Fire count must be greater than zero"), GetName().c_str());
      m_iFireCount = 1;
    }
  }
  m_esCurrentState = m_EesStartState;
  // Old glows go first, so that the rock and the unseen form end up without any while the normal
  // form gets a fresh set from TakeForm.
  RemoveFlares();
  TakeForm(m_esCurrentState);
  StandingAnim();
  // Stretching after TakeForm brings freshly attached glows to the golem's size too. Glows added
  // later get it from AddFlares, which applies the body's stretch again.
  StretchBody(sz.fStretch);
  EnterMainLoop();
  return TRUE;
}
