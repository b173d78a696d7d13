#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Slerp.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Movers/RollingStone.h>
#include <algorithm>
#include <cmath>

namespace {
constexpr TIME tmStartUpWait = 0.1f;
constexpr FLOAT fPi = 3.14159265358979f;
constexpr FLOAT fDegToRad = fPi / 180.0f;
// The stone hurts itself only when it hits a wall this fast; its own impacts start to hurt later than a
// walker's.
constexpr FLOAT fSelfBreakSpeed = 1000.0f;
constexpr FLOAT fCollisionSpeedLimit = 45.0f;
constexpr FLOAT fCollisionDamageFactor = 10.0f;
constexpr INDEX ctDebris = 12;
// A half turn about x: the stone's look as placed.
const FLOATquat3D qPlaced(0, 1, 0, 0);

FLOAT Clamped(FLOAT f, FLOAT fMax) { return std::clamp(f, 0.0f, fMax); }
// Quiet and deep for a small blow, full for a large one.
FLOAT PitchFor(FLOAT fStrength) { return 0.2f + 0.8f * Clamped(fStrength / 100.0f, 1.0f); }
FLOATquat3D AboutAxis(const FLOAT3D &vAxis, FLOAT fRadians) {
  const FLOAT s = std::sin(fRadians / 2);
  return FLOATquat3D(std::cos(fRadians / 2), s * vAxis(1), s * vAxis(2), s * vAxis(3));
}
}  // namespace

VL_PROPERTIES(CRollingStone,
  VL_PROPERTY(FLOAT, 1, m_fBounce, "Bounce", 'B', 0.5f),
  VL_PROPERTY(FLOAT, 2, m_fHealth, "Health", 'H', 400.0f),
  VL_PROPERTY(FLOAT, 3, m_fDamage, "Damage", 'D', 1000.0f),
  VL_PROPERTY(BOOL, 4, m_bFixedDamage, "Fixed damage", 'F', FALSE),
  VL_PROPERTY(FLOAT, 5, m_fStretch, "Stretch", 'S', 1.0f),
  VL_PROPERTY(FLOAT, 6, m_fDeceleration, "Deceleration", 0, 0.9f),
  VL_PROPERTY(FLOAT, 7, m_fStartSpeed, "Start Speed", 'Z', 50.0f),
  VL_PROPERTY(ANGLE3D, 8, m_vStartDir, "Start Direction", 'A', ANGLE3D(0, 0, 0)),
  VL_PROPERTY(ENTITYPTR, 9, m_penDeathTarget, "Death target", 'T', nullptr),
  VL_PROPERTY_SOUND_AT(20, m_soBounce, 0),
  VL_PROPERTY_SOUND_AT(21, m_soBounce, 1),
  VL_PROPERTY_SOUND_AT(22, m_soBounce, 2),
  VL_PROPERTY_SOUND_AT(23, m_soBounce, 3),
  VL_PROPERTY_SOUND_AT(24, m_soBounce, 4),
  VL_PROPERTY(INDEX, 30, m_iNextChannel, "", 0, 0),
  VL_PROPERTY(SOUNDOBJECT, 31, m_soRoll, "", 0),
  VL_PROPERTY(BOOL, 32, m_bRollPlaying, "", 0, FALSE),
  VL_PROPERTY(FLOATQUAT3D, 40, m_qA, "", 0, qPlaced),
  VL_PROPERTY(FLOATQUAT3D, 41, m_qALast, "", 0, qPlaced),
  VL_PROPERTY(FLOAT, 42, m_fASpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 43, m_vR, "", 0, FLOAT3D(0, 0, 1)))
