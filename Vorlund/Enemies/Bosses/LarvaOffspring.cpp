// The larva offspring's tables and record, its launch, its guided slide and its blast.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Bosses/LarvaOffspring.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// These flags let the offspring pass through models, so a hit on one reaches WaitForHit as an
// EPass and not as a touch.
constexpr ULONG ulPhysics = EPF_CORPSE;
constexpr ULONG ulCollision = ECF_MODEL_PASSMODELS;
// Pins the numeric values, so a change to the engine's flag sets stops the build instead of
// quietly changing how the offspring moves and collides.
static_assert(ulPhysics == 0x20000207 && ulCollision == 0x237C02);
constexpr ULONG ulSqueakFlags = SOF_3D | SOF_LOOP;
static_assert(ulSqueakFlags == 3);

constexpr FLOAT fStretch = 4.0f;
constexpr FLOAT fLaunchSpeed = 30.0f;
constexpr FLOAT fFlyTime = 12.0f;
constexpr FLOAT fDirectDamage = 10.0f;
// Limits only the first steered step: SteerAtTarget works out its turn with the limit it finds,
// then sets a new one of 75 to 112.5 degrees per second. Over a 0.1 s step that first turn can be
// 27.5 degrees, the later ones 7.5 to 11.25, the weave not counted.
constexpr FLOAT fLaunchTurnRate = 275.0f;
constexpr FLOAT fHealth = 10.0f;
constexpr TIME tmIgnoreLauncher = 1.0;
// The squeak's fall-off, hot spot, volume and pitch.
constexpr FLOAT afSqueak3D[4] = {50, 10, 1, 1};

constexpr FLOAT fStep = 0.1f;
constexpr FLOAT fSlideSpeed = 30.0f;   // facing the target within 100 units, twice its least
constexpr FLOAT fSpeedRange = 100.0f;  // beyond it the speed grows with the distance
constexpr FLOAT fTurnRate = 75.0f;
constexpr FLOAT fWeaveRange = 50.0f;
constexpr FLOAT fWeaveMax = 4.0f;
constexpr INDEX iWeaveCone = 30;  // it weaves only while the target lies this close to ahead
// Closer than this a direction is none: the step leaves the last speed and turn.
constexpr FLOAT fNoDirection = 1e-6f;

constexpr FLOAT fStainRange = 3.5f;
constexpr FLOAT fPlaneLift = 1.0f / 50.0f;
}  // namespace

VL_PROPERTIES(CLarvaOffspring,
  VL_PROPERTY(ENTITYPTR, 0x01, m_penLauncher, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x05, m_penTarget, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 0x0b, m_tmIgnoreLauncher, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0c, m_fFlyTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0d, m_tmStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0e, m_fDamage, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0f, m_fRangeDamage, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x10, m_fDamageHotSpot, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x11, m_fDamageFallOff, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x12, m_fSoundRange, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 0x13, m_bExplode, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x18, m_aRotationSpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x19, m_fExpandBoxDelay, "", 0, 0.0f),
  VL_PROPERTY(SOUNDOBJECT, 0x1e, m_soEffect, "", 0),
  VL_PROPERTY(BOOL, 0x32, m_bReserved, "", 0, TRUE),
  VL_PROPERTY(ENTITYPTR, 0xff, m_penPrediction, "", 0, nullptr))
VL_COMPONENTS(CLarvaOffspring,
  VL_COMPONENT(CLASS, CLarvaOffspring::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CLarvaOffspring::MODEL_OFFSPRING, "EFNMModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.mdl"),
  VL_COMPONENT(TEXTURE, CLarvaOffspring::TEXTURE_OFFSPRING, "EFNMModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.tex"),
  VL_COMPONENT(SOUND, CLarvaOffspring::SOUND_SQUEAK, "EFNMModelsMP\\Enemies\\DavidorLarva\\Sounds\\Squeak.wav"))
VL_STATES(CLarvaOffspring,
  VL_PROCEDURE(Main, 1),
  VL_STEP(CallFlight, 0x01610006),
  VL_STEP(Explode, 0x01610007),
  VL_PROCEDURE(LarvaOffspringGuidedSlide, 0x01610001),
  VL_STEP(WaitForHit, 0x01610002),
  VL_STEP(NextStep, 0x01610003),
  VL_STEP(Steer, 0x01610004),
  VL_STEP(LifetimeOver, 0x01610005))
VL_CLASS_RECORD(CLarvaOffspring, vl::names::LarvaOffspring, "")

// Instantiated here so that other modules find it exported.
template VL_API void ClearToDefault<ELaunchLarvaOffspring>(ELaunchLarvaOffspring &);

// ---- what the engine asks

