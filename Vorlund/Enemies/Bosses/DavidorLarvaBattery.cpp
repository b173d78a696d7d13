/*
 * Runs a destructible battery as a small state machine, with damage handling beside it. Main
 * builds the model and sets the health, a short pause leads to SetUp, and from there the entity
 * waits for its death event; BreakDown then passes into an idle loop. Hits arrive through
 * ReceiveDamage, which compares the health before and after the base class has applied them and
 * plays a stage when a mark is crossed. A stage's explosion also hurts the battery, so damage can
 * lead to further damage. Others learn the state from m_bActive, which SetUp sets and BreakDown
 * clears.
 */
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaBattery.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/Particles.h>
#include <algorithm>

namespace {
constexpr TIME tmSetUp = 0.05;
constexpr TIME tmIdle = 1.0;
constexpr ULONG ulStageAnim = AOF_NORESTART | AOF_SMOOTHCHANGE;
constexpr ULONG ulOneShot = SOF_3D;
// Pins the numeric values of the flags used here, so a change to a flag's definition stops the
// build instead of quietly altering collision, animation or sound.
static_assert(ECF_MODEL == 0x37C02 && ENF_ALIVE == 0x8 && ulStageAnim == 0x0C && ulOneShot == 2);
// Keeps the burning strength below 1 for a battery at or under zero health. With a mark of 66,
// health 0 gives 1 - 0/66 = 1 and health -33 gives 1.5; both are passed on as 0.99.
constexpr FLOAT fBurningCap = 0.99f;
}  // namespace

// The counts asserted below the tables must follow any entry added or removed. m_bActive starts
// TRUE, so a battery counts as active even before SetUp has run.
VL_PROPERTIES(CDavidorLarvaBattery,
  VL_PROPERTY(BOOL, 0x01, m_bActive, "", 0, TRUE),
  VL_PROPERTY(FLOAT, 0x02, m_fMaxHealth, "Health", 'H', 100.0f),
  VL_PROPERTY(FLOAT, 0x03, m_fStretch, "Stretch", 'S', 1.0f),
  VL_PROPERTY(FLOAT, 0x04, m_fBurningHealth, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 0x05, m_penSpray, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 0x06, m_tmLastSpray, "", 0, 0.0f),
  VL_PROPERTY(STRING, 0x07, m_strName, "Name", 'N', CTString("DavidorLarva Wall Battery")),
  VL_PROPERTY(BOOL, 0x0a, m_bCustomShading, "Custom Shading", 0, FALSE),
  VL_PROPERTY(ANGLE3D, 0x0b, m_aShadingDirection, "Light direction", 'D', ANGLE3D(45, 45, 45)),
  VL_PROPERTY(COLOR, 0x0c, m_colLight, "Light Color", 0, 0xFFFFFF00u),
  VL_PROPERTY(COLOR, 0x0d, m_colAmbient, "Ambient Light Color", 0, 0x00000000u),
  VL_PROPERTY(SOUNDOBJECT, 0x14, m_soSound, "", 0))
