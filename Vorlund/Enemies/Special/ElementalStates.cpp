// The golem's procedures: the start of its life, the throws and the stomp, its forms' emergence, its
// wounds and its death.
#include <Vorlund/Enemies/Special/Elemental.h>

namespace {
constexpr TIME tmMostFlight = 10;
// The Large golem's two bombs: the right hand, then the left, after the throw's own waits.
const FLOAT3D vFirstBomb = FLOAT3D(1.01069f, 0.989616f, -1.39743f) * 40;
const FLOAT3D vSecondBomb = FLOAT3D(-0.39656f, 1.08619f, -1.34373f) * 40;
constexpr TIME tmFirstBomb = 0.95f;
constexpr TIME tmSecondBomb = 1.065f;
constexpr TIME tmBigBomb = 0.9f;
constexpr TIME tmStone = 0.8f;
// The throw ends this long before its animation does.
constexpr TIME tmThrowEnd = 0.9f;
const FLOAT3D vStoneOffset = FLOAT3D(-0.432948f, 1.51133f, -0.476662f) * 1.5f;
constexpr TIME tmStompWindUp = 0.6f;
constexpr TIME tmBeforeRoar = 2;
constexpr TIME tmFirstAngerStomp = 0.7f;
constexpr TIME tmSecondAngerStomp = 0.6f;
}  // namespace

// ---- a thrown golem lands

// Its landing's touch wakes it before that move's impact is dealt, and a woken golem would take it: it
// flies without impact damage, and walks as any golem once it has landed.
BOOL CElemental::FallAndLand(const CEntityEvent &__eeInput) {
  SetPhysicsFlags(EPF_WALKER | EPF_NOIMPACT);
  return vl::WaitFor(*this, tmMostFlight, stWaitLanding);
}

// Everything but a brush's touch or the timer is swallowed while it flies.
BOOL CElemental::WaitLanding(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETouch>()) {
    CEntity *penOther = __eeInput.As<ETouch>().penOther.ep_pen;
    if (penOther == nullptr || !(penOther->GetRenderType() & RT_BRUSH)) return TRUE;
    StopMoving();
    SetTimerAt(-1.0);
    return vl::GoOn(*this, stLanded);
  }
  if (__eeInput.Is<ETimer>()) return vl::GoOn(*this, stLanded);
  return TRUE;
}

BOOL CElemental::Landed(const CEntityEvent &__eeInput) {
  SetPhysicsFlags(EPF_WALKER);
  StartModelAnim(ANIM_APPEAR, AOF_ONCE);
  return vl::Done(*this);
}

// ---- the throw

BOOL CElemental::LavaFire(const CEntityEvent &__eeInput) {
  m_bHasAttacked = TRUE;
  const TIME tmRest = GetCurrentAnimLength() - GetPassedTime();
  switch (m_EecChar) {
    case ELC_LARGE:
      StartModelAnim(ANIM_THROW_LARGE, AOF_SMOOTHCHANGE);
      return vl::WaitFor(*this, tmRest + tmFirstBomb, stWaitFirstBomb);
    case ELC_BIG:
      StartModelAnim(ANIM_THROW, AOF_SMOOTHCHANGE);
      return vl::WaitFor(*this, tmRest + tmBigBomb, stWaitBigBomb);
    default:
      StartModelAnim(ANIM_THROW, AOF_SMOOTHCHANGE);
      return vl::WaitFor(*this, tmRest + tmStone, stWaitStone);
  }
}

// Each throw asks for the enemy again (LavaBomb, EnemyThere): it may have gone during the wait.
BOOL CElemental::FirstBomb(const CEntityEvent &__eeInput) {
  LavaBomb(vFirstBomb);
  PlaySound(m_soExtra2, SOUND_FIRE, vl::roster::SOF_ONCE_3D);
  return vl::WaitFor(*this, tmSecondBomb, stWaitSecondBomb);
}

BOOL CElemental::SecondBomb(const CEntityEvent &__eeInput) {
  LavaBomb(vSecondBomb);
  PlaySound(m_soExtra1, SOUND_FIRE, vl::roster::SOF_ONCE_3D);
  StartModelAnim(ANIM_STAND, AOF_SMOOTHCHANGE);
  return vl::GoOn(*this, stAwaitLargeStand);
}

