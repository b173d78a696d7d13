/*
 * Flies a water drop and spends it on the first thing it hits. Main sets up the model, looks up
 * damage, kick and speed by size and launches; WaterMainWait then runs the flight as a
 * sub-procedure, whose EEnd leads to the drop's destruction. The flight ends by a hit, by lost
 * speed, by death or by its timer. The light isn't saved, so it is built both in Main and after
 * loading.
 */
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Projectiles/Water.h>

VL_ENUM_DESCRIPTOR(WaterSize, {WS_SMALL, ""}, {WS_MEDIUM, ""}, {WS_LARGE, ""});

VL_PROPERTIES(CWater,
  VL_PROPERTY(ENTITYPTR, 1, m_penLauncher, "", 0, nullptr),
  VL_PROPERTY_ENUM(WaterSize, 2, m_wsSize, "", 0, WS_SMALL),
  VL_PROPERTY(FLOAT, 10, m_fDamage, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 11, m_tmIgnoreLauncher, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 12, m_fKick, "", 0, 0.0f))
VL_COMPONENTS(CWater,
  VL_COMPONENT(CLASS, CWater::CLASS_LIGHT, "EFNMClasses\\Light.ecl"),
  VL_COMPONENT(MODEL, CWater::MODEL_DROP, "EFNMModels\\Enemies\\Elementals\\Projectile\\WaterDrop.mdl"),
  VL_COMPONENT(TEXTURE, CWater::TEXTURE_DROP, "EFNMModels\\Enemies\\Elementals\\WaterManFX.tex"),
  VL_COMPONENT(TEXTURE, CWater::TEXTURE_SPECULAR_WEAK, "EFNMModels\\SpecularTextures\\Weak.tex"),
  VL_COMPONENT(TEXTURE, CWater::TEXTURE_SPECULAR_MEDIUM, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(TEXTURE, CWater::TEXTURE_SPECULAR_STRONG, "EFNMModels\\SpecularTextures\\Strong.tex"))
VL_STATES(CWater,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaterMainWait, 0x01fc0004),
  VL_STEP(WaterMainEnd, 0x01fc0005),
  VL_PROCEDURE(WaterFlight, 0x01fc0001),
  VL_STEP(WaterFlightWait, 0x01fc0002),
  VL_STEP(WaterFlightEnd, 0x01fc0003))
VL_CLASS_RECORD(CWater, vl::names::Water, "")

template VL_API void ClearToDefault<EWater>(EWater &);

namespace {
// The drop by its size; a size outside the table launches nothing.
struct WaterDrop {
  WaterSize wd_wsSize = WS_SMALL;
  FLOAT wd_fDamage = 0;
  FLOAT wd_fKick = 0;
  FLOAT wd_fStretch = 0;  // 0: the model as it is
  FLOAT wd_fSpeed = 0;
};
// One row per size. A medium drop does 20 damage, kicks with 20, is stretched four times and flies
// at 50.
constexpr WaterDrop _awdDrops[] = {
  {.wd_wsSize = WS_SMALL, .wd_fDamage = 10, .wd_fKick = 10, .wd_fSpeed = 30},
  {.wd_wsSize = WS_MEDIUM, .wd_fDamage = 20, .wd_fKick = 20, .wd_fStretch = 4, .wd_fSpeed = 50},
  {.wd_wsSize = WS_LARGE, .wd_fDamage = 40, .wd_fKick = 40, .wd_fStretch = 16, .wd_fSpeed = 80},
};
constexpr ULONG WATER_PHYSICS = EPF_PROJECTILE_SLIDING;
// The build stops here if the engine's flag values change the drop's physics.
static_assert(WATER_PHYSICS == 0x20000204);
constexpr ULONG WATER_LIGHT = LSF_NOSHADOW | LSF_DYNAMIC;
static_assert(WATER_LIGHT == 0xA0);
// A drop slowed below this share of its own speed by grazing brushes is spent.
constexpr FLOAT fSpentShare = 0.25f;
constexpr FLOAT fFlightTime = 5.0f;
constexpr FLOAT fLauncherGrace = 1.0f;
}  // namespace

void CWater::Read_t(CTStream *istr) {
  // The base class must read its part of the stream first; the light is then rebuilt, as nothing
  // in the stream holds it.
  CMovableModelEntity::Read_t(istr);
  SetupWaterLight();
}

// A predictor gives no light, so a predicted drop doesn't light the scene a second time.
CLightSource *CWater::GetLightSource() { return (GetFlags() & ENF_PREDICTOR) ? nullptr : &m_lsLightSource; }

