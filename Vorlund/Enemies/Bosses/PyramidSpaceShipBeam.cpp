// The pyramid space ship's killing beam: the probe out, the charge with flares and lightnings, eight
// seconds of beam that burn whatever the ray meets first, the fade and the retraction; the effectors
// that show it and the two placed models that are the beam and its hit.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <algorithm>

namespace {
constexpr TIME tmWarmUp = 2.0;
constexpr TIME tmLightnings = 1.5;
constexpr TIME tmBigBlueFlare = 1.0;
constexpr TIME tmBeam = 8.0;
// The beam burns in steps of about half a second, a moving ring at the start of each of the first ones.
constexpr TIME tmBeamStep = 0.49;
constexpr FLOAT fMaxRings = 16;
constexpr TIME tmFade = 2.0;
constexpr TIME tmHidden = 2.0;
// All the beam's damage over its eight seconds, before the game's multiplier: 1/16 each half second.
constexpr FLOAT fDamagePerHalfSecond = 10000.0f / 16;
constexpr INDEX dmtBeam = DMT_BULLET;
static_assert(dmtBeam == 4);
constexpr FLOAT fRayRadius = 16.0f;
constexpr COLOR colOpaqueWhite = 0xFFFFFFFF;
// The flare where the beam hits flickers between 200 and 255.
constexpr FLOAT fFlickerBase = 200.0f, fFlickerRange = 55.0f, fFlickerRate1 = 2000.0f, fFlickerRate2 = 1333.0f;

// Heights on the ship's model, in its units (100 to a unit of stretch): the ring of flares, the
// lightnings, the beam's mouth; a quarter unit below some of them; the ring's radius (200 to a unit).
constexpr FLOAT fRingFlareHeight = -1.72731f, fMouthHeight = -1.76648f, fQuarterBelow = -0.25f;
constexpr FLOAT fRingRadius = 0.414657f;

// What one kind of effector is spawned with; its size and count default as the event's do.
struct EffectorRow {
  EffectorEffectType er_eetType;
  FLOAT er_tmLifeTime;
  FLOAT er_fSize = 0.0f;
  INDEX er_ctCount = 0;
};
constexpr EffectorRow erRingFlare{.er_eetType = ET_SIZING_RING_FLARE, .er_tmLifeTime = 10.5f};
constexpr EffectorRow erChargeLightning{.er_eetType = ET_LIGHTNING, .er_tmLifeTime = 11.5f, .er_fSize = 16, .er_ctCount = 16};
constexpr EffectorRow erBigBlueFlare{.er_eetType = ET_SIZING_BIG_BLUE_FLARE, .er_tmLifeTime = 20, .er_fSize = 1};
constexpr EffectorRow erHitLightning{.er_eetType = ET_LIGHTNING, .er_tmLifeTime = 8, .er_fSize = 32, .er_ctCount = 32};
constexpr EffectorRow erMovingRing{.er_eetType = ET_MOVING_RING, .er_tmLifeTime = 8, .er_fSize = 16, .er_ctCount = 2};

// The beam's times are kept in FLOATs: a tick on the mark of one is that time, not a hair before or after.
BOOL Before(TIME tm) { return _pTimer->CurrentTick() + CTimer::TimeEpsilon < tm; }

CModelObject *ModelOf(CModelHolder2 *pmh) {
  CModelObject *pmo = pmh != nullptr ? pmh->GetModelObject() : nullptr;
  return pmo != nullptr && pmo->GetData() != nullptr ? pmo : nullptr;
}
}  // namespace

// ---- where the beam runs

FLOAT3D CPyramidSpaceShip::BeamOrigin() const {
  // Straight down in the world's axes, however the ship is turned.
  return GetPlacement().pl_PositionVector + FLOAT3D(0, 100 * m_fStretch * fMouthHeight, 0);
}

