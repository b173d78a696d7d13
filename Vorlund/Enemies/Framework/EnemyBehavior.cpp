// The behaviour loop: a placed enemy starts, waits inactive until something wakes it, reconsiders after
// every finished action while awake, reacts to a new enemy after its reflex delay, and dies on EDeath.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/EnemyMarker.h>
#include <Vorlund/Enemies/Framework/Watcher.h>
#include <Vorlund/Movers/Bouncer.h>

// A level never places the common enemy itself: a concrete enemy's Main jumps to MainLoop.
BOOL CEnemyBase::Main(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }

BOOL CEnemyBase::MainLoop(const CEntityEvent &__eeInput) {
  SizeModel();
  if (m_tmReflexMin < 0) m_tmReflexMin = 0;
  if (m_tmReflexMin > m_tmReflexMax) m_tmReflexMax = m_tmReflexMin;
  // Exactly -1 is the editor's "not set"; other negative heights stay as given.
  if (m_fStepHeight == -1.0f) m_fStepHeight = 2.0f;
  // A template only waits to be copied.
  if (m_bTemplate) return vl::Done(*this, EVoid());
  return vl::WaitFor(*this, CTimer::TickQuantum, stWaitOneTick);
}

BOOL CEnemyBase::WaitOneTick(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSetUpLoop); }

BOOL CEnemyBase::SetUpLoop(const CEntityEvent &__eeInput) {
  m_penWatcher = CreateEntity(GetPlacement(), CLASS_WATCHER);
  EWatcherInit eInit;
  eInit.penOwner = this;
  m_penWatcher->Initialize(eInit);
  // The enemy stands at the first marker of its route and heads for the next.
  if (m_penMarker != nullptr && m_penMarker->IsOfClass(vl::names::EnemyMarker)) m_penMarker = m_penMarker->GetTarget();
  m_vStartPosition = GetPlacement().pl_PositionVector;
  m_soSound.Set3DParameters(80.0f, 5.0f, 1.0f, 1.0f);
  en_fStepUpHeight = m_fStepHeight + 0.01f;
  en_fStepDnHeight = m_fFallHeight + 0.01f;
  EnemyPostInit();
  AdjustDifficulty();
  SetPredictable(TRUE);
  return vl::GoOn(*this, stCallPreMainLoop);
}

BOOL CEnemyBase::CallPreMainLoop(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stPreMainLoop, stEnterStandardBehavior);
}

BOOL CEnemyBase::EnterStandardBehavior(const CEntityEvent &__eeInput) {
  Jump(stStandardBehavior, TRUE, EVoid());
  return TRUE;
}

// Concrete enemies act here before the loop starts.
BOOL CEnemyBase::PreMainLoop(const CEntityEvent &__eeInput) { return vl::Done(*this); }

BOOL CEnemyBase::StandardBehavior(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitInStandardBehavior); }

// What Active and Inactive leave comes here, death included.
BOOL CEnemyBase::WaitInStandardBehavior(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    Call(m_penEnemy != nullptr ? stActive : stInactive, TRUE, EVoid());
    return TRUE;
  }
  switch (__eeInput.ee_slEvent) {
    case EStopBlindness::Code: m_bBlind = FALSE; return TRUE;
    case EStopDeafness::Code: m_bDeaf = FALSE; return TRUE;
    case EVENTCODE_ETouch: {
      const ETouch &eTouch = __eeInput.As<ETouch>();
      IfTargetCrushed(eTouch.penOther, eTouch.plCollision.Normal());
      if (eTouch.penOther != nullptr && eTouch.penOther->IsOfClass(vl::names::Bouncer)) JumpFromBouncer(this, eTouch.penOther);
      return TRUE;
    }
    // The watcher looks again at once from the new place.
    case EVENTCODE_ETeleport:
      if (m_penWatcher != nullptr) m_penWatcher->SendEvent(ETeleport());
      return TRUE;
    case EVENTCODE_EDeath:
      UnsetTimer();
      Jump(stDie, TRUE, __eeInput);
      return TRUE;
    default: return FALSE;
  }
}