void CWater::SetupWaterLight() {
  CLightSource ls;
  ls.ls_penEntity = this;
  ls.ls_ulFlags = WATER_LIGHT;
  ls.ls_rHotSpot = 0.2f;
  ls.ls_rFallOff = 1.0f;
  ls.ls_colColor = 0x7F7FFF00;
  m_lsLightSource.SetLightSource(ls);
}

BOOL CWater::Main(const CEntityEvent &__eeInput) {
  const EWater &eWater = vl::InitEvent<EWater>(__eeInput);
  m_penLauncher = eWater.penLauncher;
  m_wsSize = eWater.wsSize;
  InitAsModel();
  SetPhysicsFlags(WATER_PHYSICS);
  SetCollisionFlags(ECF_PROJECTILE_MAGIC);
  SetComponents(this, *GetModelObject(), MODEL_DROP, TEXTURE_DROP, 0, TEXTURE_SPECULAR_STRONG, 0);
  // A size without a row leaves damage, kick and speed unset, and the drop stays where it is until
  // the flight ends.
  for (const WaterDrop &wd : _awdDrops) {
    if (wd.wd_wsSize != m_wsSize) continue;
    m_fDamage = wd.wd_fDamage;
    m_fKick = wd.wd_fKick;
    if (wd.wd_fStretch > 0) GetModelObject()->StretchModel(FLOAT3D(wd.wd_fStretch, wd.wd_fStretch, wd.wd_fStretch));
    // The cast gives null for a launcher that isn't a movable entity, and for no launcher at all.
    // The negative z is straight ahead.
    LaunchAsPropelledProjectile(FLOAT3D(0, 0, -wd.wd_fSpeed), dynamic_cast<CMovableEntity *>(m_penLauncher.ep_pen));
  }
  ModelChangeNotify();
  SetupWaterLight();
  // Launched at 12 s, the drop can hit its launcher by passing through it only after 13 s.
  m_tmIgnoreLauncher = (FLOAT)_pTimer->CurrentTick() + fLauncherGrace;
  return vl::GoOn(*this, stWaterMainWait);
}

BOOL CWater::WaterMainWait(const CEntityEvent &__eeInput) {
  // Starts the flight and waits for its EEnd, which each way out of the flight returns.
  return vl::CallThen<EEnd>(*this, __eeInput, stWaterFlight, stWaterMainEnd);
}

BOOL CWater::WaterMainEnd(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}

BOOL CWater::WaterFlight(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, fFlightTime, stWaterFlightWait); }

// Drops pass through each other, and through the launcher during their first second.
BOOL CWater::WaterFlightWait(const CEntityEvent &__eeInput) {
  auto End = [&] {
    // The flight timer is still running when a hit ends the flight early; left set, it could go
    // off in a later state.
    UnsetTimer();
    return vl::GoOn(*this, stWaterFlightEnd);
  };
  if (__eeInput.Is<ETouch>()) {
    CEntity *penOther = __eeInput.As<ETouch>().penOther;
    // Any touch, even of a wall, ends the launcher's grace, so a drop that has glanced off
    // something can hit its launcher at once.
    m_tmIgnoreLauncher = 0;
    // Brushes take no damage, and neither do other drops; after touching one the drop slides on
    // unless it has become too slow.
    if (!(penOther->GetRenderType() & RT_BRUSH) && !penOther->IsOfClass(vl::names::Water)) {
      WaterHit(penOther);
      return End();
    }
    // The real speed is compared with the desired one, which still holds the launch speed.
    if (en_vCurrentTranslationAbsolute.Length() < GetDesiredTranslation().Length() * fSpentShare) return End();
    return TRUE;
  }
  if (__eeInput.Is<EPass>()) {
    CEntity *penOther = __eeInput.As<EPass>().penOther;
    if ((penOther != m_penLauncher.ep_pen || (FLOAT)_pTimer->CurrentTick() > m_tmIgnoreLauncher) &&
        !penOther->IsOfClass(vl::names::Water)) {
      WaterHit(penOther);
      return End();
    }
    // An ignored pass leaves both the state and the timer as they are.
    return TRUE;
  }
  if (__eeInput.Is<EDeath>()) return End();
  return vl::OnTimer(*this, __eeInput, stWaterFlightEnd);
}

BOOL CWater::WaterFlightEnd(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

void CWater::WaterHit(CEntity *penHit) {
  FLOAT3D vDirection;
  AnglesToDirectionVector(GetPlacement().pl_OrientationAngle, vDirection);
  // The launcher is named as the one who does the damage. The direction follows from how the drop
  // is turned, not from its current velocity.
  InflictDirectDamage(penHit, m_penLauncher, DMT_PROJECTILE, m_fDamage, GetPlacement().pl_PositionVector, vDirection);
  KickEntity(penHit, GetHeadingDirection(0) * m_fKick);
}
