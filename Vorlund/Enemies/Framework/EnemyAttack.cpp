// The fighting loop: an attack starts, steps once per movement period until the current enemy is lost or
// given up, chooses a close or a ranged attack when the pause is over, and ends. Between attacks a step
// moves the enemy toward its enemy, to where it was last seen, or along a path. Locking on and charge hits
// are the enemy classes' to call from their own attacks.
#include <Vorlund/Common/Finite.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/Watcher.h>
#include <cfloat>
#include <cmath>

namespace {
// Both attacks need the enemy within 45 degrees of the facing.
constexpr ANGLE aAttackCone = 45.0f;
// A failed attempt is tried again this much later.
constexpr FLOAT tmRetryAttack = 0.25f;
// The step period while a path is followed.
constexpr FLOAT tmPathStep = 0.1f;
// Locking on turns in steps of this; within this cone it faces the enemy already.
constexpr FLOAT tmLockOnStep = 0.05f;
constexpr ANGLE aLockOnCone = 5.0f;
// Lock-ons of no time that may end within the tick they began; past them one lasts a step. An attack
// that locks on between its shots would otherwise, with a pause of none or below, fire without end
// within one tick, and a count without end would flood the world with shots.
constexpr INDEX ctInstantLockOnsInATick = 4;
// A charge hits what it touches within this cone of its facing.
constexpr ANGLE aChargeHitCone = 60.0f;
}  // namespace

BOOL CEnemyBase::WouldNotLeaveAttackRadius() {
  if (!(m_fAttackRadius > 0) || m_penEnemy == nullptr) return FALSE;
  const FLOAT3D &vEnemy = m_penEnemy->GetPlacement().pl_PositionVector;
  const FLOAT3D &vThis = GetPlacement().pl_PositionVector;
  const FLOAT fFromStart = (vThis - m_vStartPosition).Length();
  const FLOAT fEnemyFromStart = (vEnemy - m_vStartPosition).Length();
  const FLOAT fToEnemy = (vEnemy - vThis).Length();
  return fFromStart < m_fAttackRadius || fEnemyFromStart < fToEnemy;
}

// Not after an enemy standing in water or lava: only contents of the open let it follow.
BOOL CEnemyBase::MayMoveToAttack() {
  if (!WouldNotLeaveAttackRadius()) return FALSE;
  const auto *pmenEnemy = dynamic_cast<const CMovableEntity *>(m_penEnemy.ep_pen);
  const INDEX iContent = pmenEnemy != nullptr ? pmenEnemy->en_iDnContent : 0;
  return (GetWorld()->GetTables().wt_actContents[(size_t)Clamp(iContent, 0, CWorldTables::Rows - 1)].ct_ulFlags & CTF_OPENAIR) != 0;
}

// ---- the attack: prepare, step while there is an enemy, tidy up

BOOL CEnemyBase::AttackEnemy(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stCallInitializeAttack); }

BOOL CEnemyBase::CallInitializeAttack(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stInitializeAttack, stAttackInitialized);
}

BOOL CEnemyBase::AttackInitialized(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stAttackLoopTest); }

BOOL CEnemyBase::AttackLoopTest(const CEntityEvent &__eeInput) {
  return vl::GoOn(*this, m_penEnemy != nullptr ? stCallPerformAttack : stLeaveAttackLoop);
}

BOOL CEnemyBase::CallPerformAttack(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stPerformAttack, stAttackPeriodDone);
}

BOOL CEnemyBase::AttackPeriodDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stAttackLoopTest); }

BOOL CEnemyBase::LeaveAttackLoop(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stCallStopAttack); }

BOOL CEnemyBase::CallStopAttack(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stStopAttack, stReturnFromAttack);
}

// With EBegin, which Active takes as it takes EReturn.
BOOL CEnemyBase::ReturnFromAttack(const CEntityEvent &__eeInput) { return vl::Done(*this, EBegin()); }

// The watcher rests while the enemy fights; a first attack from afar comes within a second.
BOOL CEnemyBase::InitializeAttack(const CEntityEvent &__eeInput) {
  m_bBlind = FALSE;
  m_bDeaf = FALSE;
  SeeNotify();
  if (m_penWatcher != nullptr) m_penWatcher->SendEvent(EStop());
  AddToFuss();
  m_vPlayerSpotted = PlayerDestinationPos();
  if (CalcDist(m_penEnemy) >= GetPropA(m_fCloseDistance)) m_fShootTime = (FLOAT)(_pTimer->CurrentTick() + FRnd());
  else m_fShootTime = 0;
  m_fWoundDamageLeft = m_fWoundThreshold;
  return vl::Done(*this);
}

