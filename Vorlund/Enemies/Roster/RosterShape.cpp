#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <cmath>

namespace vl::roster {

namespace {
// The damage along the heading from which a death counts as from a strong hit.
constexpr FLOAT fStrongHit = 10.0f;

FLOAT Draw(CEnemyBase &en, const Drawn &d) { return d.fBase + d.fSpread * en.FRnd(); }
}  // namespace

void InitBody(CEnemyBase &en, ULONG ulPhysicsFlags, FLOAT fHealth) {
  en.InitAsModel();
  SetLivingBody(en, ulPhysicsFlags, fHealth);
}

void SetLivingBody(CEnemyBase &en, ULONG ulPhysicsFlags, FLOAT fHealth) {
  en.SetPhysicsFlags(ulPhysicsFlags);
  en.SetCollisionFlags(ECF_MODEL);
  en.SetFlags(en.GetFlags() | ENF_ALIVE);
  en.SetHealth(fHealth);
  en.m_fMaxHealth = fHealth;
}

// Each draw in its own statement: the order of the draws is part of the behaviour.
void SetSpeeds(CEnemyBase &en, const Speeds &sp) {
  en.m_fWalkSpeed = Draw(en, sp.walk);
  en.m_aWalkRotateSpeed = Draw(en, sp.walkRotate);
  en.m_fAttackRunSpeed = Draw(en, sp.attackRun);
  en.m_aAttackRotateSpeed = Draw(en, sp.attackRotate);
  en.m_fCloseRunSpeed = Draw(en, sp.closeRun);
  en.m_aCloseRotateSpeed = Draw(en, sp.closeRotate);
}

void SetRanges(CEnemyBase &en, const Ranges &rg) {
  en.m_fAttackDistance = rg.fAttackDistance;
  en.m_fCloseDistance = rg.fCloseDistance;
  en.m_fStopDistance = rg.fStopDistance;
  en.m_fAttackFireTime = rg.fAttackFireTime;
  en.m_fCloseFireTime = rg.fCloseFireTime;
  en.m_fIgnoreRange = rg.fIgnoreRange;
}

void AddAttachments(CEnemyBase &en, std::initializer_list<Attachment> aat) {
  for (const Attachment &at : aat) en.AddAttachment(at.iPosition, at.slModel, at.slTexture);
}

void StretchBody(CEnemyBase &en, FLOAT fStretch) {
  if (CModelObject *pmo = en.GetModelObject()) pmo->StretchModel(FLOAT3D(fStretch, fStretch, fStretch));
  en.ModelChangeNotify();
}

void EnterMainLoop(CEnemyBase &en) { en.Jump(CEnemyBase::stMainLoop, FALSE, EVoid()); }

BOOL IsHitOfOwnClass(CEnemyBase &en, CEntity *penInflictor) {
  return penInflictor != nullptr && penInflictor->IsOfClass(en.GetClass()->dec_strName);
}

FLOAT DamageAlongHeading(CEnemyBase &en) { return en.Facing() % en.m_vDamageSum; }

INDEX ChooseDeathAnim(CEnemyBase &en, const DeathAnims &da) {
  const FLOAT fAlong = DamageAlongHeading(en);
  const BOOL bStrong = std::fabs(fAlong) >= fStrongHit;
  if (fAlong < 0) return bStrong ? da.iFrontStrong : da.iFrontWeak;
  return bStrong ? da.iBackStrong : da.iBackWeak;
}

BOOL WaitStep(CRationalEntity &en, const CEntityEvent &ee, SLONG stNext) {
  switch (ee.ee_slEvent) {
    case EVENTCODE_EBegin: return TRUE;
    case EVENTCODE_ETimer: en.Jump(stNext, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}

BOOL StartWait(CRationalEntity &en, FLOAT tmWait, SLONG stWait) {
  en.SetTimerAfter(tmWait);
  en.Jump(stWait, FALSE, EBegin());
  return TRUE;
}

BOOL CallForEnd(CRationalEntity &en, const CEntityEvent &ee, SLONG stProcedure, SLONG stNext) {
  switch (ee.ee_slEvent) {
    case EVENTCODE_EBegin: en.Call(stProcedure, TRUE, EVoid()); return TRUE;
    case EEnd::Code: en.Jump(stNext, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}

BOOL CallForReturn(CRationalEntity &en, const CEntityEvent &ee, SLONG stProcedure, SLONG stNext) {
  switch (ee.ee_slEvent) {
    case EVENTCODE_EBegin: en.Call(stProcedure, TRUE, EVoid()); return TRUE;
    case EVENTCODE_EReturn: en.Jump(stNext, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}

FLOAT BeginAttackTail(CEnemyBase &en) {
  en.StopMoving();
  en.MaybeSwitchToAnotherPlayer();
  en.StandingAnimFight();
  return 0.25f + en.FRnd() * 0.25f;
}

}  // namespace vl::roster
