// How an enemy ends: the killer's score, kill and message, the death target and the spawner, the death
// animation and its dust, the stain, the dissolve and fade, the body's removal; and the music holder's
// list of fighting enemies and its boss slot.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Projectiles/Flame.h>

namespace {
// The dust rises a little above the body's feet.
constexpr FLOAT fDustLift = 0.35f;
// Time the dead body lies before it dissolves, how long it fades, and how long it stays after.
constexpr FLOAT tmBeforeDissolve = 2.0f;
constexpr FLOAT tmFade = 1.0f;
constexpr FLOAT tmAfterFade = 6.0f;
// Whether the dust has risen (DustFlag).
constexpr FLOAT fDustNotYet = -1.0f;
constexpr FLOAT fDustRisen = 1.0f;
}  // namespace

CEntity *CEnemyBase::FindKiller(const EDeath &eDeath) {
  CEntity *penKiller = eDeath.eLastDamage.penInflictor;
  if (penKiller == nullptr || !penKiller->IsOfClass(vl::names::Player)) penKiller = m_penEnemy;
  if (penKiller == nullptr || !penKiller->IsOfClass(vl::names::Player)) penKiller = FixupCausedToPlayer(this, penKiller, FALSE);
  return penKiller;
}

BOOL CEnemyBase::Die(const CEntityEvent &__eeInput) {
  SetFlags(GetFlags() & ~ENF_ALIVE);
  CEntity *penKiller = FindKiller(vl::InitEvent<EDeath>(__eeInput));
  if (penKiller != nullptr) {
    EReceiveScore eScore;
    eScore.iPoints = vl::SaturatedIndex(m_iScore);
    penKiller->SendEvent(eScore);
    if (CountAsKill()) penKiller->SendEvent(EKilledEnemy());
    if (SP_BOOL(SP_COOPERATIVE)) {
      const CTFileName &fnmMessage = GetComputerMessageName();
      if (!fnmMessage.IsEmpty()) {
        EComputerMessage eMessage;
        eMessage.fnmMessage = fnmMessage;
        penKiller->SendEvent(eMessage);
      }
    }
  }
  if (m_penWatcher != nullptr) {
    m_penWatcher->SendEvent(EStop());
    m_penWatcher->SendEvent(EEnd());
  }
  SendToTarget(m_penDeathTarget, m_eetDeathType, penKiller);
  // The spawner learns which of its enemies died.
  if (m_penSpawner != nullptr) SendToTarget(m_penSpawner, EET_TRIGGER, this);
  return vl::WaitForEvents(*this, stWaitDeathSequence);
}

// Damage during the death sequence comes here: a body hit hard enough blows up at once.
BOOL CEnemyBase::WaitDeathSequence(const CEntityEvent &__eeInput) {
  const auto blowUp = [&] {
    BlowUpBase();
    UnsetTimer();
    return vl::GoOn(*this, stRemoveBody);
  };
  if (vl::IsStepEntry(__eeInput)) {
    if (ShouldBlowUp()) return blowUp();
    Call(stDeathSequence, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EDamage>()) return ShouldBlowUp() ? blowUp() : TRUE;
  if (!__eeInput.Is<EEnd>()) return FALSE;
  UnsetTimer();
  return vl::GoOn(*this, stRemoveBody);
}

BOOL CEnemyBase::RemoveBody(const CEntityEvent &__eeInput) {
  RemoveFromFuss();
  Destroy();
  return vl::Done(*this, EVoid());
}

BOOL CEnemyBase::DeathSequence(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stCallDeath); }

BOOL CEnemyBase::CallDeath(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stDeath, stLeaveBodyStain);
}

// The body bleeds on and stops burning.
BOOL CEnemyBase::LeaveBodyStain(const CEntityEvent &__eeInput) {
  LeaveStain(TRUE);
  if (CEntity *penFlame = GetChildOfClass(vl::names::Flame)) {
    EStopFlaming eStop;
    eStop.m_bNow = FALSE;
    penFlame->SendEvent(eStop);
  }
  return vl::WaitFor(*this, tmBeforeDissolve, stWaitBeforeDissolve);
}

BOOL CEnemyBase::WaitBeforeDissolve(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStartDissolve); }

// The dissolve's particles start, the model fades, and the body only lies on the world from now on.
BOOL CEnemyBase::StartDissolve(const CEntityEvent &__eeInput) {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  m_fSpiritStartTime = tmNow;
  m_tmFadeStart = tmNow;
  m_fFadeDuration = tmFade;
  m_bFadingOut = TRUE;
  SetCollisionFlags(ECF_CORPSE_FADING);
  return vl::WaitFor(*this, m_fFadeDuration, stWaitFade);
}

BOOL CEnemyBase::WaitFade(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAfterFade); }

BOOL CEnemyBase::AfterFade(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmAfterFade, stWaitAfterFade); }