BOOL CEnemyBase::StopAttack(const CEntityEvent &__eeInput) {
  if (m_penWatcher != nullptr) m_penWatcher->SendEvent(EStart());
  SetTargetNone();
  m_fWoundDamageLeft = 0;
  StopMoving();
  return vl::Done(*this);
}

// ---- one attack period after another

BOOL CEnemyBase::PerformAttack(const CEntityEvent &__eeInput) {
  // The loop calls it only with an enemy; a save may resume it without one, and then it is over.
  if (m_penEnemy == nullptr) return vl::Done(*this);
  m_fRangeLast = 1e9f;
  m_vDesiredPosition = PlayerDestinationPos();
  m_dtDestination = ToEnemy;
  return vl::GoOn(*this, stAttackStepTest);
}

// Coming within the close distance clears the pause, so that a close attack follows at once.
BOOL CEnemyBase::AttackStepTest(const CEntityEvent &__eeInput) {
  if (ShouldCeaseAttack()) {
    SetTargetNone();
    return vl::Done(*this);
  }
  const FLOAT fDistance = CalcDist(m_penEnemy);
  const FLOAT fClose = GetPropA(m_fCloseDistance);
  if (m_fRangeLast > fClose && fDistance <= fClose) m_fShootTime = 0;
  m_fRangeLast = fDistance;
  m_fMoveFrequency = GetAttackMoveFrequency(fDistance);
  if (m_dtDestination == AlongPath || m_dtDestination == AlongPathEnemyInSight) m_fMoveFrequency = tmPathStep;
  return vl::WaitFor(*this, m_fMoveFrequency, stAttackStep);
}

// The step of the attack loop: on its start it attacks or moves, then it waits for its period or for the
// attack it called.
BOOL CEnemyBase::AttackStep(const CEntityEvent &__eeInput) {
  // The step is over early: the attack has returned, or path finding took another way.
  const auto stepDone = [&] {
    UnsetTimer();
    return vl::GoOn(*this, stAttackStepDone);
  };
  if (vl::IsStepEntry(__eeInput)) {
    // The pause is over: attack, unless a closer player takes over.
    if (_pTimer->CurrentTick() > m_fShootTime + CTimer::TimeEpsilon) {
      CWatcher *penWatcher = GetWatcher();
      CEntity *penCloser = penWatcher != nullptr ? penWatcher->CheckCloserPlayer(m_penEnemy, GetThreatDistance()) : nullptr;
      if (penCloser != nullptr) {
        SetTargetHardForce(penCloser);
        SendEvent(EReconsiderBehavior());
        return stepDone();
      }
      if (IsVisible(m_penEnemy)) {
        m_vPlayerSpotted = PlayerDestinationPos();
        if (m_dtDestination == ToLastSeenPosition || m_dtDestination == AlongPath) m_dtDestination = ToEnemy;
      } else if (m_dtDestination == ToEnemy) {
        m_dtDestination = ToLastSeenPosition;
      }
      Call(stFireOrHit, TRUE, EVoid());
      return TRUE;
    }
    // Otherwise it moves: to the enemy in sight, to where it was last seen, or along a path.
    if ((m_dtDestination == ToLastSeenPosition || m_dtDestination == AlongPath) && IsVisible(m_penEnemy)) {
      m_dtDestination = ToEnemy;
      m_vPlayerSpotted = PlayerDestinationPos();
    }
    FLOAT fArrived = m_fMoveSpeed * m_fMoveFrequency * 2.0f;
    if (m_dtDestination == AlongPathEnemyInSight || m_dtDestination == AlongPath) fArrived = PathMarkerRange();
    if (m_dtDestination != ToEnemy && (CalcDistanceInPlaneToDestination() < fArrived || fArrived < 0.1f)) {
      if (m_dtDestination == ToLastSeenPosition) {
        if (IsVisible(m_penEnemy)) {
          m_dtDestination = ToEnemy;
        } else {
          m_dtDestination = AlongPath;
          StartPathFinding();
        }
      } else {
        FindNextPathMarker();
      }
    }
    if (m_dtDestination == ToEnemy) m_vDesiredPosition = PlayerDestinationPos();
    else if (m_dtDestination == ToLastSeenPosition) m_vDesiredPosition = m_vPlayerSpotted;
    const FLOAT3D vDelta = m_vDesiredPosition - GetPlacement().pl_PositionVector;
    SetSpeedsToDesiredPosition(vDelta, vDelta.Length(), m_dtDestination == ToEnemy);
    MovementAnimation(SetDesiredMovement());
    return TRUE;
  }
  if (__eeInput.Is<EReturn>()) {
    // An attack's pause lasts at least to this tick: one that ends in the past (a fire time below
    // nothing, or not a number, from a level or a save; or a game time so late that a float rounds it
    // down) would attack again and again within the tick.
    const TIME tmNow = _pTimer->CurrentTick();
    if (!(m_fShootTime >= tmNow)) {
      m_fShootTime = (FLOAT)tmNow;
      if (m_fShootTime < tmNow) m_fShootTime = std::nextafter(m_fShootTime, FLT_MAX);
    }
    return stepDone();
  }
  if (__eeInput.Is<ETouch>()) {
    const ETouch &eTouch = __eeInput.As<ETouch>();
    if (IfTargetCrushed(eTouch.penOther, eTouch.plCollision.Normal())) return TRUE;
    if (CheckTouchForPathFinding(eTouch)) return stepDone();
    if (!m_bTacticsActive) return FALSE;
    // Walking head-on into a wall ends the tactic.
    if (eTouch.penOther != nullptr && eTouch.penOther->GetRenderType() == RT_BRUSH &&
        DesiredDirection() % eTouch.plCollision.Normal() < HEAD_ON_COSINE) {
      m_bTacticsActive = FALSE;
    }
    return TRUE;
  }
  if (__eeInput.Is<EWouldFall>()) {
    if (CheckFallForPathFinding(__eeInput.As<EWouldFall>())) return stepDone();
    if (!m_bTacticsActive) return FALSE;
    m_bTacticsActive = FALSE;
    return TRUE;
  }
  // An attacking enemy takes no new targets from noises or from its watcher.
  if (__eeInput.Is<ESound>() || __eeInput.Is<EWatch>()) return TRUE;
  return vl::OnTimer(*this, __eeInput, stAttackStepDone);
}