// The basic effect is listed and used by nothing.
VL_COMPONENTS(CRollingStone,
  VL_COMPONENT(MODEL, CRollingStone::MODEL_ROLLINGSTONE, "EFNMModels\\Ages\\Egypt\\Traps\\RollingStone\\RollingStone.mdl"),
  VL_COMPONENT(MODEL, CRollingStone::MODEL_STONESPHERE, "EFNMModels\\Ages\\Egypt\\Traps\\RollingStone\\Stone.mdl"),
  VL_COMPONENT(TEXTURE, CRollingStone::TEXTURE_ROLLINGSTONE, "EFNMModels\\Ages\\Egypt\\Traps\\RollingStone\\Stone.tex"),
  VL_COMPONENT(CLASS, CRollingStone::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(TEXTURE, CRollingStone::TEXTURE_DETAIL, "EFNMModels\\Ages\\Egypt\\Traps\\RollingStone\\Detail.tex"),
  VL_COMPONENT(MODEL, CRollingStone::MODEL_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.mdl"),
  VL_COMPONENT(TEXTURE, CRollingStone::TEXTURE_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.tex"),
  VL_COMPONENT(CLASS, CRollingStone::CLASS_DEBRIS, "EFNMClasses\\Debris.ecl"),
  VL_COMPONENT(SOUND, CRollingStone::SOUND_STONE, "EFNMSounds\\Misc\\RollingStone.wav"),
  VL_COMPONENT(SOUND, CRollingStone::SOUND_ROLL, "EFNMSounds\\Misc\\RollingStoneEnvironment.wav"))
VL_STATES(CRollingStone,
  VL_PROCEDURE(Main, 1),
  VL_STEP(StartUpWait, 0x025c0000),
  VL_STEP(Arm, 0x025c0001),
  VL_STEP(Rolling, 0x025c0002),
  VL_STEP(End, 0x025c0003))
VL_CLASS_RECORD(CRollingStone, vl::names::RollingStone, "Thumbnails\\RollingStone.tbn")

void CRollingStone::Precache() {
  PrecacheClass(CLASS_DEBRIS, -1);
  PrecacheModel(MODEL_STONE);
  PrecacheTexture(TEXTURE_STONE);
  PrecacheSound(SOUND_STONE);
  PrecacheSound(SOUND_ROLL);
}

// ---- the rolling model

void CRollingStone::BlendRollAndSpeed(FLOAT &fSpeed, FLOAT &fRoll) const {
  const FLOAT r = Radius();
  fSpeed = (5 * fSpeed + 2 * fRoll * r) / 7;
  // A stone of no size has nothing to roll on.
  fRoll = r != 0 ? fSpeed / r : 0.0f;
}

void CRollingStone::RollOnPlane(const FLOAT3D &vNormal) {
  FLOAT3D v = en_vCurrentTranslationAbsolute;
  // At rest: held still, so that it does not creep.
  if (v.Length() < 1 && m_fASpeed < 1) {
    en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, 0);
    m_fASpeed = 0;
    UpdateRollingSound(0);
    return;
  }
  const FLOAT3D vN = vNormal * (v % vNormal);
  const FLOAT3D vT = v - vN;
  UpdateRollingSound(vN.Length() < 0.1f ? vT.Length() : 0.0f);

  // Where the present spin rolls the stone; a spin about the normal itself rolls it nowhere.
  FLOAT3D dR = vNormal * m_vR;
  const FLOAT fRollWay = dR.Length();
  dR = fRollWay > 1e-6f ? dR / fRollWay : FLOAT3D(0, 0, 0);
  FLOAT uR = 0;
  FLOAT wR = m_fASpeed * fDegToRad;
  FLOAT uT = vT.Length();
  FLOAT3D dT = vT;
  FLOAT3D aT(1, 0, 0);
  FLOAT wT = 0;
  if (uT > 0.001f) {
    dT = vT / uT;
    aT = dT * vNormal;
    const FLOAT fAxis = aT.Length();
    aT = fAxis > 0 ? aT / fAxis : FLOAT3D(1, 0, 0);
  }
  if (std::fabs(wR) > 0.01f) BlendRollAndSpeed(uR, wR);
  if (std::fabs(uT) > 0.01f) BlendRollAndSpeed(uT, wT);
  en_vCurrentTranslationAbsolute = vN + dT * uT + dR * uR;
  // The two spins add as turns per second. Composed as turns of a second each they would lose every
  // whole turn past half a turn a second, and the spin of a fast stone would roll it back.
  const FLOAT3D vSpin = m_vR * wR + aT * wT;
  const FLOAT fSpin = vSpin.Length();
  m_fASpeed = fSpin / fDegToRad;
  // No spin to speak of: the axis the stone is drawn turning about by default.
  m_vR = fSpin >= 0.002f ? vSpin / fSpin : FLOAT3D(1, 0, 0);
}

void CRollingStone::PostMoving() {
  CMovableModelEntity::PostMoving();
  if (en_penReference != nullptr) RollOnPlane(en_plReference.Normal());
  m_qALast = m_qA;
  m_qA = AboutAxis(m_vR, m_fASpeed * (FLOAT)CTimer::TickQuantum * fDegToRad) * m_qA;
  // A tick the engine does not interpolate is drawn as it ends.
  if (GetFlags() & ENF_INRENDERING) m_qALast = m_qA;
}

// The drawn stone turns between its last two orientations as the frame lies between the ticks.
void CRollingStone::AdjustMipFactor(FLOAT &fMipFactor) {
  fMipFactor = 0;
  const FLOAT t = _pTimer->GetLerpFactor();
  const FLOATquat3D q = vl::Slerp(m_qALast, m_qA, t);
  FLOATmatrix3D m;
  q.ToMatrix(m);
  ANGLE3D a;
  DecomposeRotationMatrixNoSnap(a, m);
  CModelObject *pmo = GetModelObject();
  CAttachmentModelObject *pamo = pmo != nullptr ? pmo->GetAttachmentModel(0) : nullptr;
  if (pamo != nullptr) pamo->amo_plRelative.pl_OrientationAngle = a;
}

// ---- sounds

void CRollingStone::PlayImpactSound(FLOAT fSpeed) {
  const FLOAT a = fSpeed * fSpeed;
  const FLOAT fVolume = Clamped(a / 20, 2.0f);
  if (fVolume < 0.1f) return;
  // Five channels in turn: the sixth impact takes the first, playing or not. A saved index out of
  // range starts the turn over.
  INDEX &i = m_iNextChannel;
  if (i < 0 || i >= ctImpactSounds) i = 0;
  CSoundObject &so = m_soBounce[i];
  i = (i + 1) % ctImpactSounds;
  so.Set3DParameters(200 * m_fStretch, 100 * m_fStretch, fVolume, PitchFor(a));
  PlaySound(so, SOUND_STONE, SOF_3D);
}

void CRollingStone::UpdateRollingSound(FLOAT fSpeed) {
  const FLOAT a = fSpeed * fSpeed * m_fStretch * m_fStretch * m_fStretch;
  const FLOAT fVolume = Clamped(a / 20, 1.0f);
  if (fVolume >= 0.1f) {
    m_soRoll.Set3DParameters(200 * m_fStretch, 100 * m_fStretch, fVolume, PitchFor(a));
    if (!m_bRollPlaying) {
      PlaySound(m_soRoll, SOUND_ROLL, SOF_3D | SOF_LOOP);
      m_bRollPlaying = TRUE;
    }
  } else if (m_bRollPlaying) {
    m_soRoll.Stop();
    m_bRollPlaying = FALSE;
  }
}

// ---- what it meets

void CRollingStone::HandleTouch(const ETouch &eTouch) {
  CEntity *penOther = eTouch.penOther;
  if (penOther == nullptr) return;
  const FLOAT3D n = eTouch.plCollision.Normal();
  const FLOAT fSpeed = en_vCurrentTranslationAbsolute.Length();
  if (!m_bFixedDamage) {
    InflictDirectDamage(penOther, this, DMT_CANNONBALL, fSpeed / 10 * m_fDamage, penOther->GetPlacement().pl_PositionVector, n);
  } else if (fSpeed != 0) {
    InflictDirectDamage(penOther, this, DMT_CANNONBALL, m_fDamage, penOther->GetPlacement().pl_PositionVector, n);
  }
  RollOnPlane(n);
  if (!(penOther->GetRenderType() & RT_BRUSH)) return;
  const FLOAT3D v = en_vCurrentTranslationAbsolute;
  PlayImpactSound(n % v);
  if (v % -n > fSelfBreakSpeed) ReceiveDamage(penOther, DMT_IMPACT, 2 * m_fHealth, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0));
}

void CRollingStone::BreakUp(const EDeath &eDeath) {
  SendToTarget(m_penDeathTarget, EET_TRIGGER, eDeath.eLastDamage.penInflictor);
  FLOATaabbox3D box;
  GetBoundingBox(box);
  const FLOAT3D vSize = box.Size();
  const FLOAT fSize = std::max({std::fabs(vSize(1)), std::fabs(vSize(2)), std::fabs(vSize(3))});
  Debris_Begin(EIBT_ROCK, DPT_NONE, BEF_NONE, fSize, FLOAT3D(1, 2, 3), FLOAT3D(0, 0, 0), 1.0f, 0.0f, 0xFFFFFF00);
  for (INDEX i = 0; i < ctDebris; i++) {
    // Each draw in its own statement: z first, then y, then x.
    const FLOAT fZ = 0.1f + 0.8f * FRnd();
    const FLOAT fY = 0.1f + 0.8f * FRnd();
    const FLOAT fX = 0.1f + 0.8f * FRnd();
    const INDEX iAnim = (INDEX)(IRnd() % 4);
    Debris_Spawn(this, this, MODEL_STONE, TEXTURE_STONE, 0, 0, 0, iAnim, 0.15f, FLOAT3D(fX, fY, fZ));
  }
}

// ---- states

BOOL CRollingStone::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(EPF_PROJECTILE_BOUNCING);
  SetCollisionFlags(ECF_MODEL);
  SetModel(MODEL_ROLLINGSTONE);
  SetModelMainTexture(TEXTURE_ROLLINGSTONE);
  AddAttachmentToModel(this, *GetModelObject(), 0, MODEL_STONESPHERE, TEXTURE_ROLLINGSTONE, 0, 0, TEXTURE_DETAIL);
  GetModelObject()->StretchModel(FLOAT3D(m_fStretch, m_fStretch, m_fStretch));
  ModelChangeNotify();
  en_fBounceDampNormal = m_fBounce;
  en_fBounceDampParallel = m_fBounce;
  en_fAcceleration = m_fDeceleration;
  en_fDeceleration = m_fDeceleration;
  en_fCollisionSpeedLimit = fCollisionSpeedLimit;
  en_fCollisionDamageFactor = fCollisionDamageFactor;
  SetPlacement(CPlacement3D(GetPlacement().pl_PositionVector, ANGLE3D(0, 0, 0)));
  m_qA = qPlaced;
  m_qALast = qPlaced;
  return vl::WaitFor(*this, tmStartUpWait, stStartUpWait);
}

BOOL CRollingStone::StartUpWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stArm); }

BOOL CRollingStone::Arm(const CEntityEvent &__eeInput) {
  SetHealth(m_fHealth);
  AddToMovers();
  return vl::WaitForEvents(*this, stRolling);
}

// Touches count from the start, before any trigger; every trigger pushes once more.
BOOL CRollingStone::Rolling(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    FLOAT3D vDirection;
    AnglesToDirectionVector(m_vStartDir, vDirection);
    GiveImpulseTranslationAbsolute(vDirection * m_fStartSpeed);
    return TRUE;
  }
  if (__eeInput.Is<ETouch>()) {
    HandleTouch(__eeInput.As<ETouch>());
    return TRUE;
  }
  if (__eeInput.Is<EDeath>()) {
    BreakUp(__eeInput.As<EDeath>());
    UnsetTimer();
    return vl::GoOn(*this, stEnd);
  }
  return FALSE;
}

BOOL CRollingStone::End(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}
