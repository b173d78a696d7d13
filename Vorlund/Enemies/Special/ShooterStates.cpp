// The shooter's life: its start, the idle wait that takes the level's triggers below the shots it calls,
// the cycle of shots, one shot with its animations, and the burst of flames that stands for a shot of fire.
#include <Vorlund/Enemies/Special/Shooter.h>
#include <algorithm>

namespace {
// The health of a shooter without health of its own; its damage is ignored anyway.
constexpr FLOAT fIndestructibleHealth = 10000.0f;
constexpr FLOAT fMinBallSize = 0.1f;
constexpr FLOAT fMaxBallSize = 10.0f;
constexpr FLOAT fMaxBallPower = 100.0f;
// The random delay before a cycle's first shot is at least this long.
constexpr FLOAT tmMinBeginWait = 0.05f;
// A flame of the burst every so often.
constexpr FLOAT tmFlameEvery = 0.05f;
}  // namespace

BOOL CShooter::Main(const CEntityEvent &__eeInput) {
  SetupModel();
  m_bIndestructible = !(m_fHealth > 0);
  SetHealth(m_bIndestructible ? fIndestructibleHealth : m_fHealth);
  m_fCannonBallSize = std::clamp(m_fCannonBallSize, fMinBallSize, fMaxBallSize);
  m_fCannonBallPower = std::clamp(m_fCannonBallPower, 0.0f, fMaxBallPower);
  if (m_penSoundLaunch != nullptr && !m_penSoundLaunch->IsOfClass(vl::names::SoundHolder)) {
    WarningMessage("Entity '%s' is not of class SoundHolder!", m_penSoundLaunch->GetName().c_str());
    m_penSoundLaunch = nullptr;
  }
  if (m_penDestruction != nullptr && !m_penDestruction->IsOfClass(vl::names::ModelDestruction)) {
    WarningMessage("Entity '%s' is not of class ModelDestruction!", m_penDestruction->GetName().c_str());
    m_penDestruction = nullptr;
  }
  return vl::WaitFor(*this, _pTimer->TickQuantum, stWaitFirstTick);
}

BOOL CShooter::WaitFirstTick(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    Jump(stShooterIdle, TRUE, EVoid());
    return TRUE;
  });
}

// ---- idle

BOOL CShooter::ShooterIdle(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stIdleWait); }

// Below every shot and cycle it calls, so their waits hand it what they do not take: a new activation
// restarts the cycle, a trigger during a single shot restarts that shot, a death ends whatever runs.
BOOL CShooter::IdleWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>() || __eeInput.Is<EReturn>()) return TRUE;
  if (__eeInput.Is<EActivate>()) {
    m_bFiring = TRUE;
    Call(stFireCycle, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EDeactivate>()) {
    // The running cycle sees it at its next turn.
    m_bFiring = FALSE;
    return TRUE;
  }
  if (__eeInput.Is<ETrigger>()) {
    if (!m_bFiring) Call(stFireShot, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EDeath>()) {
    if (GetDestructionEntity() != nullptr) {
      Jump(stDie, TRUE, EVoid());
      return TRUE;
    }
    Destroy();
    return vl::Done(*this);
  }
  return FALSE;
}

// ---- the cycle

BOOL CShooter::FireCycle(const CEntityEvent &__eeInput) {
  if (m_fRndBeginWait > 0) return vl::WaitFor(*this, FRnd() * m_fRndBeginWait + tmMinBeginWait, stWaitBeginDelay);
  return vl::GoOn(*this, stCycleTurn);
}

BOOL CShooter::WaitBeginDelay(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCycleTurn); }

BOOL CShooter::CycleTurn(const CEntityEvent &__eeInput) {
  if (!m_bFiring) return vl::Done(*this);
  return vl::GoOn(*this, stCallShot);
}

BOOL CShooter::CallShot(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireShot, [&] { return vl::WaitFor(*this, m_fShootingPeriod, stWaitPeriod); });
}

BOOL CShooter::WaitPeriod(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCycleTurn); }

// ---- one shot

BOOL CShooter::FireShot(const CEntityEvent &__eeInput) {
  if (FiresFlames()) {
    Jump(stFlameBurst, TRUE, EVoid());
    return TRUE;
  }
  return vl::GoOn(*this, stPreFire);
}

BOOL CShooter::PreFire(const CEntityEvent &__eeInput) {
  PlayLaunchSound();
  PlayFireAnimations(m_iModelPreFireAnimation, m_iTexturePreFireAnimation);
  return vl::WaitFor(*this, GetModelObject()->GetAnimLength(m_iModelPreFireAnimation), stWaitPreFire);
}

BOOL CShooter::WaitPreFire(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLaunch); }

BOOL CShooter::Launch(const CEntityEvent &__eeInput) {
  FireByType();
  PlayFireAnimations(m_iModelPostFireAnimation, m_iTexturePostFireAnimation);
  return vl::WaitFor(*this, GetModelObject()->GetAnimLength(m_iModelPostFireAnimation), stWaitPostFire);
}

BOOL CShooter::WaitPostFire(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this, EEnd()); });
}

// ---- a burst of flames

BOOL CShooter::FlameBurst(const CEntityEvent &__eeInput) {
  PlayLaunchSound();
  m_penLastFlame = nullptr;
  m_tmFlameStart = _pTimer->CurrentTick();
  return vl::GoOn(*this, stFlameTurn);
}

// The start is kept as a FLOAT: the time is compared as one too, or the start's rounding alone would let
// a burst of no duration fire a flame.
BOOL CShooter::FlameTurn(const CEntityEvent &__eeInput) {
  if ((FLOAT)_pTimer->CurrentTick() < m_tmFlameStart + m_fFlameBurstDuration) return vl::WaitFor(*this, tmFlameEvery, stWaitFlame);
  StopFlame();
  return vl::Done(*this, EEnd());
}

BOOL CShooter::WaitFlame(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stFlameTurn, [&] { FireFlame(); });
}
