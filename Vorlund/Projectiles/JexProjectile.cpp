/*
 * Flies a ball from its launcher to a fixed target point and ends it on the first impact that
 * counts, or after 5 s. Main stores the launch event in properties, InitializeDirect builds and
 * launches the ball from them, and WaitForImpact then holds it in flight. A touch or pass that
 * counts leaves its entity in m_penHit for Impact, which deals the damage, plays a sound, spawns
 * the burst and destroys the ball.
 */
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Projectiles/JexProjectile.h>
#include <Vorlund/Projectiles/SmallProjectile.h>

VL_ENUM_DESCRIPTOR(JexType, {JT_SOLDIER, "Soldier"}, {JT_SERGEANT, "Sergeant"}, {JT_JEX, "JEX"});

// The arming delay gets its 0.1 s from this table; Main does not set it.
VL_PROPERTIES(CJexProjectile,
  VL_PROPERTY(ENTITYPTR, 1, m_penLauncher, "", 0, nullptr),
  VL_PROPERTY(SOUNDOBJECT, 2, m_soSound, "", 0),
  VL_PROPERTY(FLOAT3D, 3, m_vTarget, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 5, m_tmLaunch, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 6, m_fArmingDelay, "", 0, 0.1f),
  VL_PROPERTY_ENUM(JexType, 7, m_jtVariant, "", 0, JT_SOLDIER),
  VL_PROPERTY(ENTITYPTR, 8, m_penHit, "", 0, nullptr))