// The effects are those of its blast; the engine's own precaching is not wanted.
void CLarvaOffspring::Precache() {
  PrecacheSound(SOUND_SQUEAK);
  PrecacheModel(MODEL_OFFSPRING);
  PrecacheTexture(TEXTURE_OFFSPRING);
  PrecacheClass(CLASS_BASIC_EFFECT, BEF_ROCKET);
  PrecacheClass(CLASS_BASIC_EFFECT, BEF_SHOCKWAVE);
}

CEntity *CLarvaOffspring::GetPredictionPair() { return m_penPrediction.ep_pen; }
void CLarvaOffspring::SetPredictionPair(CEntity *penPair) { m_penPrediction = penPair; }

// Asks for the second collision box once, when the delay counted from m_tmStart has passed.
// Zeroing the delay keeps later ticks from asking again.
void CLarvaOffspring::PreMoving() {
  if (m_fExpandBoxDelay > 0 && _pTimer->CurrentTick() > (TIME)m_tmStart + m_fExpandBoxDelay) {
    ChangeCollisionBoxIndexWhenPossible(1);
    m_fExpandBoxDelay = 0;
  }
  CMovableModelEntity::PreMoving();
}

// ---- the launch

BOOL CLarvaOffspring::Main(const CEntityEvent &__eeInput) {
  // The launcher must be stored before InitializeProjectile runs, which takes the target and the
  // launching entity from it.
  m_penLauncher = vl::InitEvent<ELaunchLarvaOffspring>(__eeInput).penLauncher;
  SetPredictable(TRUE);
  m_tmIgnoreLauncher = (FLOAT)(_pTimer->CurrentTick() + tmIgnoreLauncher);
  InitializeProjectile();
  // The twelve seconds count from here. It must be set before the flight starts, since Steer
  // compares the clock with it at its first step.
  m_tmStart = (FLOAT)_pTimer->CurrentTick();
  return vl::WaitForEvents(*this, stCallFlight);
}

// A launcher that is no enemy gives no target: the offspring goes straight on.
void CLarvaOffspring::InitializeProjectile() {
  // The target is read once, at launch. If the launcher turns to another enemy later, the
  // offspring keeps after the first one.
  CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(m_penLauncher);
  m_penTarget = penEnemy != nullptr ? penEnemy->m_penEnemy.ep_pen : nullptr;
  InitAsModel();
  SetPhysicsFlags(ulPhysics);
  SetCollisionFlags(ulCollision);
  SetModel(MODEL_OFFSPRING);
  SetModelMainTexture(TEXTURE_OFFSPRING);
  GetModelObject()->StretchModel(FLOAT3D(fStretch, fStretch, fStretch));
  // Comes after the stretch, so that the entity's collision data follow the model at four times
  // its size.
  ModelChangeNotify();
  m_soEffect.Set3DParameters(afSqueak3D[0], afSqueak3D[1], afSqueak3D[2], afSqueak3D[3]);
  PlaySound(m_soEffect, SOUND_SQUEAK, ulSqueakFlags);
  // Forward is negative z in the entity's own space, hence the minus sign here and in
  // SteerAtTarget. Without a target this speed is never changed by steering.
  LaunchAsPropelledProjectile(FLOAT3D(0, 0, -fLaunchSpeed), dynamic_cast<CMovableEntity *>(m_penLauncher.ep_pen));
  SetDesiredRotation(ANGLE3D(0, 0, 0));
  m_fFlyTime = fFlyTime;
  m_fDamage = fDirectDamage;
  m_aRotationSpeed = fLaunchTurnRate;
  SetHealth(fHealth);
}

// Every way out of the flight returns EEnd, so a pass, a death, an overlap at launch and the end
// of its time all lead to Explode.
BOOL CLarvaOffspring::CallFlight(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stLarvaOffspringGuidedSlide, stExplode);
}

BOOL CLarvaOffspring::Explode(const CEntityEvent &__eeInput) {
  // The effects read the placement and the launcher, so they are spawned before Destroy.
  LarvaTailExplosion();
  Destroy();
  return vl::Done(*this, EVoid());
}

// ---- the flight

// What it was placed in takes the hit at once.
BOOL CLarvaOffspring::LarvaOffspringGuidedSlide(const CEntityEvent &__eeInput) {
  // This end comes before the first wait, so there is no timer to unset as there is in WaitForHit.
  CEntity *penOverlap = nullptr;
  if (CheckForCollisionNow(0, &penOverlap)) {
    ProjectileTouch(penOverlap);
    return vl::Done(*this, EEnd());
  }
  return vl::GoOn(*this, stSteer);
}