BOOL CEnemyBase::AttackStepDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stAttackStepTest); }

BOOL CEnemyBase::AfterAttackSteps(const CEntityEvent &__eeInput) { return TRUE; }

// ---- one attack: close first, ranged otherwise, each pausing its fire time stretched by up to a third

BOOL CEnemyBase::FireOrHit(const CEntityEvent &__eeInput) {
  if (CalcDist(m_penEnemy) < GetPropA(m_fCloseDistance) && CanHitEnemy(m_penEnemy, Cos(aAttackCone))) {
    AddToFuss();
    StopMoving();
    m_fShootTime = vl::FiniteFloat(_pTimer->CurrentTick() + (FRnd() / 3.0f + 1.0f) * GetPropA(m_fCloseFireTime));
    return vl::GoOn(*this, stCallHit);
  }
  return vl::GoOn(*this, stTryRangedAttack);
}

BOOL CEnemyBase::TryRangedAttack(const CEntityEvent &__eeInput) {
  if (!(CalcDist(m_penEnemy) < GetPropA(m_fAttackDistance) && CanAttackEnemy(m_penEnemy, Cos(aAttackCone)))) {
    return vl::GoOn(*this, stNoAttackPossible);
  }
  AddToFuss();
  StopMoving();
  // From within the close distance a ranged attack pauses as a close one does.
  const FLOAT tmFire = CalcDist(m_penEnemy) >= GetPropA(m_fCloseDistance) ? GetPropA(m_fAttackFireTime) : GetPropA(m_fCloseFireTime);
  // A fire time far out waits as long as a float holds, not for ever.
  m_fShootTime = vl::FiniteFloat(_pTimer->CurrentTick() + (FRnd() / 3.0f + 1.0f) * tmFire);
  return vl::GoOn(*this, stCallFire);
}

BOOL CEnemyBase::CallHit(const CEntityEvent &__eeInput) { return vl::CallThen(*this, __eeInput, stHit, stHitDone); }

BOOL CEnemyBase::HitDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stReturnFromFireOrHit); }

BOOL CEnemyBase::CallFire(const CEntityEvent &__eeInput) { return vl::CallThen(*this, __eeInput, stFire, stFireDone); }

BOOL CEnemyBase::FireDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stAttackMade); }

BOOL CEnemyBase::AttackMade(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stReturnFromFireOrHit); }

BOOL CEnemyBase::NoAttackPossible(const CEntityEvent &__eeInput) {
  m_fShootTime = (FLOAT)(_pTimer->CurrentTick() + tmRetryAttack);
  return vl::GoOn(*this, stAttackMade);
}