BOOL CEnemyBase::AfterStandardBehavior(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CEnemyBase::Inactive(const CEntityEvent &__eeInput) {
  StopMoving();
  StandingAnim();
  if (m_penWatcher != nullptr) m_penWatcher->SendEvent(EStart());
  return vl::WaitForEvents(*this, stWaitWhileInactive);
}

// Senses, touches and reconsidering do not wake it; a start, a player's trigger or a player's hit do.
BOOL CEnemyBase::WaitWhileInactive(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: return TRUE;
    case EStart::Code:
    case EVENTCODE_EReturn:
      Jump(stActive, TRUE, EVoid());
      return TRUE;
    case ETrigger::Code:
      if (SetTargetSoft(FixupCausedToPlayer(this, __eeInput.As<ETrigger>().penCaused, TRUE))) Jump(stActive, TRUE, EVoid());
      return TRUE;
    case EVENTCODE_EDamage: {
      // Damage from what cannot be a target (another enemy's shot, a damager, an explosion) is taken
      // and the enemy goes on waiting here, so that it still wakes later.
      const EDamage &eDamage = __eeInput.As<EDamage>();
      if (SetTargetHard(eDamage.penInflictor)) {
        WoundedNotify(eDamage);
        WoundSound();
        Call(stBeWounded, TRUE, eDamage);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

BOOL CEnemyBase::AfterInactive(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CEnemyBase::Active(const CEntityEvent &__eeInput) {
  m_fWoundDamageLeft = 0;
  return vl::WaitForEvents(*this, stReactWhileActive);
}

// The loop an awake enemy lives in: every finished action comes back here and is reconsidered.
BOOL CEnemyBase::ReactWhileActive(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin:
    case EVENTCODE_EReturn:
    case ERestartAttack::Code:
      SendEvent(EReconsiderBehavior());
      return TRUE;
    case EReconsiderBehavior::Code:
      if (m_penEnemy != nullptr) {
        Call(stAttackEnemy, TRUE, EVoid());
      } else if (m_penMarker != nullptr) {
        Call(stMoveThroughMarkers, TRUE, EVoid());
      } else if (m_bOnStartPosition) {
        m_bOnStartPosition = FALSE;
        Call(stBeIdle, TRUE, EVoid());
      } else {
        Call(stReturnToStartPosition, TRUE, EVoid());
      }
      return TRUE;
    case EStop::Code:
      Jump(stInactive, TRUE, EVoid());
      return TRUE;
    case EStartAttack::Code:
    case EStopAttack::Code:
      return TRUE;
    case ETrigger::Code:
      if (SetTargetSoft(FixupCausedToPlayer(this, __eeInput.As<ETrigger>().penCaused, TRUE))) {
        SightSound();
        SendEvent(EReconsiderBehavior());
      }
      return TRUE;
    case ESound::Code: {
      const ESound &eSound = __eeInput.As<ESound>();
      // One that holds a target takes no soft one, so it need not look: a crowd hears thousands of sounds.
      if (m_bDeaf || eSound.penTarget == nullptr || m_ttTarget != TargetNone) return TRUE;
      if (IsVisible(eSound.penTarget) && SetTargetSoft(eSound.penTarget)) Call(stNewEnemySpotted, TRUE, EVoid());
      return TRUE;
    }
    case EWatch::Code:
      if (SetTargetSoft(__eeInput.As<EWatch>().penSeen)) {
        if (m_bBlind && m_bTacticsStartOnSense) StartTacticsNow();
        Call(stNewEnemySpotted, TRUE, EVoid());
      }
      return TRUE;
    // The touch also reaches the standard behaviour, so that a bouncer still throws the enemy.
    case EVENTCODE_ETouch:
      if (SetTargetHard(__eeInput.As<ETouch>().penOther)) {
        SightSound();
        SendEvent(EReconsiderBehavior());
      }
      return FALSE;
    case EVENTCODE_EDamage: {
      const EDamage &eDamage = __eeInput.As<EDamage>();
      SetTargetHard(eDamage.penInflictor);
      m_fWoundDamageLeft -= eDamage.fAmount;
      if (m_fWoundDamageLeft < 0.001f) {
        m_fWoundDamageLeft = m_fWoundThreshold;
        WoundedNotify(eDamage);
        WoundSound();
        Call(stBeWounded, TRUE, eDamage);
      }
      return TRUE;
    }
    case EForceWound::Code:
      Call(stBeWounded, TRUE, EDamage());
      return TRUE;
    default: return FALSE;
  }
}

BOOL CEnemyBase::AfterActive(const CEntityEvent &__eeInput) { return TRUE; }

// The reflex time lies between "Reflex Min" and "Reflex Max"; below one tick the enemy reacts at once.
BOOL CEnemyBase::NewEnemySpotted(const CEntityEvent &__eeInput) {
  const FLOAT fRandom = FRnd();
  FLOAT tmReflex;
  if (fRandom == 0) tmReflex = m_tmReflexMin;
  else if (fRandom == 1) tmReflex = m_tmReflexMax;
  else tmReflex = m_tmReflexMin + fRandom * (m_tmReflexMax - m_tmReflexMin);
  if (tmReflex < 0) tmReflex = 0;
  if (tmReflex >= (FLOAT)CTimer::TickQuantum) {
    StopMoving();
    StandingAnim();
    return vl::WaitFor(*this, tmReflex, stWaitReflexDelay);
  }
  return vl::GoOn(*this, stReactToNewEnemy);
}

// Only damage and the space ship's beam get past the delay, to Active; it swallows everything else.
BOOL CEnemyBase::WaitReflexDelay(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EDamage>() || __eeInput.Is<EHitBySpaceShipBeam>()) return FALSE;
  vl::OnTimer(*this, __eeInput, stReflexDelayOver);
  return TRUE;
}

BOOL CEnemyBase::ReflexDelayOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stReactToNewEnemy); }

BOOL CEnemyBase::ReactToNewEnemy(const CEntityEvent &__eeInput) {
  SightSound();
  return vl::Done(*this);
}
