// The debris' tables, its flight, what it does at a wall, its fade and what it answers the renderer.
#include <Vorlund/Effects/Debris.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Truncate.h>
#include <Vorlund/Logic/SoundHolder.h>
#include <Vorlund/Particles/Particles.h>
#include <algorithm>
#include <vector>

template VL_API void ClearToDefault<ESpawnDebris>(ESpawnDebris &);
template VL_API void ClearToDefault<DebrisParticlesType>(DebrisParticlesType &);

// The trails go by number: none of them has an editor name.
VL_ENUM_DESCRIPTOR(DebrisParticlesType, {DPT_NONE, ""}, {DPT_BLOODTRAIL, ""}, {DPT_SMOKETRAIL, ""}, {DPT_SPARKS, ""},
                   {DPT_BOMB, ""}, {DPT_AFTERBURNER, ""});
static_assert(sizeof(DebrisParticlesType_values) / sizeof(DebrisParticlesType_values[0]) == 6);

namespace {
using D = CDebris;
// Bounces, falls, is pushed and stops spinning as it comes to rest.
constexpr ULONG DEBRIS_PHYSICS =
    EPF_ONBLOCK_BOUNCE | EPF_CANFADESPINNING | EPF_MOVABLE | EPF_PUSHABLE | EPF_TRANSLATEDBYGRAVITY;
static_assert(DEBRIS_PHYSICS == 0x60001206 && ECF_CORPSE_FADING == 0x420 && ECF_MODEL == 0x37C02);
static_assert(ENF_SEETHROUGH == 0x40 && ENF_CUSTOMSHADING == 0x00400000 && AOF_LOOPING == 2);
static_assert(DMT_CANNONBALL_EXPLOSION == 13);
constexpr FLOAT DEBRIS_HEALTH = 25.0f;
// Bigger than this a piece collides as a model; smaller it only meets brushes.
constexpr FLOAT SOLID_SIZE = 0.5f;
constexpr INDEX MAX_STAINS = 6;
constexpr FLOAT STAIN_SPACING = 3.0f;   // from the last stain, this distance included, no new one
constexpr FLOAT STAIN_REACH = 3.5f;     // from the piece, this distance and more, none
constexpr FLOAT STAIN_SMEAR_SPEED = 7.5f;  // the speed along the wall that stretches a stain once
constexpr FLOAT STAIN_MAX_SMEAR = 15.0f;
constexpr FLOAT TRAIL_SPEED = 0.1f;     // slower than this a piece draws no trail
constexpr TIME FADE_TIME = 5.0f;
constexpr TIME IMMUNE_TIME = 1.0f;      // no damage at all
constexpr TIME BLAST_IMMUNE_TIME = 5.0f;  // no damage of the blast that threw it
// Far from anything, so the first stain is never too near the last.
const FLOAT3D NO_STAIN_YET(32000, 32000, 32000);

const DebrisBody _adbBodies[] = {
  {.db_eibt = EIBT_FLESH, .db_fBounceParallel = 0.75f, .db_fBounceNormal = 0.25f},
  {.db_eibt = EIBT_WOOD, .db_fDensity = 500.0f},
  {.db_eibt = EIBT_ROBOT, .db_bBlowsUp = TRUE},
  {.db_eibt = EIBT_ICE, .db_fDensity = 500.0f},
};
const DebrisBody _dbCommon = {.db_eibt = (EntityInfoBodyType)0};
}  // namespace

const DebrisBody &FindDebrisBody(INDEX iBodyType) {
  for (const DebrisBody &db : _adbBodies) {
    if (db.db_eibt == iBodyType) return db;
  }
  return _dbCommon;
}