BOOL CEnemyBase::ReturnFromFireOrHit(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// Every enemy class brings its own attacks.
BOOL CEnemyBase::Hit(const CEntityEvent &__eeInput) { return vl::Done(*this); }

BOOL CEnemyBase::Fire(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- locking on and charging: called by enemy classes' own attacks

// Stands and turns toward the enemy for the lock-on time, at full speed unless it already faces it.
BOOL CEnemyBase::LockOnEnemy(const CEntityEvent &__eeInput) {
  StopMoving();
  ChargeAnim();
  m_fLockStartTime = (FLOAT)_pTimer->CurrentTick();
  return vl::GoOn(*this, stLockOnTimeTest);
}

BOOL CEnemyBase::LockOnTimeTest(const CEntityEvent &__eeInput) {
  const TIME tmNow = _pTimer->CurrentTick();
  if (tmNow >= m_fLockStartTime + GetPropA(m_fLockOnEnemyTime) - CTimer::TimeEpsilon && !HoldsInstantLockOn(tmNow)) {
    return vl::GoOn(*this, stLockOnDone);
  }
  m_fMoveFrequency = tmLockOnStep;
  return vl::WaitFor(*this, tmLockOnStep, stLockOnTurn);
}

// Whether a lock-on that would end in the tick it began is one too many of this tick.
BOOL CEnemyBase::HoldsInstantLockOn(TIME tmNow) {
  if (m_fLockStartTime != (FLOAT)tmNow) return FALSE;
  m_ctInstantLockOns = m_tmInstantLockOnTick == tmNow ? m_ctInstantLockOns + 1 : 1;
  m_tmInstantLockOnTick = tmNow;
  return m_ctInstantLockOns > ctInstantLockOnsInATick;
}

// A turn of one step, set on the step's start.
BOOL CEnemyBase::LockOnTurn(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    // An enemy lost meanwhile leaves the turn toward where it was.
    if (m_penEnemy != nullptr) {
      m_vDesiredPosition = PlayerDestinationPos();
      m_aRotateSpeed = IsInPlaneFrustum(m_penEnemy, Cos(aLockOnCone)) ? 0.0f : GetLockRotationSpeed();
    }
    m_fMoveSpeed = 0;
    SetDesiredMovement();
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stLockOnTurnDone);
}

BOOL CEnemyBase::LockOnTurnDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLockOnTimeTest); }

BOOL CEnemyBase::LockOnDone(const CEntityEvent &__eeInput) {
  StopRotating();
  return vl::Done(*this);
}

// For the charge animation's length, the first live entity touched within 60 degrees of the facing is
// hurt where it stands and pushed; then the animation plays out.
BOOL CEnemyBase::ChargeHitEnemy(const CEntityEvent &__eeInput) {
  return vl::WaitFor(*this, GetAnimLength(m_iChargeHitAnim), stChargeUntilTouch);
}

// Damage does not reach the callers while it charges; a reminder stops it where it is.
BOOL CEnemyBase::ChargeUntilTouch(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETouch>()) {
    CEntity *penHit = __eeInput.As<ETouch>().penOther;
    if (penHit == nullptr || !(penHit->GetFlags() & ENF_ALIVE) || !IsInPlaneFrustum(penHit, Cos(aChargeHitCone))) return FALSE;
    const FLOAT3D vDirection = GetHeadingDirection(m_fChargeHitAngle);
    InflictDirectDamage(penHit, this, DMT_CLOSERANGE, m_fChargeHitDamage, penHit->GetPlacement().pl_PositionVector, vDirection);
    KickEntity(penHit, vDirection * m_fChargeHitSpeed);
    UnsetTimer();
    return vl::GoOn(*this, stChargeAnimEndTest);
  }
  if (__eeInput.Is<EDamage>()) return TRUE;
  if (__eeInput.Is<EReminder>()) {
    StopMoving();
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stChargeAnimEndTest);
}

BOOL CEnemyBase::ChargeAnimEndTest(const CEntityEvent &__eeInput) {
  if (IsAnimFinished()) return vl::GoOn(*this, stReturnFromCharge);
  return vl::WaitFor(*this, GetCurrentAnimLength() - GetPassedTime(), stWaitChargeAnim);
}

BOOL CEnemyBase::WaitChargeAnim(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EReminder>()) {
    StopMoving();
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stChargeAnimDone);
}

BOOL CEnemyBase::ChargeAnimDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stReturnFromCharge); }

BOOL CEnemyBase::ReturnFromCharge(const CEntityEvent &__eeInput) { return vl::Done(*this); }
