// The burning flame: its tables, its start on a model or on a brush polygon, the quarter seconds of its
// burning, its feeding and stopping, its light and its particles.
#include <Vorlund/Projectiles/Flame.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Particles/Particles.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

VL_PROPERTIES(CFlame,
  VL_PROPERTY(ENTITYPTR, 0x01, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x02, m_penAttach, "", 0, nullptr),
  VL_PROPERTY(BOOL, 0x05, m_bBurning, "", 0, FALSE),
  VL_PROPERTY(FLOAT3D, 0x08, m_vUnused, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(SOUNDOBJECT, 0x0A, m_soBurning, "", 0),
  VL_PROPERTY(FLOAT, 0x14, m_tmLastIgnition, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x15, m_fStrength, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x16, m_fStrengthFactor, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x17, m_fTotalDamage, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x18, m_tmFirstIgnition, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 0x1D, m_ctFlames, "", 0, 0),
  VL_PROPERTY(FLOAT3D, 0x1E, m_vPos01, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x1F, m_vPos02, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x20, m_vPos03, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x21, m_vPos04, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x22, m_vPos05, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x23, m_vPos06, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x24, m_vPos07, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x25, m_vPos08, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x26, m_vPos09, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x27, m_vPos10, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x28, m_vPlaneNormal, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 0x33, m_bBurningBrush, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x34, m_tmDeathParticlesStart, "", 0, 1000000.0f),
  VL_PROPERTY(ENTITYPTR, 0xFF, m_penPrediction, "", 0, nullptr))
VL_COMPONENTS(CFlame,
  VL_COMPONENT(CLASS, CFlame::CLASS_LIGHT, "EFNMClasses\\Light.ecl"),
  VL_COMPONENT(MODEL, CFlame::MODEL_FLAME, "EFNMModelsMP\\Effects\\Flame\\Flame.mdl"),
  VL_COMPONENT(TEXTURE, CFlame::TEXTURE_FLAME, "EFNMModelsMP\\Effects\\Flame\\Flame.tex"),
  VL_COMPONENT(SOUND, CFlame::SOUND_BURNING, "EFNMSoundsMP\\Fire\\Burning.wav"))
VL_STATES(CFlame,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitToBurn, 0x01f80002),
  VL_STEP(Burn, 0x01f80003),
  VL_STEP(BurnedOut, 0x01f80004))
VL_CLASS_RECORD(CFlame, vl::names::Flame, "", .dec_OnPrecache = &CFlame_Precache)

template VL_API void ClearToDefault<EFlame>(EFlame &);
template VL_API void ClearToDefault<EStopFlaming>(EStopFlaming &);

static_assert(EFlame::Code == 0x01F80000 && EStopFlaming::Code == 0x01F80001);

namespace {

// A flame burns this long after it was last set alight, dealing its damage every quarter second.
constexpr FLOAT BURN_TIME = 7.5f, BURN_PERIOD = 0.25f;
// A fed flame's strength: its base, its cap, and what one strength factor stands for.
constexpr FLOAT STRENGTH_BASE = 30, STRENGTH_CAP = 80;
// A soft stop fades the particles out over this long.
constexpr FLOAT STOP_FADE_TIME = 4;
// Looping, positional.
constexpr ULONG SOUND_BURNING_FLAGS = SOF_LOOP | SOF_3D;
// Dynamic and casting no shadow.
constexpr ULONG FLAME_LIGHT = LSF_DYNAMIC | LSF_NOSHADOW;
static_assert(FLAME_LIGHT == 0xA0);

FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }

BOOL IsModel(const CEntity *pen) {
  const RenderType rt = pen->GetRenderType();
  return rt == RT_MODEL || rt == RT_EDITORMODEL || rt == RT_SKAMODEL || rt == RT_SKAEDITORMODEL;
}