VL_PROPERTIES(CDebris,
  VL_PROPERTY_ENUM(DebrisParticlesType, 0x01, m_dptParticles, "", 0, DPT_NONE),
  VL_PROPERTY(INDEX, 0x02, m_iBodyType, "", 0, 0),
  VL_PROPERTY(BOOL, 0x03, m_bFade, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x04, m_fFadeStartTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x05, m_fFadeTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x06, m_fLastStainHitPoint, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY_ENUM(BasicEffectType, 0x07, m_betStain, "", 0, BEF_NONE),
  VL_PROPERTY(INDEX, 0x08, m_ctLeftStains, "", 0, 0),
  VL_PROPERTY(FLOAT, 0x09, m_tmStarted, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0A, m_fStretch, "", 0, 1.0f),
  VL_PROPERTY(ANGLE3D, 0x0B, m_aShadingDirection, "", 0, ANGLE3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 0x0C, m_bCustomShading, "", 0, FALSE),
  VL_PROPERTY(COLOR, 0x0D, m_colCustomAmbient, "", 0, 0xFFFFFFFFu),
  VL_PROPERTY(COLOR, 0x0E, m_colCustomDiffuse, "", 0, 0xFFFFFFFFu),
  VL_PROPERTY(BOOL, 0x0F, m_bImmaterialASAP, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x10, m_fDustStretch, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 0x11, m_bTouchedGround, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 0x12, m_penFallFXPapa, "", 0, nullptr))

VL_COMPONENTS(CDebris, VL_COMPONENT(CLASS, D::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))

VL_STATES(CDebris,
  VL_PROCEDURE(Main, 1),
  VL_STEP(Fly, 0x025A0001),
  VL_STEP(Fade, 0x025A0002),
  VL_STEP(WaitFade, 0x025A0003),
  VL_STEP(FadeOver, 0x025A0004))
VL_CLASS_RECORD(CDebris, vl::names::Debris, "")

// ---- flight

BOOL CDebris::Main(const CEntityEvent &__eeInput) {
  const ESpawnDebris &eSpawn = vl::InitEvent<ESpawnDebris>(__eeInput);
  InitAsModel();
  SetPhysicsFlags(DEBRIS_PHYSICS);
  SetCollisionFlags(ECF_CORPSE_FADING);
  SetFlags(GetFlags() | ENF_SEETHROUGH);

  SetHealth(DEBRIS_HEALTH);
  const DebrisBody &db = FindDebrisBody(eSpawn.Eeibt);
  en_fBounceDampParallel = db.db_fBounceParallel;
  en_fBounceDampNormal = db.db_fBounceNormal;
  en_fJumpControlMultiplier = 0.0f;
  en_fDensity = db.db_fDensity;

  m_dptParticles = eSpawn.dptParticles;
  // The afterburner's history starts with the flight.
  if (m_dptParticles == DPT_AFTERBURNER) Particles_AfterBurner_Prepare(this);
  m_betStain = eSpawn.betStain;
  m_iBodyType = eSpawn.Eeibt;

  CModelObject &mo = *GetModelObject();
  mo.SetData(eSpawn.pmd);
  mo.mo_toTexture.SetData(eSpawn.ptd);
  mo.mo_toReflection.SetData(eSpawn.ptdRefl);
  mo.mo_toSpecular.SetData(eSpawn.ptdSpec);
  mo.mo_toBump.SetData(eSpawn.ptdBump);
  mo.PlayAnim(eSpawn.iModelAnim, AOF_LOOPING);
  const FLOAT3D &vStretch = eSpawn.vStretch;
  mo.StretchModel(FLOAT3D(eSpawn.fSize * vStretch(1), eSpawn.fSize * vStretch(2), eSpawn.fSize * vStretch(3)));
  mo.SetModelColor(eSpawn.colDebris | 0xFFu);

  m_bCustomShading = eSpawn.bCustomShading;
  if (m_bCustomShading) SetFlags(GetFlags() | ENF_CUSTOMSHADING);
  m_aShadingDirection = eSpawn.aShadingDirection;
  m_colCustomAmbient = eSpawn.colCustomAmbient;
  m_colCustomDiffuse = eSpawn.colCustomDiffuse;
  m_bImmaterialASAP = eSpawn.bImmaterialASAP;
  m_fDustStretch = eSpawn.fDustStretch;
  m_penFallFXPapa = eSpawn.penFallFXPapa;
  ModelChangeNotify();

  FLOATaabbox3D box;
  GetBoundingBox(box);
  const FLOAT fSize = box.Size().MaxNorm();
  if (fSize > SOLID_SIZE) SetCollisionFlags(ECF_MODEL);
  // Big pieces take harder landings.
  en_fCollisionSpeedLimit += std::max(10.0f * fSize, 0.0f);

  m_bFade = FALSE;
  m_fLastStainHitPoint = NO_STAIN_YET;
  m_ctLeftStains = 0;
  m_tmStarted = (FLOAT)_pTimer->CurrentTick();
  m_bTouchedGround = FALSE;
  return vl::WaitFor(*this, 3.0f + 2.0f * FRnd(), stFly);
}

// Killed, it goes at once; at a brush it stains, releases what hangs below its template, may blow up.
BOOL CDebris::Fly(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EDeath>()) {
    Destroy();
    return vl::Done(*this, EVoid());
  }
  if (__eeInput.Is<ETouch>()) {
    const CEntity *penOther = __eeInput.As<ETouch>().penOther.ep_pen;
    if (penOther != nullptr && penOther->GetRenderType() == RT_BRUSH) {
      TouchWall();
      if (FindDebrisBody(m_iBodyType).db_bBlowsUp) {
        ExplodeRobotDebris();
        return TRUE;
      }
    }
    if (m_bImmaterialASAP) SetCollisionFlags(ECF_CORPSE_FADING);
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stFade);
}