// Whatever the ray meets first, the boss or not, burns; but for the beam's own two models, which stand in
// its way as the beam is drawn and would take every hit.
void CPyramidSpaceShip::BeamTick() {
  if (m_penBeamHitTarget == nullptr || m_bBeamDeactivated) return;
  const FLOAT3D vOrigin = BeamOrigin();
  const FLOAT3D vTarget = m_penBeamHitTarget->GetPlacement().pl_PositionVector;
  CCastRay cr(this, vOrigin, vTarget);
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  cr.cr_bHitTranslucentPortals = FALSE;
  cr.cr_bPhysical = FALSE;
  cr.cr_fTestR = fRayRadius;
  for (CEntity *pen : {m_penBeamHolder.ep_pen, m_penHitPlaceFlare.ep_pen}) {
    if (pen != nullptr) cr.cr_apenPassed.push_back(pen);
  }
  GetWorld()->CastRay(cr);
  if (cr.cr_penHit == nullptr) return;
  CEntityPointer penHit = cr.cr_penHit;
  const FLOAT fDamage = fDamagePerHalfSecond / GetGameDamageMultiplier() * (FLOAT)CTimer::TickQuantum / 0.5f;
  InflictDirectDamage(penHit, this, dmtBeam, fDamage, FLOAT3D(0, 0, 0), CEnemyBase::SafelyNormalized(vOrigin - vTarget));
  penHit->SendEvent(EHitBySpaceShipBeam());
}

// ---- the effectors

namespace {
void SpawnEffector(CPyramidSpaceShip &en, const CPlacement3D &pl, const EffectorRow &er, const FLOAT3D *pvDestination) {
  CEntity *pen = en.CreateEntity(pl, CPyramidSpaceShip::CLASS_EFFECTOR);
  ESpawnEffector ese;
  ese.eetType = er.er_eetType;
  ese.tmLifeTime = er.er_tmLifeTime;
  ese.fSize = er.er_fSize;
  ese.ctCount = er.er_ctCount;
  if (pvDestination != nullptr) ese.vDestination = *pvDestination;
  pen->Initialize(ese);
}

// A point in the ship's frame, in the world; what is spawned there takes the ship's orientation.
CPlacement3D OnShip(const CEntity &en, const FLOAT3D &vRelative) {
  CPlacement3D pl(vRelative, ANGLE3D(0, 0, 0));
  pl.RelativeToAbsolute(en.GetPlacement());
  return pl;
}

// Four points around the ship's vertical at a height.
std::array<FLOAT3D, 4> RingAround(FLOAT fRadius, FLOAT fHeight) {
  return {FLOAT3D(fRadius, fHeight, 0), FLOAT3D(0, fHeight, -fRadius), FLOAT3D(-fRadius, fHeight, 0),
          FLOAT3D(0, fHeight, fRadius)};
}
}  // namespace

void CPyramidSpaceShip::SpawnRingFlares() {
  const FLOAT s = 100 * m_fStretch;
  for (const FLOAT3D &v : RingAround(2 * s * fRingRadius, s * fQuarterBelow + s * fRingFlareHeight)) {
    SpawnEffector(*this, OnShip(*this, v), erRingFlare, nullptr);
  }
}

void CPyramidSpaceShip::SpawnLightnings() {
  const FLOAT s = 100 * m_fStretch;
  const FLOAT3D vMouth = OnShip(*this, FLOAT3D(0, s * fMouthHeight, 0)).pl_PositionVector;
  for (const FLOAT3D &v : RingAround(2 * s * fRingRadius, s * fRingFlareHeight)) {
    SpawnEffector(*this, OnShip(*this, v), erChargeLightning, &vMouth);
  }
}

void CPyramidSpaceShip::SpawnBigBlueFlare() {
  const FLOAT s = 100 * m_fStretch;
  SpawnEffector(*this, OnShip(*this, FLOAT3D(0, s * fQuarterBelow + s * fMouthHeight, 0)), erBigBlueFlare, nullptr);
}

void CPyramidSpaceShip::SpawnHitTargetLightning() {
  if (m_penBeamHitTarget == nullptr) return;
  const FLOAT3D vOrigin = BeamOrigin();
  const CPlacement3D pl(m_penBeamHitTarget->GetPlacement().pl_PositionVector, ANGLE3D(0, 0, 0));
  SpawnEffector(*this, pl, erHitLightning, &vOrigin);
}

void CPyramidSpaceShip::SpawnMovingRing() {
  if (m_penBeamHitTarget == nullptr) return;
  const FLOAT3D vTarget = m_penBeamHitTarget->GetPlacement().pl_PositionVector;
  SpawnEffector(*this, CPlacement3D(BeamOrigin(), ANGLE3D(0, 0, 0)), erMovingRing, &vTarget);
}

// ---- the beam's two models

void CPyramidSpaceShip::ShowBeamHolder() {
  CModelHolder2 *pmh = vl::OfClass<CModelHolder2>(m_penBeamHolder);
  CModelObject *pmo = ModelOf(pmh);
  if (pmo == nullptr) return;
  pmh->SwitchToModel();
  pmo->SetModelColor(colOpaqueWhite);
}