BOOL CElemental::AwaitLargeStand(const CEntityEvent &__eeInput) {
  return AwaitAnimStart(__eeInput, [&] {
    MaybeSwitchToAnotherPlayer();
    return vl::GoOn(*this, stLavaFireDone);
  });
}

BOOL CElemental::BigBomb(const CEntityEvent &__eeInput) {
  LavaBombSmall();
  PlaySound(m_soSound, SOUND_FIRE, vl::roster::SOF_ONCE_3D);
  return vl::GoOn(*this, stThrowTail);
}

BOOL CElemental::Stone(const CEntityEvent &__eeInput) {
  if (EnemyThere() != nullptr) ShootProjectile(PRT_LAVAMAN_STONE, vStoneOffset, ANGLE3D(0, 0, 0));
  PlaySound(m_soSound, SOUND_FIRE, vl::roster::SOF_ONCE_3D);
  return vl::GoOn(*this, stThrowTail);
}

BOOL CElemental::ThrowTail(const CEntityEvent &__eeInput) {
  return vl::WaitFor(*this, GetAnimLength(ANIM_THROW) - tmThrowEnd, stWaitThrowTail);
}

BOOL CElemental::ThrowStand(const CEntityEvent &__eeInput) {
  StandingAnim();
  return vl::WaitFor(*this, CTimer::TickQuantum, stWaitThrowStand);
}

BOOL CElemental::ThrowStood(const CEntityEvent &__eeInput) {
  if (m_EecChar == ELC_BIG) MaybeSwitchToAnotherPlayer();
  return vl::GoOn(*this, stLavaFireDone);
}

BOOL CElemental::LavaFireDone(const CEntityEvent &__eeInput) {
  m_fShootTime = (FLOAT)(_pTimer->CurrentTick() + m_fAttackFireTime * (1 + FRnd() / 5));
  return vl::Done(*this);
}

// ---- the stomp

BOOL CElemental::LavaStomp(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_STOMP, AOF_ONCE);
  return vl::WaitFor(*this, tmStompWindUp, stWaitStomp);
}

BOOL CElemental::Stomped(const CEntityEvent &__eeInput) {
  Stomp();
  PlaySound(m_soExtra1, SOUND_KICK, vl::roster::SOF_ONCE_3D);
  StartModelAnim(ANIM_STAND, AOF_SMOOTHCHANGE);
  return vl::GoOn(*this, stAwaitStompStand);
}

// ---- wounds: a child breaks off at each once it has attacked

BOOL CElemental::BeWounded(const CEntityEvent &__eeInput) {
  if (m_bHasAttacked) BreakOffGolem();
  Jump(CEnemyBase::stBeWounded, FALSE, __eeInput);
  return TRUE;
}

// ---- out of the rock, out of nothing

BOOL CElemental::AppearFromBox(const CEntityEvent &__eeInput) {
  m_esCurrentState = ELS_NORMAL;
  SetPhysicsFlags(EPF_WALKER);
  ChangeCollisionBoxIndexWhenPossible(0);
  PlaySound(m_soExtra1, SOUND_GROW, vl::roster::SOF_ONCE_3D);
  StartModelAnim(ANIM_GROW, AOF_ONCE);
  AddFlares();
  return vl::WaitFor(*this, GetAnimLength(ANIM_GROW), stWaitAppearFromBox);
}

BOOL CElemental::AppearFromPlane(const CEntityEvent &__eeInput) {
  m_esCurrentState = ELS_NORMAL;
  SwitchToModel();
  SetPhysicsFlags(EPF_WALKER);
  ChangeCollisionBoxIndexWhenPossible(0);
  PlaySound(m_soExtra1, SOUND_GROW, vl::roster::SOF_ONCE_3D);
  StartModelAnim(ANIM_APPEAR, AOF_ONCE);
  AddFlares();
  return vl::WaitFor(*this, GetAnimLength(ANIM_APPEAR), stWaitAppearFromPlane);
}