BOOL CDebris::Fade(const CEntityEvent &__eeInput) {
  SetCollisionFlags(ECF_CORPSE_FADING);
  m_fFadeStartTime = (FLOAT)_pTimer->CurrentTick();
  m_fFadeTime = FADE_TIME;
  m_bFade = TRUE;
  return vl::WaitFor(*this, FADE_TIME, stWaitFade);
}
BOOL CDebris::WaitFade(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFadeOver); }
BOOL CDebris::FadeOver(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this);
}

// ---- at a wall

// The first touch releases the template's children and raises the dust; every touch may stain.
void CDebris::TouchWall() {
  if (!m_bTouchedGround) {
    ReleaseTemplateChildren();
    SpawnDust();
  }
  m_bTouchedGround = TRUE;
  PlaceDebrisStain();
}

// The copies leave the template; a sound holder plays once and ends with its sound (the piece may be
// gone by then), anything else is set off and lives on as what it does.
void CDebris::ReleaseTemplateChildren() {
  if (m_penFallFXPapa == nullptr) return;
  // Copying may change the template's list while it is walked.
  const std::vector<CEntity *> apenChildren = m_penFallFXPapa->en_apenChildren;
  for (CEntity *penChild : apenChildren) {
    CEntity *penCopy = GetWorld()->CopyEntityInWorld(*penChild, GetPlacement(), TRUE);
    if (penCopy == nullptr) continue;
    penCopy->SetParent(nullptr);
    if (penCopy->IsOfClass(vl::names::SoundHolder)) {
      penCopy->SendEvent(EStart());
      if (CSoundHolder *psh = vl::OfClass<CSoundHolder>(penCopy)) psh->EndOncePlayed();
    } else {
      penCopy->SendEvent(ETrigger());
    }
  }
}

void CDebris::SpawnDust() {
  if (!(m_fDustStretch > 0)) return;
  ESpawnEffect ese;
  ese.betType = BEF_DUSTFALL;
  ese.vNormal = FLOAT3D(0, 1, 0);
  ese.vStretch = FLOAT3D(m_fDustStretch, m_fDustStretch, m_fDustStretch);
  CPlacement3D pl = GetPlacement();
  pl.pl_PositionVector(2) += 0.25f * m_fDustStretch;
  SpawnEffect(pl, ese);
}

