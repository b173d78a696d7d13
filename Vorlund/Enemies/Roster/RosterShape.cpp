/*
 * Turns the records of a roster class, its variant row and its look, into calls on the engine and
 * fields of the enemy. The functions are free ones over the common enemy, and the overrides of
 * Shape call them with the class's records. Set-up writes only the values a row gives. The
 * functions that play something or lay the corpse report FALSE or an animation below 0 when the
 * look gives nothing, and Shape then runs its base's form. The end of a roster attack and a
 * self-inflicted blast are built here too.
 */
#include <Vorlund/Common/Finite.h>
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

// A level's base near the largest float would overflow as a float: the sum then stops at the largest.
FLOAT Drawn::Of(CEntity &en) const {
  if (!d_bDrawn) return d_fBase;
  const FLOAT fRnd = en.FRnd();
  // The draw is scaled first and divided after: 0.5f + Rnd() / 3 with a draw of 0.6 gives 0.5 +
  // 0.6 / 3 = 0.7. The second argument is the same sum in double, which does not overflow where
  // the float one would.
  return vl::FloatOr(d_fBase + d_rnd.fScale * fRnd / d_rnd.fDivisor, (DOUBLE)d_fBase + (DOUBLE)d_rnd.fScale * fRnd / d_rnd.fDivisor);
}

void InitBody(CEnemyBase &en, ULONG ulPhysicsFlags) {
  en.InitAsModel();
  SetLivingBody(en, ulPhysicsFlags);
}

void SetLivingBody(CEnemyBase &en, ULONG ulPhysicsFlags) {
  en.SetPhysicsFlags(ulPhysicsFlags);
  en.SetCollisionFlags(ECF_MODEL);
  // The flag is added to those already set, so a flag given earlier stays.
  en.SetFlags(en.GetFlags() | ENF_ALIVE);
}

void SetFullHealth(CEnemyBase &en, FLOAT fHealth) {
  en.SetHealth(fHealth);
  en.m_fMaxHealth = fHealth;
}

// In the order of the records: the order of the draws is part of the behaviour.
void SetSpeeds(CEntity &en, const Speeds &sp, const std::array<FLOAT *, 6> &apfInto) {
  // The place in this table pairs a speed with its target in apfInto. A caller that lists its
  // fields in another order still compiles, since all are FLOAT pointers, and gets a turning speed
  // in a running one.
  const std::optional<Drawn> *const apdr[] = {&sp.walk, &sp.walkRotate, &sp.attackRun, &sp.attackRotate, &sp.closeRun,
                                              &sp.closeRotate};
  for (size_t i = 0; i < apfInto.size(); i++) {
    // An absent speed neither writes nor draws, so a second row without speeds leaves those of the
    // first and does not shift the random sequence.
    if (*apdr[i]) *apfInto[i] = (*apdr[i])->Of(en);
  }
}

void SetRanges(const Ranges &rg, const std::array<FLOAT *, 6> &apfInto) {
  const std::optional<FLOAT> *const apf[] = {&rg.fAttackDistance, &rg.fCloseDistance, &rg.fStopDistance,
                                             &rg.fAttackFireTime, &rg.fCloseFireTime, &rg.fIgnoreRange};
  for (size_t i = 0; i < apfInto.size(); i++) {
    if (*apf[i]) *apfInto[i] = **apf[i];
  }
}

// May run more than once on an enemy, a shared row first and its own row after: for nearly all
// fields the later row wins where it gives a value. The step height is the exception.
void SetUpVariant(CEnemyBase &en, const Variant &v) {
  if (v.idTexture >= 0) en.SetModelMainTexture(v.idTexture);
  for (const Attachment &at : v.aatAttachments) {
    // Unfilled places of the array keep position -1 and are passed over.
    if (at.iPosition >= 0) en.AddAttachment(at.iPosition, at.idModel, at.idTexture);
  }
  if (v.fHealth) SetFullHealth(en, *v.fHealth);
  if (v.fScore) en.m_iScore = *v.fScore;
  SetSpeeds(en, v.speeds, {&en.m_fWalkSpeed, &en.m_aWalkRotateSpeed, &en.m_fAttackRunSpeed, &en.m_aAttackRotateSpeed,
                           &en.m_fCloseRunSpeed, &en.m_aCloseRotateSpeed});
  SetRanges(v.ranges, {&en.m_fAttackDistance, &en.m_fCloseDistance, &en.m_fStopDistance, &en.m_fAttackFireTime,
                       &en.m_fCloseFireTime, &en.m_fIgnoreRange});
  if (v.fBlowUpAmount) en.m_fBlowUpLimit = *v.fBlowUpAmount;
  if (v.ctBodyParts) en.m_iDebrisCount = *v.ctBodyParts;
  if (v.fWoundDamage) en.m_fWoundThreshold = *v.fWoundDamage;
  // Written only while it still holds -1, so a height set in the level stays, and of two rows that
  // give one the first wins.
  if (v.fStepHeight && en.m_fStepHeight == -1) en.m_fStepHeight = *v.fStepHeight;
  if (v.tmHoldBreath) en.en_tmMaxHoldBreath = *v.tmHoldBreath;
  if (v.fDensity) en.en_fDensity = *v.fDensity;
}

