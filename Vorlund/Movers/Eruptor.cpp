// The eruptor's tables and record, its launches (the cone's and the aimed one with its arc) and its states.
#include <Vorlund/Movers/Eruptor.h>
#include <algorithm>
#include <cmath>

VL_PROPERTIES(CEruptor,
  VL_PROPERTY(FLOAT, 10, m_fErStretchAll, "Er StretchAll", 0, 1.0f),
  VL_PROPERTY(FLOAT, 11, m_fErStretchX, "Er StretchX", 0, 1.0f),
  VL_PROPERTY(FLOAT, 12, m_fErStretchY, "Er StretchY", 0, 1.0f),
  VL_PROPERTY(FLOAT, 13, m_fErStretchZ, "Er StretchZ", 0, 1.0f),
  VL_PROPERTY(BOOL, 15, m_bErStretchRandom, "Er Stretch Random", 0, FALSE),
  VL_PROPERTY(FLOAT, 16, m_fErStretchHeight, "Er Stretch Height (Y%)", 0, 0.2f),
  VL_PROPERTY(FLOAT, 17, m_fErStretchWidth, "Er Stretch Width (X%)", 0, 0.2f),
  VL_PROPERTY(FLOAT, 18, m_fErStretchDepth, "Er Stretch Depth (Z%)", 0, 0.2f),
  VL_PROPERTY(FLOAT, 20, m_fAngle, "Er Angle", 'Q', 45.0f),
  VL_PROPERTY(FLOAT, 21, m_fSpeedMax, "Er Speed max", 'V', 20.0f),
  VL_PROPERTY(FLOAT, 22, m_fSpeedMin, "Er Speed min", 'B', 10.0f),
  VL_PROPERTY(FLOAT, 23, m_tmSpawn, "Er Spawn time", 'F', 1.0f),
  VL_PROPERTY(FLOAT, 24, m_tmRandomWait, "Er Random wait", 'G', 0.0f),
  VL_PROPERTY_ENUM(ProjectileType, 25, m_ptType, "Er Type", 'T', PRT_LAVA_COMET),
  VL_PROPERTY(BOOL, 26, m_bShootInArc, "Er Shoot In Arc", 'S', TRUE),
  VL_PROPERTY(FLOAT, 27, m_fProjectileStretch, "Er projectile stretch", 0, 1.0f))