// 1, 2 or 3 for the x, y or z component of the largest size, the first on ties.
INDEX DominantAxisIndex(const FLOAT3D &v) {
  const FLOAT fX = std::fabs(v(1)), fY = std::fabs(v(2)), fZ = std::fabs(v(3));
  if (fX >= fY && fX >= fZ) return 1;
  if (fY >= fZ) return 2;
  return 3;
}

}  // namespace

void CFlame_Precache(CDLLEntityClass *pdec, INDEX iUser) {
  pdec->PrecacheModel(CFlame::MODEL_FLAME);
  pdec->PrecacheTexture(CFlame::TEXTURE_FLAME);
  pdec->PrecacheSound(CFlame::SOUND_BURNING);
}

// ---- engine operations

void CFlame::Read_t(CTStream *istr) {
  CMovableModelEntity::Read_t(istr);
  SetupLightSource();
}

CLightSource *CFlame::GetLightSource() { return (GetFlags() & ENF_PREDICTOR) ? nullptr : &m_lsLightSource; }

CEntity *CFlame::GetPredictionPair() { return m_penPrediction.ep_pen; }
void CFlame::SetPredictionPair(CEntity *penPair) { m_penPrediction = penPair; }
void CFlame::AddDependentsToPrediction() {
  if (m_penOwner != nullptr) m_penOwner->AddToPrediction();
}

// Out of the open air (into water or lava) it goes out at once. It is drawn where it is, without
// interpolation: it rides on what burns.
void CFlame::PostMoving() {
  CMovableModelEntity::PostMoving();
  const CBrushSector *pbsc = GetSectorFromPoint(GetPlacement().pl_PositionVector);
  const auto &act = GetWorld()->GetTables().wt_actContents;
  const INDEX iContent = pbsc != nullptr ? Clamp(pbsc->GetContentType(), 0, (INDEX)act.size() - 1) : 0;
  if (act.empty() || !(act[(size_t)iContent].ct_ulFlags & CTF_OPENAIR)) {
    EStopFlaming eStop;
    eStop.m_bNow = TRUE;
    SendEvent(eStop);
  }
  SetFlags(GetFlags() & ~ENF_INRENDERING);
  en_plLastPlacement = GetPlacement();
}

FLOAT CFlame::LifeFade(FLOAT tmNow) const {
  const FLOAT tmEnd = m_tmLastIgnition + BURN_TIME;
  if (tmNow < m_tmFirstIgnition || tmNow >= tmEnd) return 0;
  const FLOAT fX = (tmNow - m_tmFirstIgnition) / (tmEnd - m_tmFirstIgnition);
  FLOAT f = 1;
  if (fX < 0.05f) f = fX / 0.05f;
  else if (fX > 0.8f) f = (1 - fX) / 0.2f;
  return Clamp(f, 0.0f, 1.0f);
}

FLOAT CFlame::StopFade(FLOAT tmNow) const {
  if (tmNow <= m_tmDeathParticlesStart) return 1;
  return std::max(1 - std::min((tmNow - m_tmDeathParticlesStart) / STOP_FADE_TIME, 1.0f), 0.0f);
}

// A fresh flame's strength factor is 0, and its particles have no size rather than a negative one.
FLOAT CFlame::ParticleSize() const { return std::max(std::min(m_fStrengthFactor - 1, 10.0f) / 10, 0.0f); }

// A burning player seen from its own eyes gets no particles over its model.
void CFlame::RenderParticles() {
  CEntity *penParent = GetParent();
  if (penParent == nullptr) return;
  const FLOAT tmNow = Now();
  const FLOAT fFade = LifeFade(tmNow) * StopFade(tmNow);
  const FLOAT fSize = ParticleSize();
  if (IsModel(penParent) && penParent != Particle_GetViewer()) {
    Particles_Burning(penParent, fSize, fFade);
  } else {
    Particles_BrushBurning(this, FlamePoints(), m_ctFlames, m_vPlaneNormal, fSize, fFade);
  }
}

// ---- the flame's own operations