void StretchBody(CEnemyBase &en, FLOAT fStretch) {
  // The attachments are stretched with the body, so they have to be on it before this call.
  if (CModelObject *pmo = en.GetModelObject()) pmo->StretchModel(FLOAT3D(fStretch, fStretch, fStretch));
  en.ModelChangeNotify();
}

void CarryFar(std::initializer_list<CSoundObject *> apso, const Sound3D &s3d) {
  for (CSoundObject *pso : apso) pso->Set3DParameters(s3d.fFallOff, s3d.fHotSpot, s3d.fVolume, s3d.fPitch);
}

FLOAT HalveHeavyBullet(INDEX dmtType, FLOAT fAmount) {
  constexpr FLOAT fHeavyBullet = 100;
  // The limit itself is not halved: 100 stays 100, while 120 becomes 60.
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
  // The no-restart flag lets the framework ask for the same gait again and again without throwing
  // the animation back to its first frame.
  en.StartModelAnim(iAnim, AOF_LOOPING_FORM);
  return TRUE;
}

BOOL PlayVoice(CEnemyBase &en, SLONG idSound, ULONG ulFlags) {
  if (idSound < 0) return FALSE;
  en.PlaySound(en.m_soSound, idSound, ulFlags);
  return TRUE;
}

INDEX PlayWound(CEnemyBase &en, const Look &lk) {
  // Has to come before Pick, which takes a remainder by the count and would divide by zero.
  if (lk.wounds.Count() == 0) return -1;
  const INDEX iAnim = lk.wounds.Pick(en);
  en.StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

INDEX PlayDeath(CEnemyBase &en, const Look &lk) {
  const DeathAnims &da = lk.deaths;
  // The front animation decides for the whole record: without it the base chooses, even if the
  // others are given. With it, iBack is needed too, since a hit from behind does not fall back to
  // the front one.
  if (da.iFront < 0) return -1;
  const FLOAT fAlong = DamageAlongHeading(en);
  const BOOL bFront = fAlong < 0;
  const INDEX iWeak = bFront ? da.iFrontWeak : da.iBackWeak;
  // With both weak ones given, -6 plays iFrontWeak, -12 plays iFront and 6 plays iBackWeak. A sum
  // of exactly 0 counts as from behind.
  const INDEX iAnim = std::fabs(fAlong) >= fStrongHit || iWeak < 0 ? (bFront ? da.iFront : da.iBack) : iWeak;
  en.StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

// The framework asks right after the death animation started, so the animation playing is the death's.
BOOL DustOfDeath(CEnemyBase &en, const Look &lk, FLOAT3D &vStretch, FLOAT &tmDust) {
  // The first row tells whether the look describes dust at all, so rows are filled from the start.
  if (lk.adDust[0].iAnim < 0) return FALSE;
  const INDEX iAnim = en.GetModelObject() != nullptr ? en.GetModelObject()->GetAnim() : -1;
  tmDust = -1.0f;
  for (const Dust &d : lk.adDust) {
    // Skipping rows below 0 keeps an unused row from matching the -1 that stands for a missing
    // model.
    if (d.iAnim < 0 || d.iAnim != iAnim) continue;
    vStretch = d.vStretch;
    tmDust = d.tmDust;
    break;
  }
  // TRUE even when no row matched: the time is then -1, vStretch is untouched and the base is not
  // asked.
  return TRUE;
}

BOOL LayCorpse(CEnemyBase &en, const Look &lk) {
  // Either value is enough to replace the base's form entirely.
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
  // From a quarter to half a second.
  return 0.25f + en.FRnd() * 0.25f;
}

void StrikeEnemy(CEnemyBase &en, INDEX dmtType, FLOAT fDamage) {
  if (en.m_penEnemy == nullptr) return;
  const FLOAT3D vDirection = CEnemyBase::SafelyNormalized(en.CalcDelta(en.m_penEnemy));
  en.InflictDirectDamage(en.m_penEnemy, &en, dmtType, fDamage, FLOAT3D(0, 0, 0), vDirection);
}

CTString KillText(const char *strTranslated, const CTString &strPlayerName) {
  CTString str;
  // The translated text has to hold one %s and no other placeholder, since one argument is passed.
  str.PrintF(strTranslated, strPlayerName.c_str());
  return str;
}

CEntity *SpawnEffectOf(CEnemyBase &en, SLONG idEffectClass, const CPlacement3D &pl, BasicEffectType betType) {
  CEntity *penEffect = en.CreateEntity(pl, idEffectClass);
  if (penEffect == nullptr) return nullptr;
  ESpawnEffect eSpawn;
  eSpawn.betType = betType;
  eSpawn.vStretch = FLOAT3D(1, 1, 1);
  eSpawn.colMuliplier = 0xFFFFFFFF;
  penEffect->Initialize(eSpawn);
  return penEffect;
}

namespace {
void SpawnBlastEffect(CEnemyBase &en, SLONG idEffectClass, BasicEffectType betType) {
  // The effects appear at the enemy's own placement, not at the centre of the blast's damage.
  SpawnEffectOf(en, idEffectClass, en.GetPlacement(), betType);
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