BOOL CElemental::InitializeAttack(const CEntityEvent &__eeInput) {
  switch (m_esCurrentState) {
    case ELS_BOX: return vl::GoOn(*this, stCallAppearFromBox);
    case ELS_PLANE: return vl::GoOn(*this, stCallAppearFromPlane);
    default: return vl::GoOn(*this, stBaseInitializeAttack);
  }
}

BOOL CElemental::BaseInitializeAttack(const CEntityEvent &__eeInput) {
  Jump(CEnemyBase::stInitializeAttack, FALSE, EVoid());
  return TRUE;
}

// ---- the attacks the framework chooses: every golem is lava once Main has run

BOOL CElemental::Fire(const CEntityEvent &__eeInput) {
  if (!IsLava()) return vl::Done(*this);
  return vl::GoOn(*this, stLavaFire);
}

BOOL CElemental::Hit(const CEntityEvent &__eeInput) {
  if (!IsLava()) return vl::Done(*this);
  return vl::GoOn(*this, stLavaStomp);
}

// ---- death

BOOL CElemental::Death(const CEntityEvent &__eeInput) {
  // Each break-off asks the count again; at no health the limit is two higher.
  if (m_bSpawnOnBlowUp && !IsSmall()) {
    BreakOffGolem();
    BreakOffGolem();
  }
  return vl::GoOn(*this, stCallFrameworkDeath);
}

BOOL CElemental::DeathDone(const CEntityEvent &__eeInput) {
  if (CModelObject *pmo = GetModelObject()) pmo->mo_toBump.SetData(nullptr);
  return vl::Done(*this, EEnd());
}

// ---- a Large one's anger

BOOL CElemental::Anger(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmBeforeRoar, stWaitBeforeRoar); }

BOOL CElemental::Roar(const CEntityEvent &__eeInput) {
  if (CModelObject *pmo = GetModelObject()) pmo->PlayAnim(ANIM_ANGER, AOF_ONCE);
  PlaySound(m_soSound, SOUND_ANGER, vl::roster::SOF_ONCE_3D);
  return vl::WaitFor(*this, GetAnimLength(ANIM_ANGER) - CTimer::TickQuantum, stWaitRoar);
}

BOOL CElemental::FirstAngerKick(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_STOMP, AOF_SMOOTHCHANGE);
  return vl::WaitFor(*this, tmFirstAngerStomp, stWaitFirstAngerStomp);
}

BOOL CElemental::FirstAngerStomp(const CEntityEvent &__eeInput) {
  Stomp();
  PlaySound(m_soExtra1, SOUND_KICK, vl::roster::SOF_ONCE_3D);
  return vl::WaitFor(*this, GetAnimLength(ANIM_STOMP) - tmFirstAngerStomp - CTimer::TickQuantum, stWaitAfterFirstAngerStomp);
}

BOOL CElemental::SecondAngerKick(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_STOMP, AOF_ONCE);
  return vl::WaitFor(*this, tmSecondAngerStomp, stWaitSecondAngerStomp);
}

BOOL CElemental::SecondAngerStomp(const CEntityEvent &__eeInput) {
  Stomp();
  PlaySound(m_soExtra2, SOUND_KICK, vl::roster::SOF_ONCE_3D);
  return vl::WaitFor(*this, GetAnimLength(ANIM_STOMP) - tmSecondAngerStomp - CTimer::TickQuantum,
                     stWaitAfterSecondAngerStomp);
}

// ---- the start of its life

BOOL CElemental::PreMainLoop(const CEntityEvent &__eeInput) {
  if (!m_bSpawned) return vl::GoOn(*this, stBurn);
  m_bSpawned = FALSE;
  m_iCountsAsKill = 0;
  return vl::GoOn(*this, stCallFallAndLand);
}

BOOL CElemental::Burn(const CEntityEvent &__eeInput) {
  if (m_EecChar == ELC_LARGE || (m_EecChar == ELC_BIG && IsLava())) PlaySound(m_soBurn, SOUND_BURN, vl::roster::SOF_LOOP_3D);
  if (m_EecChar == ELC_LARGE) return vl::GoOn(*this, stCallAnger);
  return vl::Done(*this);
}