// On a brush a reddish hue of its own, on a model a warm yellow.
void CFlame::SetupLightSource() {
  CLightSource ls;
  ls.ls_penEntity = this;
  ls.ls_ulFlags = FLAME_LIGHT;
  if (m_bBurningBrush) {
    const FLOAT fR = (FLOAT)(std::rand() % 32768) / 32767.0f;
    ls.ls_colColor = HSVToColor((UBYTE)(INDEX)((fR - 0.5f) * 28 + 25), 166, 48);
    ls.ls_rFallOff = 4;
    ls.ls_rHotSpot = 0.2f;
  } else {
    ls.ls_colColor = 0x8F8F5000;
    ls.ls_rFallOff = 6;
    ls.ls_rHotSpot = 0.5f;
  }
  m_lsLightSource.SetLightSource(ls);
}

// A crossing count: edges whose u values lie on both sides of the point and that cross u = 0 at v >= 0.
BOOL CFlame::IsPointInPolygon(const FLOAT3D &vPoint, const CBrushPolygon &bpo) {
  INDEX iU = 3, iV = 2;  // x dominant: z and y
  switch (DominantAxisIndex(bpo.bpo_plPlane.Normal())) {
    case 2: iU = 1, iV = 3; break;
    case 3: iU = 2, iV = 1; break;
    default: break;
  }
  const std::vector<FLOAT3D> &av = bpo.bpo_avVertices;
  INDEX ctCrossings = 0;
  for (size_t i = 0; i < av.size(); i++) {
    const FLOAT3D vA = av[i] - vPoint, vB = av[(i + 1) % av.size()] - vPoint;
    const FLOAT fAU = vA(iU), fAV = vA(iV), fBU = vB(iU), fBV = vB(iV);
    if ((fAU > 0) == (fBU > 0)) continue;
    if (fAV > 0 && fBV > 0) {
      ctCrossings++;
    } else if (fAV > 0 || fBV > 0) {
      if (fAV - fAU * (fBV - fAV) / (fBU - fAU) >= 0) ctCrossings++;
    }
  }
  return (ctCrossings & 1) != 0;
}

// ---- the state machine

// Rides on what burns. On a brush it looks for its spot: the nearest polygon, which must be the burning
// brush's own and must not face downward, and up to six points on it around the nearest point.
BOOL CFlame::Main(const CEntityEvent &__eeInput) {
  const EFlame &eFlame = vl::InitEvent<EFlame>(__eeInput);
  m_penOwner = eFlame.penOwner;
  m_penAttach = eFlame.penAttach;
  m_tmLastIgnition = m_tmFirstIgnition = Now();
  CEntity *penAttach = m_penAttach.ep_pen;
  SetParent(penAttach);
  InitAsEditorModel();
  SetPhysicsFlags(EPF_FLOATER);
  SetCollisionFlags(ECF_FLAME);
  SetFlags(GetFlags() | ENF_SEETHROUGH);
  SetModel(MODEL_FLAME);
  SetModelMainTexture(TEXTURE_FLAME);
  ModelChangeNotify();
  m_soBurning.Set3DParameters(10, 1, 1, 1);
  PlaySound(m_soBurning, SOUND_BURNING, SOUND_BURNING_FLAGS);
  AddToMovers();

  m_bBurningBrush = FALSE;
  BOOL bBurn = TRUE;
  if (penAttach != nullptr && !IsModel(penAttach)) {
    m_bBurningBrush = TRUE;
    FindSectorsAroundEntity();
    FLOAT3D vNearest;
    FLOATplane3D plPlane;
    FLOAT fDistance;
    const CBrushPolygon *pbpo = GetNearestPolygon(vNearest, plPlane, fDistance);
    if (pbpo == nullptr || pbpo->GetEntity() != penAttach) {
      bBurn = FALSE;
    } else {
      const FLOAT3D vNormal = FLOAT3D(plPlane.Normal()).SafeNormalize();
      m_vPlaneNormal = vNormal;
      if (vNormal(2) < -0.1f) bBurn = FALSE;
      const FLOAT3D t1 = ((std::fabs(vNormal(2)) > 0.5f ? FLOAT3D(1, 0, 0) : FLOAT3D(0, 1, 0)) * vNormal).SafeNormalize();
      const FLOAT3D t2 = (t1 * vNormal).SafeNormalize();
      const FLOATmatrix3D mToBrush = !penAttach->GetRotationMatrix();
      const FLOAT3D vBrush = penAttach->GetPlacement().pl_PositionVector;
      m_ctFlames = 0;
      for (INDEX i = 0; i < FLAME_POINT_TRIES && m_ctFlames < USED_FLAME_POINTS; i++) {
        const FLOAT fA = 360.0f * FRnd() * (FLOAT)std::numbers::pi / 180.0f;
        const FLOAT fR = 2.0f * FRnd();
        FLOAT3D v = vNearest;
        if (i > 0) v += t2 * (fR * std::sin(fA)) + t1 * (fR * std::cos(fA));
        v -= vNormal * ((v - vNearest) % vNormal);
        if (!IsPointInPolygon(v, *pbpo)) continue;
        FlamePoints()[m_ctFlames++] = mToBrush * (v - vBrush);
      }
    }
  }
  if (bBurn) SetupLightSource();
  m_bBurning = bBurn;
  return vl::GoOn(*this, stWaitToBurn);
}