// The flight is a loop: Steer sets speed and turn, WaitForHit holds them for 0.1 s, NextStep comes
// back here. A full life is about 120 rounds.
BOOL CLarvaOffspring::Steer(const CEntityEvent &__eeInput) {
  // Within a rounding of the tick's time, the step at the twelfth second is the last.
  if (_pTimer->CurrentTick() + CTimer::TimeEpsilon >= (TIME)m_tmStart + m_fFlyTime) return vl::GoOn(*this, stLifetimeOver);
  if (m_penTarget != nullptr) SteerAtTarget();
  return vl::WaitFor(*this, fStep, stWaitForHit);
}

// Touches go down to Main, which drops them: walls and brushes do not stop it.
BOOL CLarvaOffspring::WaitForHit(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EPass>()) {
    CEntity *penOther = __eeInput.As<EPass>().penOther.ep_pen;
    // For anything but the launcher this is true at once; for the launcher only when the clock is
    // past the stored time, one second after launch.
    const BOOL bLauncherFree = penOther != m_penLauncher.ep_pen || _pTimer->CurrentTick() > (TIME)m_tmIgnoreLauncher;
    const BOOL bKin = penOther != nullptr && (penOther->IsOfClass(vl::names::LarvaOffspring) || penOther->IsOfClass(vl::names::Twister));
    // TRUE takes the event and leaves the wait and its timer as they are, so the offspring flies
    // on through its kin.
    if (!bLauncherFree || bKin) return TRUE;
    ProjectileTouch(penOther);
    // The wait is left before its time. The timer has to be stopped, or it would still fire in a
    // state that is not waiting for it.
    UnsetTimer();
    return vl::Done(*this, EEnd());
  }
  if (__eeInput.Is<EDeath>()) {
    // Nothing was passed through, so there is no direct damage here: only ProjectileHit, then the
    // effects in Explode.
    ProjectileHit();
    UnsetTimer();
    return vl::Done(*this, EEnd());
  }
  return vl::OnTimer(*this, __eeInput, stNextStep);
}

BOOL CLarvaOffspring::NextStep(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stSteer); }