BOOL CEnemyBase::WaitAfterFade(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDeathSequenceDone); }

BOOL CEnemyBase::DeathSequenceDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// The body falls as a corpse, out of the fight; with dust, the death animation is watched tick by tick.
BOOL CEnemyBase::Death(const CEntityEvent &__eeInput) {
  StopMoving();
  DeathSound();
  LeaveStain(FALSE);
  SetPhysicsFlags(EPF_CORPSE);
  SetCollisionFlags(ECF_CORPSE);
  SetFlags(GetFlags() | ENF_SEETHROUGH);
  RemoveFromFuss();
  DeathNotify();
  const INDEX iAnim = AnimForDeath();
  DustStretch() = FLOAT3D(1, 1, 1);
  DustWait() = WaitForDust(DustStretch());
  DeathStart() = (FLOAT)_pTimer->CurrentTick();
  DustFlag() = fDustNotYet;
  if (DustWait() < 0) return vl::WaitFor(*this, GetAnimLength(iAnim), stWaitDeathAnim);
  return vl::GoOn(*this, stStartDustLoop);
}

BOOL CEnemyBase::WaitDeathAnim(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDeathAnimPlayed); }

BOOL CEnemyBase::DeathAnimPlayed(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stDeathDone); }

BOOL CEnemyBase::StartDustLoop(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stDustLoopTest); }

// Until the death animation has played; a dust wait longer than that gives no dust.
BOOL CEnemyBase::DustLoopTest(const CEntityEvent &__eeInput) {
  if (_pTimer->CurrentTick() + CTimer::TimeEpsilon < DeathStart() + GetCurrentAnimLength()) {
    return vl::WaitFor(*this, CTimer::TickQuantum, stWaitDustTick);
  }
  return vl::GoOn(*this, stDustLoopLeft);
}

BOOL CEnemyBase::WaitDustTick(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDustTick); }

// Once, when the body has come to rest on something after the dust wait; it rides with the body.
BOOL CEnemyBase::DustTick(const CEntityEvent &__eeInput) {
  const BOOL bDue = _pTimer->CurrentTick() + CTimer::TimeEpsilon >= DeathStart() + DustWait();
  if (GetReference() != nullptr && bDue && DustFlag() < 0) {
    CPlacement3D pl = GetPlacement();
    pl.pl_PositionVector(2) += fDustLift * DustStretch()(2);
    ESpawnEffect eSpawn;
    eSpawn.betType = BEF_DUSTFALL;
    eSpawn.vNormal = FLOAT3D(0, 1, 0);
    eSpawn.vStretch = DustStretch();
    eSpawn.colMuliplier = 0xFFFFFFFF;
    CEntity *penDust = SpawnEffect(pl, eSpawn);
    if (!penDust->IsDeleted()) penDust->SetParent(this);
    DustFlag() = fDustRisen;
  }
  return vl::GoOn(*this, stDustLoopTest);
}

BOOL CEnemyBase::DustLoopLeft(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stDustLoopEnd); }

BOOL CEnemyBase::DustLoopEnd(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stDeathDone); }

BOOL CEnemyBase::DeathDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// ---- the fuss list

// A prediction copy only stamps the time; the list and the boss slot belong to the real enemy.
void CEnemyBase::AddToFuss() {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if (GetFlags() & ENF_PREDICTOR) {
    m_tmLastFussTime = tmNow;
    return;
  }
  if (m_penMainMusicHolder != nullptr) {
    auto *pmh = dynamic_cast<CMusicHolder *>(m_penMainMusicHolder.ep_pen);
    if (m_bBoss && pmh != nullptr) pmh->m_penBoss = this;
    m_tmLastFussTime = tmNow;
    return;
  }
  CEntity *penHolder = nullptr;
  _pNetwork->GetEntityWithName(MusicHolderName, 0, penHolder);
  auto *pmh = dynamic_cast<CMusicHolder *>(penHolder);
  m_penMainMusicHolder = pmh;
  if (pmh != nullptr) {
    pmh->AddFussMaker(this);
    if (m_bBoss) pmh->m_penBoss = this;
  }
  m_tmLastFussTime = tmNow;
}

// A boss that leaves the fight while another boss holds the slot says so and empties it; the slot of a
// boss that leaves in its own turn stays, and an empty slot is nothing to warn about.
void CEnemyBase::RemoveFromFuss() {
  if ((GetFlags() & ENF_PREDICTOR) || m_penMainMusicHolder == nullptr) return;
  if (auto *pmh = dynamic_cast<CMusicHolder *>(m_penMainMusicHolder.ep_pen)) {
    pmh->RemoveFussMaker(this);
    if (m_bBoss && pmh->m_penBoss != this && pmh->m_penBoss != nullptr) {
      CPrintF("%s", TRANS("More than one boss active!\n"));
      pmh->m_penBoss = nullptr;
    }
  }
  m_penMainMusicHolder = nullptr;
}