void CDebris::PlaceDebrisStain() {
  if (m_betStain == BEF_NONE || m_ctLeftStains >= MAX_STAINS) return;
  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  if (GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) == nullptr) return;
  if ((vPoint - m_fLastStainHitPoint).Length() <= STAIN_SPACING) return;
  if (!((vPoint - GetPlacement().pl_PositionVector).Length() < STAIN_REACH)) return;
  m_fLastStainHitPoint = vPoint;

  const FLOAT3D vNormal = plPlane.Normal();
  const FLOAT3D &vVelocity = en_vCurrentTranslationAbsolute;
  const FLOAT3D vAlong = vVelocity - vNormal * (vVelocity % vNormal);
  ESpawnEffect ese;
  ese.betType = m_betStain;
  ese.vNormal = vNormal;
  ese.vDirection = vAlong;
  // Fast pieces leave long smears.
  ese.vStretch = FLOAT3D(1, std::clamp(vAlong.Length() / STAIN_SMEAR_SPEED, 1.0f, STAIN_MAX_SMEAR), 1);
  ese.colMuliplier = 0xFFFFFFFF;
  SpawnEffect(CPlacement3D(vPoint + vNormal * (0.02f * (0.5f + FRnd())), ANGLE3D(0, 0, 0)), ese);
  m_ctLeftStains++;
}

// A small bomb where it hit, and the piece dies with it.
void CDebris::ExplodeRobotDebris() {
  ESpawnEffect ese;
  ese.betType = BEF_BOMB;
  ese.vStretch = FLOAT3D(0.3f, 0.3f, 0.3f);
  SpawnEffect(GetPlacement(), ese);
  SendEvent(EDeath());
}

void CDebris::SpawnEffect(const CPlacement3D &pl, const ESpawnEffect &ese) {
  CEntity *penEffect = CreateEntity(pl, CLASS_BASIC_EFFECT);
  penEffect->Initialize(ese);
}

// ---- drawing and damage

BOOL CDebris::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  if (m_bCustomShading) {
    colLight = m_colCustomDiffuse;
    colAmbient = m_colCustomAmbient;
    AnglesToDirectionVector(m_aShadingDirection, vLightDirection);
    vLightDirection = -vLightDirection;
  }
  CModelObject *pmo = GetModelObject();
  if (m_bFade && pmo != nullptr) {
    const FLOAT fRemaining = std::max(m_fFadeStartTime + m_fFadeTime - (FLOAT)_pTimer->CurrentTick(), 0.0f);
    const ULONG ulAlpha = (ULONG)vl::TruncToIndex(fRemaining / m_fFadeTime * 255.0f) & 0xFFu;
    pmo->SetModelColor((pmo->GetModelColor() & 0xFFFFFF00u) | ulAlpha);
  }
  return FALSE;
}

void CDebris::RenderParticles() {
  if (en_vCurrentTranslationAbsolute.Length() < TRAIL_SPEED) return;
  switch (m_dptParticles) {
    case DPT_BLOODTRAIL: Particles_BloodTrail(this); break;
    case DPT_SMOKETRAIL: Particles_GrenadeTrail(this); break;
    case DPT_SPARKS: Particles_ColoredStarsTrail(this); break;
    case DPT_BOMB: Particles_BombTrail(this); break;
    case DPT_AFTERBURNER: Particles_AfterBurner(this, m_tmStarted, 0.5f, 0); break;
    default: break;
  }
}

// The blast that threw it does not break it at once.
void CDebris::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                            const FLOAT3D &vDirection) {
  const TIME tmAge = (FLOAT)_pTimer->CurrentTick() - m_tmStarted;
  if (tmAge < IMMUNE_TIME) return;
  if (dmtType == DMT_CANNONBALL_EXPLOSION && tmAge < BLAST_IMMUNE_TIME) return;
  CLiveEntity::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

void *CDebris::GetEntityInfo() { return GetStdEntityInfo((EntityInfoBodyType)m_iBodyType); }