void CPyramidSpaceShip::HideBeamHolder() {
  m_tmBeamFadeStart = -1;
  CModelHolder2 *pmh = vl::OfClass<CModelHolder2>(m_penBeamHolder);
  if (pmh != nullptr) pmh->SwitchToEditorModel();
}

void CPyramidSpaceShip::ShowHitPlaceFlare() {
  CModelHolder2 *pmh = vl::OfClass<CModelHolder2>(m_penHitPlaceFlare);
  if (ModelOf(pmh) != nullptr) pmh->SwitchToModel();
}

void CPyramidSpaceShip::HideHitPlaceFlare() {
  m_tmBeamStart = -1;
  CModelHolder2 *pmh = vl::OfClass<CModelHolder2>(m_penHitPlaceFlare);
  CModelObject *pmo = ModelOf(pmh);
  if (pmo == nullptr) return;
  pmh->SwitchToEditorModel();
  pmo->SetModelColor(colOpaqueWhite);
}

// Worked out as the ship is drawn: the beam fades out with its sound, the flare flickers while it burns
// and fades with the beam.
BOOL CPyramidSpaceShip::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  FLOAT fFade = 1;
  CModelObject *pmoBeam = ModelOf(vl::OfClass<CModelHolder2>(m_penBeamHolder));
  if (pmoBeam != nullptr && m_tmBeamFadeStart > -1) {
    fFade = 1 - std::min((tmNow - m_tmBeamFadeStart) / (FLOAT)tmFade, 1.0f);
    pmoBeam->SetModelColor((COLOR)(255 * fFade) * 0x01010101u);
  }
  CModelObject *pmoFlare = ModelOf(vl::OfClass<CModelHolder2>(m_penHitPlaceFlare));
  if (pmoFlare != nullptr && m_tmBeamStart > -1) {
    const FLOAT d = tmNow - m_tmBeamStart;
    const FLOAT s1 = 0.5f * Sin(fFlickerRate1 * d) + 0.5f;
    const FLOAT s2 = 0.5f * Sin(fFlickerRate2 * d) + 0.5f;
    pmoFlare->SetModelColor((COLOR)((fFlickerRange * s1 * s2 + fFlickerBase) * fFade) * 0x01010101u);
  }
  return FALSE;
}

// ---- FireKillingBeam

BOOL CPyramidSpaceShip::FireKillingBeam(const CEntityEvent &__eeInput) {
  if (m_ePSSState == PSS_DOORS_CLOSED) return vl::Done(*this);
  if (m_ePSSState == PSS_KILLING_BEAM_DEACTIVATED) m_bBeamDeactivated = TRUE;
  if (m_bImmediate) {
    GetModelObject()->PlayAnim(ANIM_PROBE_OUT_AT_ONCE, 0);
    return vl::GoOn(*this, stCharge);
  }
  PlaySound(m_soProbe, SOUND_PROBE, FLAGS_ONE_SHOT);
  GetModelObject()->PlayAnim(ANIM_PROBE_OUT, 0);
  return vl::WaitFor(*this, GetModelObject()->GetAnimLength(ANIM_PROBE_OUT), stProbeOut);
}

BOOL CPyramidSpaceShip::ProbeOut(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCharge); }

BOOL CPyramidSpaceShip::Charge(const CEntityEvent &__eeInput) {
  if (m_bImmediate) {
    SpawnRingFlares();
    return vl::GoOn(*this, stLightnings);
  }
  PlaySound(m_soProbe, SOUND_WARMUP, FLAGS_ONE_SHOT);
  SpawnRingFlares();
  return vl::WaitFor(*this, tmWarmUp, stWarmUp);
}

BOOL CPyramidSpaceShip::WarmUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLightnings); }

BOOL CPyramidSpaceShip::Lightnings(const CEntityEvent &__eeInput) {
  SpawnLightnings();
  if (m_bImmediate) return vl::GoOn(*this, stBigBlueFlare);
  return vl::WaitFor(*this, tmLightnings, stLightningsWait);
}

BOOL CPyramidSpaceShip::LightningsWait(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stBigBlueFlare);
}