VL_COMPONENTS(CDavidorLarvaBattery,
  VL_COMPONENT(CLASS, CDavidorLarvaBattery::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CDavidorLarvaBattery::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(MODEL, CDavidorLarvaBattery::MODEL_WALL_CHARGER,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\WallCharger.mdl"),
  VL_COMPONENT(TEXTURE, CDavidorLarvaBattery::TEXTURE_WALL_CHARGER,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\WallCharger.tex"),
  VL_COMPONENT(MODEL, CDavidorLarvaBattery::MODEL_BEAM, "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.mdl"),
  VL_COMPONENT(TEXTURE, CDavidorLarvaBattery::TEXTURE_BEAM, "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.tex"),
  VL_COMPONENT(MODEL, CDavidorLarvaBattery::MODEL_PLASMA_BEAM,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\PlasmaBeam.mdl"),
  VL_COMPONENT(TEXTURE, CDavidorLarvaBattery::TEXTURE_PLASMA_BEAM, "EFNMModelsMP\\Effects\\Laser\\Laser_Red.tex"),
  VL_COMPONENT(MODEL, CDavidorLarvaBattery::MODEL_ELECTRICITY,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\Electricity.mdl"),
  VL_COMPONENT(TEXTURE, CDavidorLarvaBattery::TEXTURE_ELECTRICITY,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Projectile\\Projectile.tex"),
  VL_COMPONENT(SOUND, CDavidorLarvaBattery::SOUND_SHUTDOWN,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\WallChargerShutdown.wav"))
VL_STATES(CDavidorLarvaBattery,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeSetUp, 0x015f0005),
  VL_STEP(SetUp, 0x015f0006),
  VL_STEP(WaitForBreakdown, 0x015f0007),
  VL_RESERVED_STEP(0x015f0008),
  VL_PROCEDURE(BreakDown, 0x015f0000),
  VL_STEP(IdleWait, 0x015f0001),
  VL_STEP(IdleAgain, 0x015f0002),
  VL_STEP(Idle, 0x015f0003),
  VL_RESERVED_STEP(0x015f0004))
VL_CLASS_RECORD(CDavidorLarvaBattery, vl::names::DavidorLarvaBattery, "Thumbnails\\DavidorLarvaBattery.tbn")

static_assert(vl_unit_CDavidorLarvaBattery::ctProperties == 12 && vl_unit_CDavidorLarvaBattery::ctComponents == 11 &&
              vl_unit_CDavidorLarvaBattery::ctStates == 10);

// The beam model and texture are not precached: the beam is there from the start.
void CDavidorLarvaBattery::Precache() {
  PrecacheSound(SOUND_SHUTDOWN);
  PrecacheModel(MODEL_WALL_CHARGER);
  PrecacheTexture(TEXTURE_WALL_CHARGER);
  PrecacheModel(MODEL_PLASMA_BEAM);
  PrecacheTexture(TEXTURE_PLASMA_BEAM);
  PrecacheModel(MODEL_ELECTRICITY);
  PrecacheTexture(TEXTURE_ELECTRICITY);
}

// Returns TRUE whether or not custom shading is on; when it is off, the three references keep the
// values they came in with.
BOOL CDavidorLarvaBattery::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  return vl::larva::CustomShading(*this, vLightDirection, colLight, colAmbient);
}

// ---- the model

void CDavidorLarvaBattery::AddAttachments() {
  // The numbers used here are the ones RemoveAttachment takes later. Both electricities share one
  // model and texture and differ by attachment number alone, so each has to be removed on its own.
  CModelObject &mo = *GetModelObject();
  AddAttachmentToModel(this, mo, ATT_BEAM, MODEL_BEAM, TEXTURE_BEAM, 0, 0, 0);
  AddAttachmentToModel(this, mo, ATT_PLASMA_BEAM, MODEL_PLASMA_BEAM, TEXTURE_PLASMA_BEAM, 0, 0, 0);
  AddAttachmentToModel(this, mo, ATT_ELECTRICITY, MODEL_ELECTRICITY, TEXTURE_ELECTRICITY, 0, 0, 0);
  AddAttachmentToModel(this, mo, ATT_ELECTRICITY2, MODEL_ELECTRICITY, TEXTURE_ELECTRICITY, 0, 0, 0);
}

void CDavidorLarvaBattery::RemoveAttachment(INDEX iAttachment) {
  RemoveAttachmentFromModel(*GetModelObject(), iAttachment);
}

// ---- damage

void CDavidorLarvaBattery::SpawnSparks(const FLOAT3D &vHitPoint) {
  m_penSpray = CreateEntity(CPlacement3D(vHitPoint, ANGLE3D(0, 0, 0)), CLASS_BLOOD_SPRAY);
  // Parented to the battery, so the spray is tied to it and not left loose at the hit point. The
  // direction set below is straight up, whatever way the hit came from.
  m_penSpray->SetParent(this);
  ESpawnSpray eSpawn;
  eSpawn.sptType = SPT_ELECTRICITY_SPARKS_NO_BLOOD;
  eSpawn.fDamagePower = 3.0f;
  eSpawn.fSizeMultiplier = 1.0f;
  eSpawn.vDirection = FLOAT3D(0, 1, 0);
  eSpawn.penOwner = this;
  eSpawn.colSprayColor = 0xFFFFFFFF;
  m_penSpray->Initialize(eSpawn);
  // Starts the pause that ReceiveDamage measures before it allows another spray.
  m_tmLastSpray = (FLOAT)_pTimer->CurrentTick();
}

// Three blasts close together, and the blast's damage around the battery: the battery's own health
// takes it too.
void CDavidorLarvaBattery::SpawnExplosion() {
  CPlacement3D pl = GetPlacement();
  ESpawnEffect eSpawn;
  eSpawn.betType = BEF_CANNON;
  const FLOAT fSize = 1.5f * m_fStretch;
  eSpawn.vStretch = FLOAT3D(fSize, fSize, fSize);
  eSpawn.colMuliplier = 0xFFFFFFFF;
  CreateEntity(pl, CLASS_BASIC_EFFECT)->Initialize(eSpawn);
  // The offsets add up, because pl is moved and not reset: draws giving (0.2, 0.4) and then (0.3,
  // 0.1) put the second blast at (0.2, 0.4) and the third at (0.5, 0.5) from the battery. They are
  // added to the position directly, so they do not turn with the battery.
  for (INDEX i = 0; i < 2; i++) {
    // Each draw in its own statement: the order of the draws is part of the behaviour.
    const FLOAT fX = FRnd() * 0.5f;
    const FLOAT fY = FRnd() * 0.5f;
    pl.pl_PositionVector += FLOAT3D(fX, fY, 0);
    CreateEntity(pl, CLASS_BASIC_EFFECT)->Initialize(eSpawn);
  }
  // Takes the placement afresh, since pl has been shifted by the loop; the damage is centred on
  // the battery itself.
  InflictRangeDamage(this, DMT_EXPLOSION, EXPLOSION_DAMAGE, GetPlacement().pl_PositionVector, EXPLOSION_HOT_SPOT,
                     EXPLOSION_FALL_OFF);
}

void CDavidorLarvaBattery::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount,
                                         const FLOAT3D &vHitPoint, const FLOAT3D &vDirection) {
  // Stops at health below zero, not at zero: a battery at exactly 0 still passes the hit on to the
  // base class.
  if (GetHealth() < 0) return;
  // The spray's time is kept as a FLOAT: a tick on the mark of the eighth counts as reached.
  const TIME tmSprayDue = (TIME)m_tmLastSpray + SPRAY_TICKS * CTimer::TickQuantum;
  // Comes before the damage is applied, so a hit that destroys the battery can spark too. Burning
  // damage neither sparks nor restarts the pause between sprays.
  if (dmtType != DMT_BURNING && _pTimer->CurrentTick() + CTimer::TimeEpsilon >= tmSprayDue) SpawnSparks(vHitPoint);

  // Both readings are needed because a stage belongs to the crossing of a mark, not to being below
  // it. With a health of 100 the marks are 66 and 33: a hit from 70 to 60 runs the first stage,
  // and the next one from 60 to 50 runs none.
  const FLOAT fBefore = GetHealth();
  CRationalEntity::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  const FLOAT fAfter = GetHealth();
  // One stage a hit: a hit through both marks runs the first alone.
  const FLOAT fFirst = FIRST_STAGE * m_fMaxHealth, fSecond = SECOND_STAGE * m_fMaxHealth;
  if (fAfter <= fFirst && fBefore > fFirst) {
    // The explosion has to come last in a stage, as its damage may cross the next mark. A hit from
    // 70 to 50 runs the first stage; if the blast then takes its full 25, health goes from 50 to
    // 25 and the second stage follows. Its animation must not be overwritten by that of the first.
    RemoveAttachment(ATT_BEAM);
    GetModelObject()->PlayAnim(ANIM_FIRST_STAGE, ulStageAnim);
    SpawnExplosion();
  } else if (fAfter <= fSecond && fBefore > fSecond) {
    RemoveAttachment(ATT_PLASMA_BEAM);
    GetModelObject()->PlayAnim(ANIM_SECOND_STAGE, ulStageAnim);
    SpawnExplosion();
  }
}

void CDavidorLarvaBattery::RenderParticles() {
  const FLOAT fHealth = GetHealth();
  // The strength grows as health falls below the mark: with a mark of 66, health 33 gives 1 -
  // 33/66 = 0.5. A battery exactly on the mark does not burn yet.
  if (fHealth < m_fBurningHealth) {
    Particles_Burning(this, 1.0f, std::min(1.0f - fHealth / m_fBurningHealth, fBurningCap));
  }
  // Smoke is tested apart from the flames, so a nearly dead battery shows both. Offset and size
  // follow the stretch to fit a scaled model.
  if (fHealth < 1.0f) {
    Particles_Smoke(this, FLOAT3D(0, 0, 0.25f * m_fStretch), 100, 6.0f, 0.4f, 4.0f * m_fStretch, 2.5f);
  }
}

// ---- Main

BOOL CDavidorLarvaBattery::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_MODEL);
  SetFlags(GetFlags() | ENF_ALIVE);
  SetModel(MODEL_WALL_CHARGER);
  SetModelMainTexture(TEXTURE_WALL_CHARGER);
  // The attachments go on after SetModel, because they are placed on that model, and before
  // StretchModel, so that they are present when it is scaled.
  AddAttachments();
  GetModelObject()->StretchModel(FLOAT3D(m_fStretch, m_fStretch, m_fStretch));
  ModelChangeNotify();
  // Health is set before the pause, so hits count from here on, although the death event is not
  // awaited until SetUp has run.
  SetHealth(m_fMaxHealth);
  return vl::WaitFor(*this, tmSetUp, stWaitBeforeSetUp);
}

BOOL CDavidorLarvaBattery::WaitBeforeSetUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSetUp); }

// It burns only from here on: the mark is 0 until now. A death in the pause went unheard: a battery
// already at zero breaks down now, or it would feed its charger for good.
BOOL CDavidorLarvaBattery::SetUp(const CEntityEvent &__eeInput) {
  m_soSound.Set3DParameters(100.0f, 50.0f, 3.5f, 1.0f);
  m_bActive = TRUE;
  m_fBurningHealth = FIRST_STAGE * m_fMaxHealth;
  GetModelObject()->PlayAnim(ANIM_IDLE, 0);
  // Tested after the fields are set, so that BreakDown has the last word on m_bActive and the
  // burning mark is in place for the wreck.
  if (GetHealth() <= 0) return vl::GoOn(*this, stBreakDown);
  return vl::WaitForEvents(*this, stWaitForBreakdown);
}

BOOL CDavidorLarvaBattery::WaitForBreakdown(const CEntityEvent &__eeInput) {
  return vl::OnEvent<EDeath>(*this, __eeInput, stBreakDown);
}

// The wreck stays: nothing ends its idling, and no death reaches it again.
BOOL CDavidorLarvaBattery::BreakDown(const CEntityEvent &__eeInput) {
  // Cleared first, so the battery no longer counts as active for the charger's checks or its rays.
  m_bActive = FALSE;
  RemoveAttachment(ATT_ELECTRICITY);
  RemoveAttachment(ATT_ELECTRICITY2);
  PlaySound(m_soSound, SOUND_SHUTDOWN, ulOneShot);
  GetModelObject()->PlayAnim(ANIM_BREAKDOWN, ulStageAnim);
  // This blast reaches the battery as well but starts no further stage: below zero ReceiveDamage
  // returns at once, and from exactly 0 the health was not above either mark.
  SpawnExplosion();
  return vl::GoOn(*this, stIdle);
}

// Idle, IdleWait and IdleAgain form a ring, entered from BreakDown and turning once a second.
BOOL CDavidorLarvaBattery::Idle(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmIdle, stIdleWait); }
BOOL CDavidorLarvaBattery::IdleWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stIdleAgain); }
BOOL CDavidorLarvaBattery::IdleAgain(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stIdle); }