BOOL CLarvaOffspring::LifetimeOver(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

void CLarvaOffspring::SteerAtTarget() {
  CEntity *penTarget = m_penTarget.ep_pen;
  const EntityInfo *pei = static_cast<const EntityInfo *>(penTarget->GetEntityInfo());
  FLOAT3D vAim;
  GetEntityInfoPosition(penTarget, pei != nullptr ? pei->eil_afSourceOffset : nullptr, vAim);
  const FLOAT3D vTo = vAim - GetPlacement().pl_PositionVector;
  const FLOAT fDistance = vTo.Length();
  // Written as a negated test so that a NaN distance also returns; isfinite catches infinity. The
  // division below thus never sees zero.
  if (!(fDistance > fNoDirection) || !std::isfinite(fDistance)) return;
  const ANGLE aHeading = GetRelativeHeading(vTo / fDistance);
  // Must come before m_aRotationSpeed is set below: this step turns under the limit left by the
  // step before.
  const FLOAT fTurn = GetRotationSpeed(aHeading, m_aRotationSpeed, fStep);
  // The cast drops the fraction, so a heading of 29.9 degrees counts as 29 and still lies inside
  // the weaving cone of 30.
  const INDEX iHeading = std::abs((INDEX)aHeading);
  const FLOAT fFacing = (FLOAT)(180 - iHeading) / 180.0f;  // 1 facing the target, 0 facing away
  const FLOAT fRange = std::max(fDistance / fSpeedRange, 1.0f);
  // At 250 units and 90 degrees off, fRange is 2.5 and fFacing 0.5, so the speed is 30 * 2.5 *
  // 0.75 = 56.25. Facing away within 100 units gives the least, 15.
  SetDesiredTranslation(FLOAT3D(0, 0, -fSlideSpeed * fRange * (0.5f * fFacing + 0.5f)));
  m_aRotationSpeed = fTurnRate * (1.0f + 0.5f * fFacing);
  // Drawn at every step, whichever way it turns.
  const FLOAT fWeave = std::min(fDistance / fWeaveRange, fWeaveMax);
  // At 25 units fWeave is 0.5 and the extra turn lies within 45 degrees per second either way;
  // from 200 units on it is capped at 4, which gives 360.
  const FLOAT fWeaveTurn = (FRnd() - 0.5f) * 180.0f * fWeave;
  // The weave is added after the limit, so the sum may exceed m_aRotationSpeed. Pitch and bank
  // stay zero.
  SetDesiredRotation(ANGLE3D(iHeading < iWeaveCone ? fTurn + fWeaveTurn : fTurn, 0, 0));
}

// With a limit of 100 and a step of 0.1 s, 10 degrees can be turned: an angle of 30 gives 100, an
// angle of 5 gives 50 and is closed exactly within the step. tmTime must not be zero.
FLOAT CLarvaOffspring::GetRotationSpeed(FLOAT aAngle, FLOAT fMaxSpeed, FLOAT tmTime) {
  if (aAngle < -fMaxSpeed * tmTime) return -fMaxSpeed;
  if (aAngle > fMaxSpeed * tmTime) return fMaxSpeed;
  return aAngle / tmTime;
}

// ---- the hit and the blast

void CLarvaOffspring::ProjectileHit() {
  const FLOAT3D &vPos = GetPlacement().pl_PositionVector;
  CEntity *penLauncher = m_penLauncher.ep_pen;
  if (m_bExplode) {
    InflictRangeDamage(penLauncher, DMT_EXPLOSION, GetValkorDamageMultiplier(penLauncher) * m_fRangeDamage, vPos,
                       m_fDamageHotSpot, m_fDamageFallOff);
  }
  if (m_fSoundRange > 0) {
    ESound eSound;
    eSound.sndtType = SNDT_EXPLOSION;
    eSound.penTarget = penLauncher;
    // The noise goes to a box, not a sphere: a range of 10 reaches 10 units along each axis and
    // farther toward the corners.
    const FLOAT3D vRange(m_fSoundRange, m_fSoundRange, m_fSoundRange);
    SendEventInRange(eSound, FLOATaabbox3D(vPos - vRange, vPos + vRange));
  }
}

void CLarvaOffspring::ProjectileTouch(CEntityPointer penHit) {
  ProjectileHit();
  // Along the way it was going; all but stopped, it hits from below.
  FLOAT3D vDirection = en_vPlannedVelocity;
  // The length is tested before the division, so a speed near zero never gives a wild direction.
  const FLOAT fSpeed = vDirection.Length();
  if (fSpeed > 0.5f) vDirection /= fSpeed;
  else vDirection = -en_vGravityDir;
  CEntity *penLauncher = m_penLauncher.ep_pen;
  // The multiplier is asked of the launcher at the moment of the hit, and the damage is dealt in
  // the launcher's name.
  InflictDirectDamage(penHit.ep_pen, penLauncher, DMT_PROJECTILE, GetValkorDamageMultiplier(penLauncher) * m_fDamage,
                      GetPlacement().pl_PositionVector, vDirection);
}

void CLarvaOffspring::SpawnEffect(const CPlacement3D &plEffect, const ESpawnEffect &eSpawn) {
  CEntity *penEffect = CreateEntity(plEffect, CLASS_BASIC_EFFECT);
  penEffect->Initialize(eSpawn);
}

// One record for every effect: the surface marks keep the normal the stain set.
void CLarvaOffspring::LarvaTailExplosion() {
  ESpawnEffect ese;
  ese.vStretch = FLOAT3D(1, 1, 1);
  ese.colMuliplier = 0xFFFFFFFF;
  const CPlacement3D plHere = GetPlacement();
  const FLOAT3D vHere = plHere.pl_PositionVector;
  ese.betType = BEF_ROCKET;
  SpawnEffect(plHere, ese);
  CEntity *penLauncher = m_penLauncher.ep_pen;
  if (penLauncher != nullptr && penLauncher->IsDerivedFromClass(vl::names::Player)) {
    SpawnRangeSound(penLauncher, this, SNDT_PLAYER, m_fSoundRange);
  }
  ese.betType = BEF_EXPLOSION_DEBRIS;
  SpawnEffect(plHere, ese);
  ese.betType = BEF_EXPLOSION_SMOKE;
  SpawnEffect(plHere, ese);

  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  if (GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) == nullptr) return;
  // Negated so that a NaN distance leaves too. A surface at exactly 3.5 units gets no marks.
  if (!((vPoint - vHere).Length() < fStainRange)) return;
  const FLOAT3D vNormal = plPlane.Normal();
  ese.vNormal = vNormal;
  ese.betType = BEF_EXPLOSIONSTAIN;
  SpawnEffect(CPlacement3D(vPoint, ANGLE3D(0, 0, 0)), ese);
  ese.betType = BEF_SHOCKWAVE;
  SpawnEffect(CPlacement3D(vPoint, ANGLE3D(0, 0, 0)), ese);
  ese.betType = BEF_ROCKET_PLANE;
  // Lifted 0.02 units along the normal, so the flat effect does not lie in the same plane as the
  // surface and flicker against it.
  SpawnEffect(CPlacement3D(vPoint + vNormal * fPlaneLift, ANGLE3D(0, 0, 0)), ese);
}