BOOL CPyramidSpaceShip::BigBlueFlare(const CEntityEvent &__eeInput) {
  SpawnBigBlueFlare();
  if (m_bImmediate) return vl::GoOn(*this, stBeamOn);
  return vl::WaitFor(*this, tmBigBlueFlare, stFlareWait);
}

BOOL CPyramidSpaceShip::FlareWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stBeamOn); }

BOOL CPyramidSpaceShip::BeamOn(const CEntityEvent &__eeInput) {
  ShowBeamHolder();
  if (!m_bBeamDeactivated) SpawnHitTargetLightning();
  m_soBeam.Set3DParameters(S3D_FALLOFF, S3D_HOTSPOT, S3D_VOLUME_LOUD, S3D_PITCH);
  PlaySound(m_soBeam, SOUND_BEAM, FLAGS_BEAM_LOOP);
  ShowHitPlaceFlare();
  m_tmBeamStart = (FLOAT)_pTimer->CurrentTick();
  m_fRingsSpawned = 0;
  return vl::GoOn(*this, stBeamStep);
}

BOOL CPyramidSpaceShip::BeamStep(const CEntityEvent &__eeInput) {
  if (!Before(m_tmBeamStart + tmBeam)) return vl::GoOn(*this, stFade);
  // The counter counts a ring that had no target to run to as well.
  if (m_fRingsSpawned < fMaxRings) {
    SpawnMovingRing();
    m_fRingsSpawned += 1;
  }
  m_tmBeamStep = (FLOAT)_pTimer->CurrentTick();
  return vl::GoOn(*this, stNextBeamTick);
}

BOOL CPyramidSpaceShip::NextBeamTick(const CEntityEvent &__eeInput) {
  if (!Before(m_tmBeamStep + tmBeamStep)) return vl::GoOn(*this, stBeamStep);
  return vl::WaitFor(*this, CTimer::TickQuantum, stBeamTickWait);
}

BOOL CPyramidSpaceShip::BeamTickWait(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stNextBeamTick, [&] { BeamTick(); });
}

BOOL CPyramidSpaceShip::Fade(const CEntityEvent &__eeInput) {
  m_tmBeamFadeStart = (FLOAT)_pTimer->CurrentTick();
  return vl::GoOn(*this, stNextFadeTick);
}

BOOL CPyramidSpaceShip::NextFadeTick(const CEntityEvent &__eeInput) {
  if (!Before(m_tmBeamFadeStart + tmFade)) return vl::GoOn(*this, stHideBeam);
  return vl::WaitFor(*this, CTimer::TickQuantum, stFadeTickWait);
}

// The beam's sound is never stopped: it keeps the last volume.
BOOL CPyramidSpaceShip::FadeTickWait(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stNextFadeTick, [&] {
    const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
    const BOOL bFading = _pTimer->CurrentTick() > m_tmBeamFadeStart + CTimer::TimeEpsilon && Before(m_tmBeamFadeStart + tmFade);
    const FLOAT fLeft = bFading ? 1 - (tmNow - m_tmBeamFadeStart) / (FLOAT)tmFade : 0.0f;
    m_soBeam.Set3DParameters(S3D_FALLOFF, S3D_HOTSPOT, S3D_VOLUME_LOUD * fLeft, S3D_PITCH);
  });
}

BOOL CPyramidSpaceShip::HideBeam(const CEntityEvent &__eeInput) {
  HideBeamHolder();
  HideHitPlaceFlare();
  return vl::WaitFor(*this, tmHidden, stBeamGone);
}

BOOL CPyramidSpaceShip::BeamGone(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRetract); }

// The retraction takes its time in the immediate mode too.
BOOL CPyramidSpaceShip::Retract(const CEntityEvent &__eeInput) {
  GetModelObject()->PlayAnim(ANIM_PROBE_IN, 0);
  PlaySound(m_soProbe, SOUND_PROBE, FLAGS_ONE_SHOT);
  return vl::WaitFor(*this, GetModelObject()->GetAnimLength(ANIM_PROBE_IN), stRetracted);
}

BOOL CPyramidSpaceShip::Retracted(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stBeamOver); }

// After a harmless beam the ship goes on as CloseDoors, which returns to whoever called the beam.
BOOL CPyramidSpaceShip::BeamOver(const CEntityEvent &__eeInput) {
  m_tmBeamStart = -1;
  m_tmBeamFadeStart = -1;
  if (m_bBeamDeactivated) return vl::GoOn(*this, stCloseDoors);
  return vl::Done(*this);
}