// The damage falls at the start of each quarter second, as its wait begins. A new flame has no strength:
// it hurts only once it is fed again. What burns is gone: so is the flame.
BOOL CFlame::WaitToBurn(const CEntityEvent &__eeInput) {
  CEntity *penAttach = m_penAttach.ep_pen;
  if (m_bBurning && (penAttach == nullptr || penAttach->IsDeleted())) m_bBurning = FALSE;
  if (!m_bBurning) return vl::GoOn(*this, stBurnedOut);
  const FLOAT fDamage = m_fStrength / BURN_TIME * BURN_PERIOD * GetValkorDamageMultiplier(m_penOwner.ep_pen) *
                        m_fStrengthFactor;
  InflictDirectDamage(penAttach, m_penOwner.ep_pen, DMT_BURNING, fDamage, GetPlacement().pl_PositionVector, -en_vGravityDir);
  m_fTotalDamage += fDamage;
  return vl::WaitFor(*this, BURN_PERIOD, stBurn);
}

BOOL CFlame::Burn(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EFlame>()) {
    // Fed again: stronger by the time it still had to burn.
    m_penOwner = __eeInput.As<EFlame>().penOwner;
    const FLOAT tmNow = Now();
    m_fStrength = std::min(STRENGTH_BASE + (m_tmLastIgnition + BURN_TIME - tmNow) / BURN_PERIOD * m_fStrengthFactor,
                           STRENGTH_CAP);
    m_tmLastIgnition = tmNow;
    m_fStrengthFactor = m_fStrength / STRENGTH_BASE;
    return TRUE;
  }
  // A soft stop fades the particles out and burns on; a hard one, or the end of the brush, ends it now.
  if (__eeInput.Is<EStopFlaming>() && !__eeInput.As<EStopFlaming>().m_bNow) {
    m_tmDeathParticlesStart = Now();
    return TRUE;
  }
  if (__eeInput.Is<EStopFlaming>() || __eeInput.Is<EBrushDestroyed>()) {
    UnsetTimer();
    m_bBurning = FALSE;
    return vl::GoOn(*this, stWaitToBurn);
  }
  return vl::OnTimer(*this, __eeInput, stWaitToBurn, [&] {
    if (Now() > m_tmLastIgnition + BURN_TIME) m_bBurning = FALSE;
  });
}

BOOL CFlame::BurnedOut(const CEntityEvent &__eeInput) {
  Destroy();
  return TRUE;
}
