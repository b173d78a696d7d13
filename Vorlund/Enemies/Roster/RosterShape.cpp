#include <Vorlund/Enemies/Framework/EnemyDive.h>
#include <Vorlund/Enemies/Framework/EnemyFly.h>
#include <Vorlund/Enemies/Framework/EnemyRunInto.h>
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <cmath>

namespace vl::roster {

namespace {
// The damage along the heading from which a death counts as from a strong hit.
constexpr FLOAT fStrongHit = 10.0f;
}  // namespace

FLOAT Drawn::Of(CEntity &en) const { return d_bDrawn ? d_fBase + d_rnd.fScale * en.FRnd() / d_rnd.fDivisor : d_fBase; }

void InitBody(CEnemyBase &en, ULONG ulPhysicsFlags) {
  en.InitAsModel();
  SetLivingBody(en, ulPhysicsFlags);
}

void SetLivingBody(CEnemyBase &en, ULONG ulPhysicsFlags) {
  en.SetPhysicsFlags(ulPhysicsFlags);
  en.SetCollisionFlags(ECF_MODEL);
  en.SetFlags(en.GetFlags() | ENF_ALIVE);
}

void SetFullHealth(CEnemyBase &en, FLOAT fHealth) {
  en.SetHealth(fHealth);
  en.m_fMaxHealth = fHealth;
}

namespace {
FLOAT &Itself(CEnemyBase &, FLOAT &fProperty) { return fProperty; }

// Each draw in its own statement: the order of the draws is part of the behaviour.
void SetSpeeds(CEnemyBase &en, const Speeds &sp, TwinOf at) {
  if (sp.walk) at(en, en.m_fWalkSpeed) = sp.walk->Of(en);
  if (sp.walkRotate) at(en, en.m_aWalkRotateSpeed) = sp.walkRotate->Of(en);
  if (sp.attackRun) at(en, en.m_fAttackRunSpeed) = sp.attackRun->Of(en);
  if (sp.attackRotate) at(en, en.m_aAttackRotateSpeed) = sp.attackRotate->Of(en);
  if (sp.closeRun) at(en, en.m_fCloseRunSpeed) = sp.closeRun->Of(en);
  if (sp.closeRotate) at(en, en.m_aCloseRotateSpeed) = sp.closeRotate->Of(en);
}

void SetRanges(CEnemyBase &en, const Ranges &rg, TwinOf at) {
  if (rg.fAttackDistance) at(en, en.m_fAttackDistance) = *rg.fAttackDistance;
  if (rg.fCloseDistance) at(en, en.m_fCloseDistance) = *rg.fCloseDistance;
  if (rg.fStopDistance) at(en, en.m_fStopDistance) = *rg.fStopDistance;
  if (rg.fAttackFireTime) at(en, en.m_fAttackFireTime) = *rg.fAttackFireTime;
  if (rg.fCloseFireTime) at(en, en.m_fCloseFireTime) = *rg.fCloseFireTime;
  if (rg.fIgnoreRange) at(en, en.m_fIgnoreRange) = *rg.fIgnoreRange;
}
}  // namespace

void SetUpVariant(CEnemyBase &en, const Variant &v) {
  if (v.idTexture >= 0) en.SetModelMainTexture(v.idTexture);
  for (const Attachment &at : v.aatAttachments) {
    if (at.iPosition >= 0) en.AddAttachment(at.iPosition, at.idModel, at.idTexture);
  }
  if (v.fHealth) SetFullHealth(en, *v.fHealth);
  if (v.tmHoldBreath) en.en_tmMaxHoldBreath = *v.tmHoldBreath;
  if (v.fDensity) en.en_fDensity = *v.fDensity;
  if (v.fScore) en.m_iScore = *v.fScore;
  SetSpeeds(en, v.speeds, Itself);
  SetRanges(en, v.ranges, Itself);
  if (v.fBlowUpAmount) en.m_fBlowUpLimit = *v.fBlowUpAmount;
  if (v.ctBodyParts) en.m_iDebrisCount = *v.ctBodyParts;
  if (v.fWoundDamage) en.m_fWoundThreshold = *v.fWoundDamage;
  if (v.fStepHeight && en.m_fStepHeight == -1) en.m_fStepHeight = *v.fStepHeight;
}

void SetUpModeSet(CEnemyBase &en, const ModeSet &ms, TwinOf twin) {
  SetSpeeds(en, ms.speeds, twin);
  SetRanges(en, ms.ranges, twin);
}

void StretchBody(CEnemyBase &en, FLOAT fStretch) {
  if (CModelObject *pmo = en.GetModelObject()) pmo->StretchModel(FLOAT3D(fStretch, fStretch, fStretch));
  en.ModelChangeNotify();
}

void CarryFar(std::initializer_list<CSoundObject *> apso, const Sound3D &s3d) {
  for (CSoundObject *pso : apso) pso->Set3DParameters(s3d.fFallOff, s3d.fHotSpot, s3d.fVolume, s3d.fPitch);
}

FLOAT HalveHeavyBullet(INDEX dmtType, FLOAT fAmount) {
  constexpr FLOAT fHeavyBullet = 100;
  return dmtType == DMT_BULLET && fAmount > fHeavyBullet ? fAmount / 2 : fAmount;
}

// By name, not by type: its projectiles carry it as their launcher, and a stand-in may take its name.
BOOL IsHitOfOwnClass(CEnemyBase &en, CEntity *penInflictor) {
  return penInflictor != nullptr && penInflictor->IsOfClass(en.GetClass()->dec_strName);
}

// Below 0 the hits came from the front.
FLOAT DamageAlongHeading(CEnemyBase &en) { return en.Facing() % en.m_vDamageSum; }

BOOL PlayLooping(CEnemyBase &en, INDEX iAnim) {
  if (iAnim < 0) return FALSE;
  en.StartModelAnim(iAnim, AOF_LOOPING_FORM);
  return TRUE;
}

BOOL PlayVoice(CEnemyBase &en, SLONG idSound, ULONG ulFlags) {
  if (idSound < 0) return FALSE;
  en.PlaySound(en.m_soSound, idSound, ulFlags);
  return TRUE;
}

INDEX PlayWound(CEnemyBase &en, const Look &lk) {
  if (lk.wounds.Count() == 0) return -1;
  const INDEX iAnim = lk.wounds.Pick(en);
  en.StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

INDEX PlayDeath(CEnemyBase &en, const Look &lk) {
  const DeathAnims &da = lk.deaths;
  if (da.iFront < 0) return -1;
  const FLOAT fAlong = DamageAlongHeading(en);
  const BOOL bFront = fAlong < 0;
  const INDEX iWeak = bFront ? da.iFrontWeak : da.iBackWeak;
  const INDEX iAnim = std::fabs(fAlong) >= fStrongHit || iWeak < 0 ? (bFront ? da.iFront : da.iBack) : iWeak;
  en.StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

// The framework asks right after the death animation started, so the animation playing is the death's.
BOOL DustOfDeath(CEnemyBase &en, const Look &lk, FLOAT3D &vStretch, FLOAT &tmDust) {
  if (lk.adDust[0].iAnim < 0) return FALSE;
  const INDEX iAnim = en.GetModelObject() != nullptr ? en.GetModelObject()->GetAnim() : -1;
  tmDust = -1.0f;
  for (const Dust &d : lk.adDust) {
    if (d.iAnim < 0 || d.iAnim != iAnim) continue;
    vStretch = d.vStretch;
    tmDust = d.tmDust;
    break;
  }
  return TRUE;
}

BOOL LayCorpse(CEnemyBase &en, const Look &lk) {
  if (lk.iCorpseBox < 0 && !lk.fCorpseDensity) return FALSE;
  if (lk.iCorpseBox >= 0) en.ChangeCollisionBoxIndexWhenPossible(lk.iCorpseBox);
  if (lk.fCorpseDensity) en.en_fDensity = *lk.fCorpseDensity;
  return TRUE;
}

// Stop, perhaps take a nearer player, the fighting stance; the wait the tail then makes.
FLOAT BeginAttackTail(CEnemyBase &en) {
  en.StopMoving();
  en.MaybeSwitchToAnotherPlayer();
  en.StandingAnimFight();
  return 0.25f + en.FRnd() * 0.25f;
}

void StrikeEnemy(CEnemyBase &en, INDEX dmtType, FLOAT fDamage) {
  if (en.m_penEnemy == nullptr) return;
  const FLOAT3D vDirection = CEnemyBase::SafelyNormalized(en.CalcDelta(en.m_penEnemy));
  en.InflictDirectDamage(en.m_penEnemy, &en, dmtType, fDamage, FLOAT3D(0, 0, 0), vDirection);
}

CTString KillText(const char *strTranslated, const CTString &strPlayerName) {
  CTString str;
  str.PrintF(strTranslated, strPlayerName.c_str());
  return str;
}

namespace {
void SpawnBlastEffect(CEnemyBase &en, SLONG idEffectClass, BasicEffectType betType) {
  CEntity *penEffect = en.CreateEntity(en.GetPlacement(), idEffectClass);
  if (penEffect == nullptr) return;
  ESpawnEffect eSpawn;
  eSpawn.betType = betType;
  eSpawn.vStretch = FLOAT3D(1, 1, 1);
  eSpawn.colMuliplier = 0xFFFFFFFF;
  penEffect->Initialize(eSpawn);
}
}  // namespace

void BlowSelfUp(CEnemyBase &en, SLONG idEffectClass, const FLOAT3D &vCentre, const FLOAT3D &vUp, const Blast &bl) {
  en.InflictDirectDamage(&en, &en, bl.dmtSelf, bl.fSelfDamage, vCentre, vUp);
  en.InflictRangeDamage(&en, DMT_EXPLOSION, bl.fRangeDamage, vCentre, bl.fHotSpot, bl.fFallOff);
  SpawnBlastEffect(en, idEffectClass, BEF_BOMB);
  SpawnBlastEffect(en, idEffectClass, BEF_EXPLOSION_DEBRIS);
  SpawnBlastEffect(en, idEffectClass, BEF_EXPLOSION_SMOKE);
}

// The shape stands on the common enemy and on each of its modes.
template class Shape<CEnemyBase>;
template class Shape<CEnemyFly>;
template class Shape<CEnemyDive>;
template class Shape<CEnemyRunInto>;

}  // namespace vl::roster
