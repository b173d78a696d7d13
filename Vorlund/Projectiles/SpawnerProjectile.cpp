/*
 * Carries an enemy template through the air and puts a live copy of it where the projectile first
 * touches something. Main stores the template from the launch event, sets up an unseen falling
 * body with a trail and waits. Landing then makes the copy, adds the burst and starts a timer,
 * after which Finish destroys the projectile. The template is taken at launch but copied only at
 * landing, so it has to last through the flight.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/EnemySpawner.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Projectiles/SpawnerProjectile.h>

VL_PROPERTIES(CSpawnerProjectile,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 2, m_penTemplate, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 4, m_fEyeHeightShare, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 5, m_fLaunchRandom, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 6, m_bLanded, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 7, m_fSpareDelay, "", 0, 0.25f),
  VL_PROPERTY(FLOAT, 8, m_tmLanding, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 9, m_tmLaunch, "", 0, 0.0f))
VL_COMPONENTS(CSpawnerProjectile,
  VL_COMPONENT(CLASS, CSpawnerProjectile::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CSpawnerProjectile::MODEL_INVISIBLE, "EFNMModelsMP\\Enemies\\Summoner\\SpawnerProjectile\\Invisible.mdl"))
VL_STATES(CSpawnerProjectile,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLanding, 0x01fb0001),
  VL_STEP(Landing, 0x01fb0002),
  VL_STEP(WaitAfterLanding, 0x01fb0003),
  VL_STEP(Finish, 0x01fb0004))

static void CSpawnerProjectile_Precache(CDLLEntityClass *pdec, INDEX) {
  pdec->PrecacheClass(CSpawnerProjectile::CLASS_BASIC_EFFECT, BEF_CANNON);
  pdec->PrecacheModel(CSpawnerProjectile::MODEL_INVISIBLE);
}
VL_CLASS_RECORD(CSpawnerProjectile, vl::names::SpawnerProjectile, "", .dec_OnPrecache = &CSpawnerProjectile_Precache)

template VL_API void ClearToDefault<ESpawnerProjectile>(ESpawnerProjectile &);

namespace {
// Thrown and falling; stopped by the world and told of the bodies it overlaps; not in sight rays.
constexpr ULONG LOB_PHYSICS = EPF_GRAVITY_MASK | EPF_MOVABLE;
// Ties the combined flags to a fixed value, so a change to either engine flag stops the build
// instead of quietly altering the flight.
static_assert(LOB_PHYSICS == 0x203);
// Seconds the projectile stays on, out of sight, after its landing.
constexpr FLOAT fAfterLanding = 4.0f;
}  // namespace

void CSpawnerProjectile::RenderParticles() { Particles_AfterBurner(this, m_tmLaunch, 1.0f, 1); }

// Sets up the body but gives it no speed: whoever creates the projectile has to throw it. After
// any other event the template is null, and the landing brings no enemy.
BOOL CSpawnerProjectile::Main(const CEntityEvent &__eeInput) {
  // The event's code is the twister's too: only an ESpawnerProjectile itself is read as one.
  static const ESpawnerProjectile eNone;
  const auto *peLaunch = dynamic_cast<const ESpawnerProjectile *>(&__eeInput);
  const ESpawnerProjectile &eLaunch = peLaunch != nullptr ? *peLaunch : eNone;
  m_penOwner = eLaunch.penOwner;
  m_penTemplate = eLaunch.penTemplate;
  m_fLaunchRandom = 5.0f * FRnd();
  // A template without a body record has no eyes to share.
  auto *pei = m_penTemplate != nullptr ? static_cast<EntityInfo *>(m_penTemplate->GetEntityInfo()) : nullptr;
  m_fEyeHeightShare = pei != nullptr ? 0.2f * pei->eil_afSourceOffset[1] : 0.0f;
  m_tmLaunch = (FLOAT)_pTimer->CurrentTick();
  InitAsModel();
  SetPhysicsFlags(LOB_PHYSICS);
  SetCollisionFlags(ECF_SWEEPER);
  SetFlags(GetFlags() | ENF_SEETHROUGH);
  SetModel(MODEL_INVISIBLE);
  // Has to come before the first RenderParticles, which draws the trail this call sets up.
  Particles_AfterBurner_Prepare(this);
  return vl::WaitForEvents(*this, stWaitForLanding);
}

// Whatever comes before it touches something is taken and dropped.
BOOL CSpawnerProjectile::WaitForLanding(const CEntityEvent &__eeInput) {
  // The first touch counts, whatever was touched; the owner gets no exception.
  vl::OnEvent<ETouch>(*this, __eeInput, stLanding);
  return TRUE;
}

BOOL CSpawnerProjectile::Landing(const CEntityEvent &__eeInput) {
  m_bLanded = TRUE;
  m_tmLanding = (FLOAT)_pTimer->CurrentTick();
  // Copy and burst both take their place from the projectile, so they are made while it still
  // stands where it touched.
  SpawnTemplateCopy();
  SpawnLandingEffects();
  SwitchToEditorModel();
  return vl::WaitFor(*this, fAfterLanding, stWaitAfterLanding);
}

BOOL CSpawnerProjectile::WaitAfterLanding(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFinish); }

BOOL CSpawnerProjectile::Finish(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}

// Without an enemy to copy nothing comes of the landing but its burst.
void CSpawnerProjectile::SpawnTemplateCopy() {
  if (vl::DerivedOf<CEnemyBase>(m_penTemplate) == nullptr) return;
  CEnemyBase *penCopy = vl::spawn::CopyTemplate(*this, m_penTemplate);
  // The copy is started first and then moved from where it was made to the landing spot. FALSE
  // keeps the move from telefragging a body already there.
  penCopy->Initialize(EVoid());
  penCopy->Teleport(GetPlacement(), FALSE);
  // Tactics start last, once the copy is in place. The null test has to come before the holder is
  // asked for its class.
  if (penCopy->m_penTacticsHolder != nullptr && penCopy->m_penTacticsHolder->IsOfClass(vl::names::TacticsHolder)) {
    penCopy->StartTacticsNow();
  }
}

void CSpawnerProjectile::SpawnLandingEffects() {
  for (BasicEffectType bet : {BEF_BOMB, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE}) {
    ESpawnEffect eSpawn;
    eSpawn.betType = bet;
    eSpawn.vStretch = FLOAT3D(1, 1, 1);
    // White at full alpha, so the effect keeps its own colours.
    eSpawn.colMuliplier = 0xFFFFFFFF;
    CreateEntity(GetPlacement(), CLASS_BASIC_EFFECT)->Initialize(eSpawn);
  }
}