VL_COMPONENTS(CEruptor,
  VL_COMPONENT(CLASS, CEruptor::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"))
VL_STATES(CEruptor,
  VL_PROCEDURE(Main, 1),
  VL_STEP(MainWait, 0x00d5000f),
  VL_PROCEDURE(Inactive, 0x00d50003),
  VL_STEP(InactiveWait, 0x00d50004),
  VL_PROCEDURE(Active, 0x00d50000),
  VL_STEP(ActiveWait, 0x00d50001),
  VL_PROCEDURE(SpawnLoop, 0x00d50006),
  VL_STEP(SpawnWait, 0x00d50007),
  VL_STEP(Spawn, 0x00d50008),
  VL_STEP(RandomWait, 0x00d50009))
VL_CLASS_RECORD(CEruptor, vl::names::Eruptor, "Thumbnails\\Eruptor.tbn")

namespace {
constexpr FLOAT fMinStretch = 0.01f;
constexpr FLOAT fMaxStretch = 100.0f;
// The upper bound on the passes in SolveArc, for a target whose flight time does not settle.
constexpr INDEX ctArcPasses = 10;

// Each axis keeps its sign within 0.01 to 100; a tiny negative one becomes +0.01.
FLOAT ClampAxis(FLOAT f) {
  if (std::fabs(f) < fMinStretch) f = fMinStretch;
  if (std::fabs(f) > fMaxStretch) f = f < 0 ? -fMaxStretch : fMaxStretch;
  return f;
}

// The size of a heading difference, 0 to 180 degrees.
FLOAT HeadingDifference(ANGLE a) { return std::fabs(std::fmod(std::fmod(a + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f); }
}  // namespace

void CEruptor::Precache() { PrecacheClass(CLASS_PROJECTILE, m_ptType); }

// ---- launches

void CEruptor::Launch(const CPlacement3D &pl, FLOAT fSpeed) {
  CEntity *penProjectile = CreateEntity(pl, CLASS_PROJECTILE);
  LaunchProjectile(*penProjectile, this, m_ptType, fSpeed, m_fProjectileStretch);
  // A projectile may be gone within its own start.
  if (penProjectile->GetFlags() & ENF_DELETED) return;
  // Factors of 1 leave the size alone. With random stretch on, a width of 0.2 gives an x factor
  // between 0.8 and 1.2.
  FLOAT3D vRandom(1, 1, 1);
  if (m_bErStretchRandom) {
    // Each in its own statement: the order of the rolls is part of the behaviour.
    vRandom(1) = 1 + m_fErStretchWidth * (2 * FRnd() - 1);
    vRandom(2) = 1 + m_fErStretchHeight * (2 * FRnd() - 1);
    vRandom(3) = 1 + m_fErStretchDepth * (2 * FRnd() - 1);
  }
  CModelObject *pmo = penProjectile->GetModelObject();
  if (pmo == nullptr) return;
  // Copied after the projectile has started, so the size it gave itself is multiplied, not
  // replaced. With an own stretch of 1, an overall 2, an x of 1.5 and a random 0.9, x becomes 2.7.
  const FLOAT3D vOwn = pmo->mo_Stretch;
  pmo->StretchModel(FLOAT3D(m_fErStretchAll * m_fErStretchX * vRandom(1) * vOwn(1),
                            m_fErStretchAll * m_fErStretchY * vRandom(2) * vOwn(2),
                            m_fErStretchAll * m_fErStretchZ * vRandom(3) * vOwn(3)));
  penProjectile->ModelChangeNotify();
}

void CEruptor::SpawnInCone() {
  const FLOAT fSpeed = m_fSpeedMin + FRnd() * (m_fSpeedMax - m_fSpeedMin);
  // Pitch and heading are drawn apart, each up to m_fAngle either way, so both can be at their
  // limit at once. They are relative to the eruptor until RelativeToAbsolute turns them into world
  // angles.
  const FLOAT aPitch = (2 * FRnd() - 1) * m_fAngle;
  const FLOAT aHeading = (2 * FRnd() - 1) * m_fAngle;
  CPlacement3D pl(FLOAT3D(0, 0, 0), ANGLE3D(aHeading, aPitch, 0));
  pl.RelativeToAbsolute(GetPlacement());
  Launch(pl, fSpeed);
}

BOOL CEruptor::ShootAtTarget(CEntity *penTarget) {
  // Aiming needs a target that can move: the arc is worked out from its velocity and gravity.
  // FALSE from this method means that nothing was launched.
  if (penTarget == nullptr || !(penTarget->GetPhysicsFlags() & EPF_MOVABLE)) return FALSE;
  const auto *penMovable = dynamic_cast<const CMovableEntity *>(penTarget);
  if (penMovable == nullptr) return FALSE;
  // The straight shot flies at this speed. For an arc SolveArc replaces it, but the draw is made
  // all the same.
  FLOAT fSpeed = m_fSpeedMin + FRnd() * (m_fSpeedMax - m_fSpeedMin);
  CPlacement3D pl = GetPlacement();
  const FLOAT3D &vSource = pl.pl_PositionVector;
  if (m_bShootInArc) {
    ANGLE aHeading;
    // The eruptor's pitch is kept; the heading and the speed are what SolveArc finds.
    if (!SolveArc(vSource, *penMovable, pl.pl_OrientationAngle(2), aHeading, fSpeed)) return FALSE;
    // One-sided: only a heading within the cone of the eruptor's own.
    if (HeadingDifference(pl.pl_OrientationAngle(1) - aHeading) > m_fAngle) return FALSE;
    pl.pl_OrientationAngle(1) = aHeading;
  } else {
    FLOAT3D vToTarget = penTarget->GetPlacement().pl_PositionVector - vSource;
    const FLOAT fDistance = vToTarget.Length();
    // A target exactly at the source gives no direction, and the division below needs a length
    // above 0.
    if (!(fDistance > 0)) return FALSE;
    vToTarget = vToTarget / fDistance;
    FLOAT3D vForward;
    AnglesToDirectionVector(pl.pl_OrientationAngle, vForward);
    // Both ways along the axis: a target straight behind passes too.
    if (std::fabs(vToTarget % vForward) < Cos(m_fAngle)) return FALSE;
    DirectionVectorToAngles(vToTarget, pl.pl_OrientationAngle);
  }
  Launch(pl, fSpeed);
  return TRUE;
}

// Finds the speed that hits the target at a fixed pitch. On FALSE the outputs are not to be used:
// fSpeed may already be written.
BOOL CEruptor::SolveArc(const FLOAT3D &vSource, const CMovableEntity &enTarget, ANGLE aPitch, ANGLE &aHeading,
                        FLOAT &fSpeed) {
  const FLOAT3D &vGravity = enTarget.en_vGravityDir;
  const FLOAT fGravity = enTarget.en_fGravityA;
  const FLOAT fCosPitch = Cos(aPitch);
  // Without gravity, or straight up, there is no arc: the speed would divide by zero.
  if (!(fGravity > 0) || !(std::fabs(fCosPitch) > 0)) return FALSE;
  const FLOAT3D &vTarget = enTarget.GetPlacement().pl_PositionVector;
  const FLOAT3D &vVelocity = enTarget.en_vCurrentTranslationAbsolute;
  const FLOAT fTan = (FLOAT)std::tan(aPitch * 3.14159265358979 / 180.0);
  auto rise = [&](FLOAT fHorizontal, FLOAT fVertical) { return std::max((fTan * fHorizontal - fVertical) / fGravity, 0.0f); };

  FLOAT3D vPredicted = vTarget;
  FLOAT fHorizontal = 0, fVertical = 0, tmFlight = 0;
  // Each pass aims at where the target will be after the flight time found so far, which changes
  // the distance and so the time. It stops once two times differ by no more than a tick; a target
  // standing still settles by the second pass.
  for (INDEX iPass = 1; iPass <= ctArcPasses; iPass++) {
    const FLOAT3D vWay = vPredicted - vSource;
    const FLOAT3D vUp = vGravity * (vWay % vGravity);
    fHorizontal = (vWay - vUp).Length();
    fVertical = vUp.Length();
    const FLOAT tmPrevious = tmFlight;
    tmFlight = std::sqrt(2.0f) * std::sqrt(rise(fHorizontal, fVertical));
    vPredicted = vTarget + vVelocity * tmFlight;
    if (std::fabs(tmFlight - tmPrevious) <= _pTimer->TickQuantum) break;
  }
  const FLOAT fRoot = std::sqrt(rise(fHorizontal, fVertical));
  // A zero root: the target lies above the arc at this pitch and cannot be reached.
  if (!(fRoot > 0)) return FALSE;
  // The horizontal distance divided by the horizontal speed is the flight time, the square root of
  // 2 times fRoot; 0.707108 is one over that square root. At pitch 45, 40 m away on the level with
  // gravity 10, rise gives 4, fRoot is 2 and the speed comes to 20.
  fSpeed = (0.707108f * fHorizontal) / (fCosPitch * fRoot);
  if (!std::isfinite(fSpeed)) return FALSE;
  FLOAT3D vWay = vPredicted - vSource;
  const FLOAT fWay = vWay.Length();
  if (!(fWay > 0)) return FALSE;
  ANGLE3D aWay;
  DirectionVectorToAngles(vWay / fWay, aWay);
  aHeading = aWay(1);
  return TRUE;
}

// ---- states

BOOL CEruptor::Main(const CEntityEvent &__eeInput) {
  SetupModel();
  // Keeps a real pause between launches when the designer enters 0 or less.
  if (!(m_tmSpawn > 0)) m_tmSpawn = 0.05f;
  // With the maximum at or above the minimum, the speed draws stay between the two; a minimum of
  // 10 and a maximum of 4 give a steady 10.
  if (m_fSpeedMax < m_fSpeedMin) m_fSpeedMax = m_fSpeedMin;
  if (m_fAngle < 0) m_fAngle = 0;
  for (FLOAT *pf : {&m_fErStretchX, &m_fErStretchY, &m_fErStretchZ}) {
    *pf = ClampAxis(*pf);
  }
  // The overall stretch has to be positive, unlike the axes, which may mirror the model.
  m_fErStretchAll = std::clamp(m_fErStretchAll, fMinStretch, fMaxStretch);
  // At most 1, so a random factor runs from 0 to 2 and cannot turn an axis negative.
  m_fErStretchWidth = std::clamp(m_fErStretchWidth, 0.0f, 1.0f);
  m_fErStretchHeight = std::clamp(m_fErStretchHeight, 0.0f, 1.0f);
  m_fErStretchDepth = std::clamp(m_fErStretchDepth, 0.0f, 1.0f);
  return vl::WaitForEvents(*this, stMainWait);
}

// Below every other wait: it takes what they pass down, shooting at each trigger's causer whatever the
// eruptor is doing, and drops the rest (the model holder's events as well).
BOOL CEruptor::MainWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    // Called, not jumped to, so this wait stays underneath and keeps receiving what the states
    // above let through. The eruptor starts out inactive until an EEnvironmentStart.
    Call(stInactive, TRUE, EVoid());
  } else if (__eeInput.Is<ETrigger>()) {
    ShootAtTarget(__eeInput.As<ETrigger>().penCaused.ep_pen);
  }
  return TRUE;
}

BOOL CEruptor::Inactive(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stInactiveWait); }

BOOL CEruptor::InactiveWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.Is<EEnvironmentStart>()) {
    // A jump replaces the current state, so going back and forth between Inactive and Active does
    // not pile up states.
    Jump(stActive, TRUE, EVoid());
    return TRUE;
  }
  // Passes triggers down to MainWait, so an inactive eruptor still shoots at their causer.
  return FALSE;
}

