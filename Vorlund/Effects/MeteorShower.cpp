#include <Vorlund/Effects/MeteorShower.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <cmath>

VL_PROPERTIES(CMeteorShower,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', CTString("Meteor Shower")),
  VL_PROPERTY(ANGLE3D, 0x0A, m_aShootDir, "Shoot Angle", 'S', ANGLE3D(0, 0, 0)),
  VL_PROPERTY(INDEX, 0x0B, m_iDensity, "Density (1-100)", 'D', 10),
  VL_PROPERTY(FLOAT, 0x0F, m_fStretchMin, "Min. Stretch", 0, 1.0f),
  VL_PROPERTY(FLOAT, 0x10, m_fStretchMax, "Max. Stretch", 0, 1.1f),
  VL_PROPERTY(RANGE, 0x13, m_fSafeArea, "Safe Area", 0, 10.0f),
  VL_PROPERTY(RANGE, 0x14, m_fArea, "Area", 0, 50.0f),
  VL_PROPERTY(FLOAT, 0x1E, m_fSpeed, "Speed", 'P', 300.0f),
  VL_PROPERTY(FLOAT, 0x28, m_fLaunchDistance, "Launch distance", 'L', 500.0f))
VL_COMPONENTS(CMeteorShower,
  VL_COMPONENT(MODEL, CMeteorShower::MODEL_MARKER, "EFNMModelsMP\\Editor\\EffectMarker.mdl"),
  VL_COMPONENT(TEXTURE, CMeteorShower::TEXTURE_MARKER, "EFNMModelsMP\\Editor\\EffectMarker.tex"),
  VL_COMPONENT(CLASS, CMeteorShower::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"))
VL_STATES(CMeteorShower,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitSetUp, 0x02670001),
  VL_STEP(Idle, 0x02670002),
  VL_STEP(Active, 0x02670003))
VL_CLASS_RECORD(CMeteorShower, vl::names::MeteorShower, "Thumbnails\\Eruptor.tbn")

namespace {
static_assert(CMeteorShower::CLASS_PROJECTILE == 0x26705);
constexpr ULONG DENSITY_ROLLS = 100;
// Where a meteor lands, above the shower's height: it meets the ground it is aimed at.
constexpr FLOAT IMPACT_RAISE = 0.05f;
constexpr FLOAT SET_UP_WAIT = 0.05f;
}  // namespace

void CMeteorShower::Precache() { PrecacheClass(CLASS_PROJECTILE, PRT_METEOR); }

// The roll stays on the unsigned draw, whatever its size; a density below 0 never launches.
void CMeteorShower::PickMeteorLaunch() {
  const ULONG ulRoll = IRnd() % DENSITY_ROLLS;
  if (m_iDensity < 0 || ulRoll > (ULONG)m_iDensity) return;
  // Each draw in its own statement: the order of the draws is part of the behaviour.
  const FLOAT fRadius = m_fSafeArea + FRnd() * (m_fArea - m_fSafeArea);
  const FLOAT fAngle = FRnd() * 360.0f * (FLOAT)M_PI / 180.0f;
  const FLOAT3D vImpact = GetPlacement().pl_PositionVector +
                          FLOAT3D(fRadius * std::cos(fAngle), IMPACT_RAISE, fRadius * std::sin(fAngle));
  FLOAT3D vDirection;
  AnglesToDirectionVector(m_aShootDir, vDirection);
  vDirection.Normalize();
  LaunchMeteor(CPlacement3D(vImpact - vDirection * m_fLaunchDistance, m_aShootDir));
}

void CMeteorShower::LaunchMeteor(const CPlacement3D &plLaunch) {
  CEntity *penMeteor = CreateEntity(plLaunch, CLASS_PROJECTILE);
  const FLOAT fStretch = m_fStretchMin + FRnd() * (m_fStretchMax - m_fStretchMin);
  LaunchProjectile(*penMeteor, this, PRT_METEOR, m_fSpeed, fStretch);
}

BOOL CMeteorShower::Main(const CEntityEvent &__eeInput) {
  if (m_fStretchMin > m_fStretchMax) m_fStretchMin = m_fStretchMax;
  if (m_fSafeArea > m_fArea) m_fSafeArea = m_fArea;
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  return vl::WaitFor(*this, SET_UP_WAIT, stWaitSetUp);
}

BOOL CMeteorShower::WaitSetUp(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::WaitForEvents(*this, stIdle); });
}

// A stop while idle, like any other event, is not taken.
BOOL CMeteorShower::Idle(const CEntityEvent &__eeInput) {
  return vl::OnEvent<EEnvironmentStart>(*this, __eeInput, [&] { return vl::WaitFor(*this, CTimer::TickQuantum, stActive); });
}

// A start while active, like any other event, is not taken: the ticks go on as they were.
BOOL CMeteorShower::Active(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EEnvironmentStop>()) {
    UnsetTimer();
    return vl::WaitForEvents(*this, stIdle);
  }
  return vl::OnTimer(*this, __eeInput, [&] {
    PickMeteorLaunch();
    return vl::WaitFor(*this, CTimer::TickQuantum, stActive);
  });
}