VL_COMPONENTS(CJexProjectile,
  VL_COMPONENT(CLASS, CJexProjectile::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CJexProjectile::MODEL_BALL, "EFNMModelsMP\\Enemies\\JEX\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CJexProjectile::TEXTURE_BALL, "EFNMModelsMP\\Enemies\\JEX\\Projectile\\Ball.tex"),
  VL_COMPONENT(SOUND, CJexProjectile::SOUND_FIRE0, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Fire0.wav"),
  VL_COMPONENT(SOUND, CJexProjectile::SOUND_FIRE1, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Fire1.wav"),
  VL_COMPONENT(SOUND, CJexProjectile::SOUND_FIRE2, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Fire2.wav"))
VL_STATES(CJexProjectile,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForImpact, 0x11b80001),
  VL_STEP(Impact, 0x11b80002))

static void CJexProjectile_Precache(CDLLEntityClass *pdec, INDEX) {
  // Keep this effect type the same as the one Impact spawns, so that what is prepared ahead is
  // what gets used.
  pdec->PrecacheClass(CJexProjectile::CLASS_BASIC_EFFECT, BEF_BOMB);
  pdec->PrecacheModel(CJexProjectile::MODEL_BALL);
  pdec->PrecacheTexture(CJexProjectile::TEXTURE_BALL);
  for (SLONG id : {CJexProjectile::SOUND_FIRE0, CJexProjectile::SOUND_FIRE1, CJexProjectile::SOUND_FIRE2}) pdec->PrecacheSound(id);
}
VL_CLASS_RECORD(CJexProjectile, vl::names::JexProjectile, "", .dec_OnPrecache = &CJexProjectile_Precache)

template VL_API void ClearToDefault<ELaunchJexProjectile>(ELaunchJexProjectile &);

namespace {
constexpr ULONG JEX_PHYSICS = EPF_PROJECTILE_SLIDING;
// Stops the build if the engine flags behind the name ever add up to another value.
static_assert(JEX_PHYSICS == 0x20000204);
constexpr FLOAT fLaunchSpeed = 40.0f;
// A ball that reaches nothing goes away after this long, as a water drop does.
constexpr FLOAT fLifeTime = 5.0f;
// The small variants hurt what they reach, the big one all around it.
constexpr FLOAT fDirectDamage = 5.0f;
constexpr FLOAT fRangeDamage = 10.0f;
constexpr FLOAT fRangeHotSpot = 2.0f;
constexpr FLOAT fRangeFallOff = 6.0f;
}  // namespace

// Adds only the bytes this class has beyond its base, whose own count already covers the rest.
SLONG CJexProjectile::GetUsedMemory() { return CMovableModelEntity::GetUsedMemory() + (SLONG)(sizeof(*this) - sizeof(CMovableModelEntity)); }

BOOL CJexProjectile::Main(const CEntityEvent &__eeInput) {
  const ELaunchJexProjectile &eLaunch = vl::InitEvent<ELaunchJexProjectile>(__eeInput);
  m_penLauncher = eLaunch.penLauncher;
  m_vTarget = eLaunch.vTarget;
  m_jtVariant = eLaunch.jtVariant;
  m_soSound.Set3DParameters(160.0f, 40.0f, 4.0f, 1.0f);
  // Must follow the three assignments above: it reads the target, the variant and the launcher.
  InitializeDirect();
  return vl::WaitFor(*this, fLifeTime, stWaitForImpact);
}

void CJexProjectile::InitializeDirect() {
  InitAsModel();
  SetPhysicsFlags(JEX_PHYSICS);
  SetCollisionFlags(ECF_PROJECTILE_MAGIC);
  SetModel(MODEL_BALL);
  SetModelMainTexture(TEXTURE_BALL);
  if (m_jtVariant == JT_JEX) {
    GetModelObject()->StretchModel(FLOAT3D(2, 2, 2));
    ModelChangeNotify();
  }
  // A propelled projectile takes its speed in its own frame: the way to the target is turned into it, so
  // the ball flies at the target whichever way the Jex faced.
  FLOAT3D vToTarget = m_vTarget - GetPlacement().pl_PositionVector;
  const FLOAT fLength = vToTarget.Length();
  // A target 3 right and 4 ahead, (3, 0, -4), has length 5 and gives (0.6, 0, -0.8), so a velocity
  // of (24, 0, -32). A target at the ball's own position has no direction; the fixed one avoids
  // dividing by zero.
  vToTarget = fLength > 0 ? vToTarget / fLength : FLOAT3D(0, 0, -1);
  const FLOAT3D vOwn = (vToTarget * fLaunchSpeed) * GetRotationMatrix();
  // The cast yields null for a launcher that is null or not a movable entity.
  LaunchAsPropelledProjectile(vOwn, dynamic_cast<CMovableEntity *>(m_penLauncher.ep_pen));
  vl::SetSplatMotion(*this);
  m_tmLaunch = (FLOAT)_pTimer->CurrentTick();
}

void CJexProjectile::RandomHitSound() {
  static const SLONG aidSounds[] = {SOUND_FIRE0, SOUND_FIRE1, SOUND_FIRE2};
  // The 3 must match the number of sounds in the array.
  PlaySound(m_soSound, aidSounds[IRnd() % 3], SOF_3D);
}

// Whatever else comes in flight is taken and dropped.
BOOL CJexProjectile::WaitForImpact(const CEntityEvent &__eeInput) {
  CEntity *penOther = nullptr;
  if (__eeInput.Is<ETouch>()) {
    penOther = __eeInput.As<ETouch>().penOther;
    // Launched at 12.0, a touch at 12.05 is dropped and one at 12.2 counts. Passes have no such
    // delay.
    if ((FLOAT)_pTimer->CurrentTick() < m_tmLaunch + m_fArmingDelay) return TRUE;
  } else if (__eeInput.Is<EPass>()) {
    penOther = __eeInput.As<EPass>().penOther;
  } else {
    // Running out of time skips Impact, so the ball vanishes without damage, sound or burst.
    vl::OnTimer(*this, __eeInput, [&] {
      Destroy();
      return vl::Done(*this, EVoid());
    });
    return TRUE;
  }
  if (penOther == m_penLauncher.ep_pen) return TRUE;
  m_penHit = penOther;
  // Ends the lifetime wait, which is still pending when something is hit early.
  UnsetTimer();
  return vl::GoOn(*this, stImpact);
}

BOOL CJexProjectile::Impact(const CEntityEvent &__eeInput) {
  ForceFullStop();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  const FLOAT3D &vPos = GetPlacement().pl_PositionVector;
  // The big variant ignores m_penHit and names the launcher as the source of its damage; the small
  // ones name the ball.
  if (m_jtVariant == JT_JEX) {
    InflictRangeDamage(m_penLauncher, DMT_ACID, fRangeDamage, vPos, fRangeHotSpot, fRangeFallOff);
  } else if (m_penHit != nullptr) {
    // The hit point is where the entity reached stands; the damage is the ball's own.
    InflictDirectDamage(m_penHit, this, DMT_ACID, fDirectDamage, m_penHit->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, 0));
  }
  RandomHitSound();
  ESpawnEffect eSpawn;
  eSpawn.betType = BEF_BOMB;
  eSpawn.vStretch = FLOAT3D(1, 1, 1);
  eSpawn.colMuliplier = 0xFFFFFFFF;
  CEntity *penEffect = CreateEntity(GetPlacement(), CLASS_BASIC_EFFECT);
  penEffect->Initialize(eSpawn);
  // Comes last because the damage and the effect above still use the ball and its placement.
  Destroy();
  return vl::Done(*this, EVoid());
}
