/*
 * Declares and starts a boss made of two models: a root that stays at its natural size and a body
 * attached to it, which carries the animations and the stretch. The animation functions therefore
 * go through BodyAttachment and Body, which give null when a model is absent, and the callers here
 * test for that. Main builds both models, puts the body at its starting stretch and leaves the
 * entity without collision or physics, then hands over to a timed step. Body heights used by other
 * code sit in one record shared by all air elementals, while stretch, speeds and sounds belong to
 * each entity.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Special/AirElemental.h>
#include <Vorlund/Projectiles/Projectile.h>

using namespace vl::roster;

namespace {
constexpr COLOR colTrigger = 0x7F0000FF;
}  // namespace

// The ten triggers are one array spread over ids 20 to 29, so the slot is the id less 20: id 23 is
// slot 3, labelled 60%. The labels fall by ten percent until the last, which is 5%. In the state
// table below the reserved rows count too: ids 0x015b0001 to 0x015b002b are 43 states, and Main
// makes the 44 asserted.
VL_PROPERTIES(CAirElemental,
  VL_PROPERTY(BOOL, 2, m_bFloating, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 3, m_fBodyRestHeight, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 10, m_bInvulnerable, "", 0, FALSE),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 20, m_apenHealthTriggers, 0, "AirBoss 90% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 21, m_apenHealthTriggers, 1, "AirBoss 80% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 22, m_apenHealthTriggers, 2, "AirBoss 70% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 23, m_apenHealthTriggers, 3, "AirBoss 60% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 24, m_apenHealthTriggers, 4, "AirBoss 50% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 25, m_apenHealthTriggers, 5, "AirBoss 40% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 26, m_apenHealthTriggers, 6, "AirBoss 30% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 27, m_apenHealthTriggers, 7, "AirBoss 20% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 28, m_apenHealthTriggers, 8, "AirBoss 10% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY_AT(ENTITYPTR, nullptr, 29, m_apenHealthTriggers, 9, "AirBoss 05% Trigger", 0, colTrigger, nullptr),
  VL_PROPERTY(FLOAT, 30, m_fBodyStretch, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 31, m_fStartStretch, "", 0, 12.5f),
  VL_PROPERTY(FLOAT, 32, m_fFinalStretch, "", 0, 100.0f),
  VL_PROPERTY(FLOAT, 33, m_fTargetStretch, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 34, m_bGrowing, "", 0, FALSE),
  VL_PROPERTY(INDEX, 35, m_iGrowthStep, "", 0, 0),
  VL_PROPERTY(FLOAT, 36, m_fStretchLast, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 37, m_fStretchNow, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 47, m_fGrowSpeed, "AirBoss Grow Speed", 0, 2.0f),
  VL_PROPERTY(FLOAT, 43, m_tmNextWindFire, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 44, m_fWindFireTimeMin, "AirBoss Wind Fire Min. Time", 0, 10.0f),
  VL_PROPERTY(FLOAT, 45, m_fWindFireTimeMax, "AirBoss Wind Fire Max. Time", 0, 20.0f),
  VL_PROPERTY(INDEX, 46, m_iWindBlastCount, "", 0, 0),
  VL_PROPERTY(BOOL, 50, m_bExploding, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 51, m_tmDeath, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 52, m_fExplosionWait, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 60, m_vWindFireOffsetFirst, "", 0, FLOAT3D(-0.44f, 0.7f, -0.94f)),
  VL_PROPERTY(FLOAT3D, 61, m_vWindFireOffsetLast, "", 0, FLOAT3D(0.64f, 0.37f, -0.52f)),
  VL_PROPERTY(FLOAT, 70, m_fSpareValue, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 90, m_penKiller, "", 0, nullptr),
  VL_PROPERTY(BOOL, 91, m_bParticlesOn, "", 0, FALSE),
  VL_PROPERTY(SOUNDOBJECT, 100, m_soVoice, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 101, m_soExplosion, "", 0),
  VL_PROPERTY(COLOR, 110, m_colParticles, "Color of particles", 0, 0xFFFFFFFFu))
VL_COMPONENTS(CAirElemental,
  VL_COMPONENT(CLASS, CAirElemental::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CAirElemental::CLASS_TWISTER, "EFNMClasses\\Twister.ecl"),
  VL_COMPONENT(CLASS, CAirElemental::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(CLASS, CAirElemental::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(MODEL, CAirElemental::MODEL_ELEMENTAL, "EFNMModelsMP\\Enemies\\AirElemental\\AirElemental.mdl"),
  VL_COMPONENT(MODEL, CAirElemental::MODEL_BODY, "EFNMModelsMP\\Enemies\\AirElemental\\Elemental.mdl"),
  VL_COMPONENT(TEXTURE, CAirElemental::TEXTURE_BODY, "EFNMModelsMP\\Enemies\\AirElemental\\Elemental.tex"),
  VL_COMPONENT(TEXTURE, CAirElemental::TEXTURE_DETAIL, "EFNMModelsMP\\Enemies\\AirElemental\\Detail.tex"),
  VL_COMPONENT(SOUND, CAirElemental::SOUND_BLASTFIRE, "EFNMModelsMP\\Enemies\\AirElemental\\Sounds\\BlastFire.wav"),
  VL_COMPONENT(SOUND, CAirElemental::SOUND_FIRE, "EFNMModelsMP\\Enemies\\AirElemental\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CAirElemental::SOUND_ANGER, "EFNMModelsMP\\Enemies\\AirElemental\\Sounds\\Anger.wav"),
  VL_COMPONENT(SOUND, CAirElemental::SOUND_DEATH, "EFNMModelsMP\\Enemies\\AirElemental\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CAirElemental::SOUND_EXPLOSION, "EFNMModelsMP\\Enemies\\AirElemental\\Sounds\\Explosion.wav"))
VL_STATES(CAirElemental,
  VL_OVERRIDE(Die, 0x015b0001, CEnemyBase::stDie),
  VL_STEP(WaitDeathAnim, 0x015b0002),
  VL_STEP(Explode, 0x015b0003),
  VL_STEP(WaitExplosion, 0x015b0004),
  VL_STEP(DieAsEnemy, 0x015b0005),
  VL_OVERRIDE(Fire, 0x015b0006, CEnemyBase::stFire),
  VL_STEP(WaitBeforeBlasts, 0x015b0007),
  VL_STEP(NextBlast, 0x015b0008),
  VL_STEP(WaitAfterBlast, 0x015b0009),
  VL_STEP(WaitVolleyEnd, 0x015b000a),
  VL_STEP(VolleyEnd, 0x015b000b),
  VL_STEP(WaitVolleySettle, 0x015b000c),
  VL_STEP(VolleyDone, 0x015b000d),
  VL_STEP(WaitBeforeTwisters, 0x015b000e),
  VL_STEP(LaunchTwisters, 0x015b000f),
  VL_STEP(WaitSalvoEnd, 0x015b0010),
  VL_STEP(SalvoEnd, 0x015b0011),
  VL_STEP(WaitSalvoSettle, 0x015b0012),
  VL_STEP(SalvoDone, 0x015b0013),
  VL_RESERVED_STEPS(0x015b0014, 4),
  VL_OVERRIDE(Hit, 0x015b0018, CEnemyBase::stHit),
  VL_OVERRIDE(Death, 0x015b0019, CEnemyBase::stDeath),
  VL_STEP(WaitBeforeBaseDeath, 0x015b001a),
  VL_STEP(AwaitBaseDeath, 0x015b001b),
  VL_STEP(DeathDone, 0x015b001c),
  VL_RESERVED_STEP(0x015b001d),
  VL_PROCEDURE(Grow, 0x015b001e),
  VL_STEP(GrowTickStep, 0x015b001f),
  VL_STEP(GrowDone, 0x015b0020),
  VL_RESERVED_STEPS(0x015b0021, 2),
  VL_PROCEDURE(ElementalLoop, 0x015b0023),
  VL_STEP(ElementalWait, 0x015b0024),
  VL_RESERVED_STEP(0x015b0025),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain),
  VL_STEP(WaitFirstTick, 0x015b0026),
  VL_STEP(Hidden, 0x015b0027),
  VL_STEP(Appearing, 0x015b0028),
  VL_STEP(Appeared, 0x015b0029),
  VL_RESERVED_STEPS(0x015b002a, 2))
VL_CLASS_RECORD(CAirElemental, vl::names::AirElemental, "Thumbnails\\AirElemental.tbn")

static_assert(vl_unit_CAirElemental::ctProperties == 37 && vl_unit_CAirElemental::ctComponents == 13 &&
              vl_unit_CAirElemental::ctStates == 44);
// Component ids are the class number times 256 plus an offset: 347 * 256 = 88832, so the root
// model is 88842 and the blast sound 89032. The same 347 is the 0x015b in the upper half of the
// state ids.
static_assert(CAirElemental::SOUND_BLASTFIRE == (347 << 8) + 200 && CAirElemental::MODEL_ELEMENTAL == (347 << 8) + 10);

// Emits this function for EElementalGrow here, so that other modules can link to it.
template VL_API void ClearToDefault<EElementalGrow>(EElementalGrow &);

namespace {
// Shared by every air elemental; Main writes the heights of the one that started last into it.
EntityInfo eiAirElemental = {
  .eil_eibtBodyType = EIBT_AIR, .eil_fMass = 1500, .eil_afSourceOffset = {0, 1.7f, 0}, .eil_afTargetOffset = {0, 1, 0}};

// Its speeds and rotations are set in Main: it never walks, and it turns at one drawn speed.
const Variant vAirElemental = {.fHealth = 15000,
                               .fDensity = 10000,
                               .fScore = 500000,
                               .ranges = {.fAttackDistance = 500, .fCloseDistance = 60, .fStopDistance = 30,
                                          .fAttackFireTime = 4, .fCloseFireTime = 4, .fIgnoreRange = 1000},
                               .fWoundDamage = 1000000,
                               .eiBody = {},
                               .fnmMessage = "DataMP\\Messages\\Enemies\\AirElemental.txt"};
// Its body plays its own animations: nothing of the look is the roster's.
const Look lookAirElemental = {};

// Full loudness reaches 150 m and fades out at 600 m, which is beyond the attack distance of 500,
// so its sounds carry as far as it can attack.
constexpr FLOAT fSoundFallOff = 600, fSoundHotSpot = 150, fSoundVolume = 2, fSoundPitch = 1;
}  // namespace

const Look &CAirElemental::RosterLook() const { return lookAirElemental; }
const Variant &CAirElemental::RosterVariant() const { return vAirElemental; }
// Answers with the shared record in place of the variant's eiBody, which is left empty. It is not
// constant, because Main rewrites its heights.
void *CAirElemental::GetEntityInfo() { return &eiAirElemental; }

// The emitter follows the entity in its own chunk, written only while it is active.
VL_EMITTER_SAVED_AFTER(CAirElemental, CEnemyBase)

// The detail texture is not precached.
void CAirElemental::Precache() {
  CEnemyBase::Precache();
  PrecacheClass(CLASS_TWISTER, -1);
  PrecacheClass(CLASS_BLOOD_SPRAY, -1);
  // The second argument tells the projectile class which kind to load for; the wind blast is the
  // one asked for here.
  PrecacheClass(CLASS_PROJECTILE, PRT_WIND_BLAST);
  PrecacheModel(MODEL_ELEMENTAL);
  PrecacheModel(MODEL_BODY);
  PrecacheTexture(TEXTURE_BODY);
  for (SLONG idSound : {SOUND_BLASTFIRE, SOUND_FIRE, SOUND_ANGER, SOUND_DEATH, SOUND_EXPLOSION}) PrecacheSound(idSound);
}

// Wind has no colour, fade or blink of the enemy's own.
BOOL CAirElemental::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  // Calls CEntity directly, so the shading that CEnemyBase would apply is skipped.
  return CEntity::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

// Goes straight to the movable model's step; work that an enemy class does in its own PreMoving
// does not run for this one.
void CAirElemental::PreMoving() { CMovableModelEntity::PreMoving(); }

CTString CAirElemental::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &) {
  return KillText(TRANS("%s was -*blown away*- by an Air Elemental"), strPlayerName);
}

// Null until Main has set the root model and attached the body, so the result has to be tested
// before use.
CAttachmentModelObject *CAirElemental::BodyAttachment() {
  CModelObject *pmo = GetModelObject();
  return pmo != nullptr ? pmo->GetAttachmentModel(ATTACH_BODY) : nullptr;
}

CModelObject *CAirElemental::Body() {
  CAttachmentModelObject *pamo = BodyAttachment();
  // Points into the attachment, which keeps ownership; fetch it anew for each use, since it is no
  // longer valid once the attachment is removed.
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}

void CAirElemental::PlayBodyAnim(INDEX iAnim, ULONG ulFlags) {
  // Without a body the request is dropped silently.
  if (CModelObject *pmo = Body()) pmo->PlayAnim(iAnim, ulFlags);
}

FLOAT CAirElemental::BodyAnimLength(INDEX iAnim) {
  CModelObject *pmo = Body();
  // Zero also stands for a missing body, so a wait timed by this length must cope with zero.
  return pmo != nullptr ? pmo->GetAnimLength(iAnim) : 0.0f;
}

// AOF_NORESTART lets the loop run on when this is called again; without it each call would throw
// the animation back to its first frame.
void CAirElemental::StandingAnim() { PlayBodyAnim(BODY_ANIM_STAND, AOF_LOOPING | AOF_NORESTART); }
void CAirElemental::StandingAnimFight() { PlayBodyAnim(BODY_ANIM_STAND, AOF_LOOPING | AOF_NORESTART); }
void CAirElemental::WalkingAnim() { PlayBodyAnim(BODY_ANIM_STAND, AOF_LOOPING | AOF_NORESTART); }
// Running and turning go through WalkingAnim, so a different animation for movement needs changing
// in one place.
void CAirElemental::RunningAnim() { WalkingAnim(); }
void CAirElemental::RotatingAnim() { WalkingAnim(); }

INDEX CAirElemental::AnimForDamage(FLOAT) {
  PlayBodyAnim(BODY_ANIM_STAND, AOF_ONCE);
  // The index belongs to the body's model, not to the root's, so its length has to be asked of
  // BodyAnimLength.
  return BODY_ANIM_STAND;
}

INDEX CAirElemental::AnimForDeath() {
  // Death has no animation of its own at this point: the standing one is played once, without
  // looping.
  PlayBodyAnim(BODY_ANIM_STAND, AOF_ONCE);
  return BODY_ANIM_STAND;
}

void CAirElemental::EnemyPostInit() {
  // m_soSound is not in the property table above, being inherited; it gets the same range as the
  // two voices declared here.
  for (CSoundObject *pso : {&m_soVoice, &m_soExplosion, &m_soSound}) {
    pso->Set3DParameters(fSoundFallOff, fSoundHotSpot, fSoundVolume, fSoundPitch);
  }
}

// ---- Main: hidden until triggered (AirElementalAttacks.cpp has the rest of its steps)

BOOL CAirElemental::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  // With both sets of flags at zero the hidden boss neither collides nor is moved by physics.
  SetCollisionFlags(0);
  SetPhysicsFlags(0);
  // Adds the alive flag to those already set; assigning it alone would clear the rest.
  SetFlags(GetFlags() | ENF_ALIVE);
  // Comes before the speeds below, so that the values set by hand are the ones that stay.
  SetUpVariant(vAirElemental);
  m_sptSprayType = SPT_AIRSPOUTS;
  m_bBoss = TRUE;
  m_fWalkSpeed = 0;
  m_fAttackRunSpeed = 0;
  m_fCloseRunSpeed = 0;
  // Drawn once and stored three times, so it turns equally fast in each mode: between 245 and 255
  // degrees a second.
  const ANGLE aRotate = 245 + 10 * FRnd();
  m_aWalkRotateSpeed = aRotate;
  m_aAttackRotateSpeed = aRotate;
  m_aCloseRotateSpeed = aRotate;
  // Scaled from the fixed heights for stretch 1, not from the present values, so a second
  // elemental does not multiply the first one's result. With the default stretch of 12.5 the
  // source height is 21.25 and the target height 12.5.
  eiAirElemental.eil_afSourceOffset[1] = 1.7f * m_fStartStretch;
  eiAirElemental.eil_afTargetOffset[1] = 1.0f * m_fStartStretch;
  // Has to precede the attachment, because the next line dereferences the model object without a
  // test.
  SetModel(MODEL_ELEMENTAL);
  AddAttachmentToModel(this, *GetModelObject(), ATTACH_BODY, MODEL_BODY, TEXTURE_BODY, 0, 0, TEXTURE_DETAIL);
  // Keeps the height at which the body is attached, before anything moves it. Engine vectors count
  // from 1, so (2) is the height here, as [1] is in the plain arrays above.
  if (CAttachmentModelObject *pamo = BodyAttachment()) m_fBodyRestHeight = pamo->amo_plRelative.pl_PositionVector(2);
  StandingAnim();
  m_fBodyStretch = m_fStartStretch;
  // The root is stretched before the body because StretchModel also reaches attachments; in the
  // other order the body would be put back to 1.
  GetModelObject()->StretchModel(FLOAT3D(1, 1, 1));
  ModelChangeNotify();
  // Must match m_fBodyStretch, set just above, which records the body's size.
  if (CModelObject *pmo = Body()) pmo->StretchModel(FLOAT3D(m_fStartStretch, m_fStartStretch, m_fStartStretch));
  m_bParticlesOn = FALSE;
  // Ends Main with a timer of one engine tick; WaitFirstTick takes over from there.
  return vl::WaitFor(*this, _pTimer->TickQuantum, stWaitFirstTick);
}