BOOL CEruptor::Active(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stActiveWait); }

// Stopping the environment ends the spawning loop above, also in the middle of its wait.
BOOL CEruptor::ActiveWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EEnvironmentStop>()) {
    Jump(stInactive, TRUE, EVoid());
    return TRUE;
  }
  return vl::CallThen(*this, __eeInput, stSpawnLoop, stActiveWait);
}

// The wait comes first: after a start, the first projectile appears only when m_tmSpawn has
// passed.
BOOL CEruptor::SpawnLoop(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, m_tmSpawn, stSpawnWait); }

BOOL CEruptor::SpawnWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSpawn); }

BOOL CEruptor::Spawn(const CEntityEvent &__eeInput) {
  SpawnInCone();
  // This extra wait is a fixed length added to the spawn time: with 2 here and a spawn time of 1,
  // launches come 3 seconds apart.
  if (m_tmRandomWait > 0) return vl::WaitFor(*this, m_tmRandomWait, stRandomWait);
  return vl::WaitFor(*this, m_tmSpawn, stSpawnWait);
}

BOOL CEruptor::RandomWait(const CEntityEvent &__eeInput) {
  // Goes on to the normal spawn wait, not straight to Spawn, so both waits are served before the
  // next launch.
  return vl::OnTimer(*this, __eeInput, [&] { return vl::WaitFor(*this, m_tmSpawn, stSpawnWait); });
}
