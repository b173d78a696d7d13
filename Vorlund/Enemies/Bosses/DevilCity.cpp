// The final boss's walk through the city along its devil markers, and the short waits its phases share
// to let an animation play out.
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Enemies/Bosses/DevilMarker.h>
#include <iterator>

namespace {
constexpr TIME tmTick = CTimer::TickQuantum;
// The stop from a walk (and the roar) is cut short so that what follows blends in before its end.
constexpr TIME tmEndCut = 0.1;
}  // namespace

// ---- the shared waits

BOOL CDevil::WaitCurrentAnim(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmTick, stMeasureAnimRest); }

// Two ticks before the end, so that what follows blends in as it ends; an end that near is not waited for.
BOOL CDevil::MeasureAnimRest(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    CModelObject &mo = *GetModelObject();
    const TIME tmRest = mo.GetCurrentAnimLength() - mo.GetPassedTime();
    // Times on the tick count as on it, whatever the rounding of the animation's length.
    if (tmRest <= tmTick + CTimer::TimeEpsilon) return vl::Done(*this);
    const TIME tmWait = tmRest - 2 * tmTick;
    if (tmWait < tmTick - CTimer::TimeEpsilon) return vl::Done(*this);
    return vl::WaitFor(*this, tmWait, stWaitForAnimNearEnd);
  });
}

BOOL CDevil::WaitForAnimNearEnd(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

BOOL CDevil::StopWalking(const CEntityEvent &__eeInput) {
  return vl::GoOn(*this, GetModelObject()->GetAnim() == ANIM_WALK ? stLetWalkCycleEnd : stLetLastAnimEnd);
}

BOOL CDevil::LetWalkCycleEnd(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitCurrentAnim, [&] {
    StartModelAnim(ANIM_WALK_STOP, AOF_SMOOTHCHANGE);
    return vl::WaitFor(*this, GetModelObject()->GetAnimLength(ANIM_WALK_STOP) - tmEndCut, stWaitForWalkStop);
  });
}

BOOL CDevil::WaitForWalkStop(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLetLastAnimEnd); }

BOOL CDevil::LetLastAnimEnd(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitCurrentAnim, [&] { return vl::Done(*this); });
}

// ---- the route

namespace {

// What the route waits for once a marker's action (and its procedure) is done.
enum RouteWait : INDEX {
  RW_NONE,   // the procedure took its time
  RW_TICK,   // nothing to do: a tick, so that a route of such markers still lets the world go on
  RW_IDLE,   // the idle animation once
  RW_IDLES,  // the idle animation the marker's "Wait idles" times
  RW_END,    // the destruction ends at this marker
};

// A marker's action on the route: what is chosen first, the procedure called, the wait after it.
struct RouteAction {
  DevilActionType ra_dat;
  void (CDevil::*ra_pPrepare)() = nullptr;
  SLONG ra_slProcedure = 0;
  RouteWait ra_rwWait = RW_IDLE;
};

// A row per action, in the order of their values. The obsolete actions and those a marker relays when
// triggered only idle on the route.
constexpr RouteAction araRoute[] = {
  {.ra_dat = DAT_NONE},
  {.ra_dat = DAT_WALK, .ra_slProcedure = CDevil::stWalkToActionMarker, .ra_rwWait = RW_NONE},
  {.ra_dat = DAT_RISE, .ra_slProcedure = CDevil::stRise, .ra_rwWait = RW_NONE},
  {.ra_dat = DAT_ROAR, .ra_pPrepare = &CDevil::ChooseAngryAnim, .ra_slProcedure = CDevil::stRoar, .ra_rwWait = RW_NONE},
  {.ra_dat = DAT_PUNCH_LEFT},
  {.ra_dat = DAT_PUNCH_RIGHT},
  {.ra_dat = DAT_HIT_GROUND, .ra_slProcedure = CDevil::stHitGround, .ra_rwWait = RW_NONE},
  {.ra_dat = DAT_JUMP, .ra_rwWait = RW_TICK},
  {.ra_dat = DAT_WAIT, .ra_slProcedure = CDevil::stWaitCurrentAnim, .ra_rwWait = RW_IDLES},
  {.ra_dat = DAT_STOP_DESTROYING, .ra_rwWait = RW_END},
  {.ra_dat = DAT_NEXT_ACTION},
  {.ra_dat = DAT_GRAB_LOWER_WEAPONS},
  {.ra_dat = DAT_STOP_MOVING},
  {.ra_dat = DAT_JUMP_INTO_PYRAMID},
  {.ra_dat = DAT_SMASH_LEFT},
  {.ra_dat = DAT_SMASH_RIGHT},
  {.ra_dat = DAT_PUNCH, .ra_slProcedure = CDevil::stPunch, .ra_rwWait = RW_NONE},
  {.ra_dat = DAT_SMASH, .ra_slProcedure = CDevil::stSmash, .ra_rwWait = RW_NONE},
  {.ra_dat = DAT_FORCE_ATTACK_RADIUS},
  {.ra_dat = DAT_TELEPORT_INTO_PYRAMID},
  {.ra_dat = DAT_DECREASE_ATTACK_RADIUS},
};

constexpr bool RouteRowsInValueOrder() {
  for (size_t i = 0; i < std::size(araRoute); i++) {
    if (araRoute[i].ra_dat != (INDEX)i) return false;
  }
  return true;
}
static_assert(RouteRowsInValueOrder(), "a row per action, in the order of the values");
static_assert(std::size(araRoute) == DAT_DECREASE_ATTACK_RADIUS + 1, "every action has its row");

// A value no action has (a level may hold any number) idles as the actions without a procedure do.
const RouteAction &RouteActionOf(const CDevilMarker *pdm) {
  const INDEX i = pdm != nullptr ? (INDEX)pdm->m_datAction : DAT_NONE;
  return i >= 0 && i < (INDEX)std::size(araRoute) ? araRoute[i] : araRoute[DAT_NONE];
}

}  // namespace

CDevilMarker *CDevil::ActionMarker() { return vl::OfClass<CDevilMarker>(m_penAction); }

BOOL CDevil::DestroyCity(const CEntityEvent &__eeInput) {
  m_soSound.Set3DParameters(1000.0f, 500.0f, 3.0f, 1.0f);
  return vl::GoOn(*this, stDoMarkerAction);
}

// Without a devil marker to follow, the destruction ends as at a marker that stops it.
BOOL CDevil::DoMarkerAction(const CEntityEvent &__eeInput) {
  CDevilMarker *pdm = ActionMarker();
  if (pdm == nullptr) return vl::Done(*this);
  const RouteAction &ra = RouteActionOf(pdm);
  if (ra.ra_rwWait == RW_END) return vl::Done(*this);
  if (ra.ra_pPrepare != nullptr) (this->*ra.ra_pPrepare)();
  return vl::GoOn(*this, ra.ra_slProcedure != 0 ? stCallMarkerAction : stIdleAfterAction);
}

BOOL CDevil::CallMarkerAction(const CEntityEvent &__eeInput) {
  const SLONG slProcedure = RouteActionOf(ActionMarker()).ra_slProcedure;
  if (slProcedure == 0) return vl::GoOn(*this, stIdleAfterAction);
  return vl::CallThen(*this, __eeInput, slProcedure, stIdleAfterAction);
}

BOOL CDevil::IdleAfterAction(const CEntityEvent &__eeInput) {
  CDevilMarker *pdm = ActionMarker();
  const RouteAction &ra = RouteActionOf(pdm);
  const TIME tmIdle = GetModelObject()->GetAnimLength(ANIM_STAND);
  switch (ra.ra_rwWait) {
    case RW_TICK:
      return vl::WaitFor(*this, tmTick, stWaitForIdleEnd);
    case RW_IDLE:
      StartModelAnim(ANIM_STAND, AOF_ONCE);
      return vl::WaitFor(*this, tmIdle, stWaitForIdleEnd);
    case RW_IDLES:
      StartModelAnim(ANIM_STAND, AOF_ONCE);
      return vl::WaitFor(*this, tmIdle * (pdm != nullptr ? pdm->m_iWaitIdles : 1), stWaitForIdleEnd);
    default:
      return vl::GoOn(*this, stNextMarker);
  }
}

BOOL CDevil::WaitForIdleEnd(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stNextMarker); }

// The next marker's trigger fires as the boss turns to it. A route that runs out before a marker that
// stops it (no target, or one that is no devil marker) ends where it stands, as that marker would.
BOOL CDevil::NextMarker(const CEntityEvent &__eeInput) {
  CDevilMarker *pdm = ActionMarker();
  CDevilMarker *pdmNext = pdm != nullptr ? vl::OfClass<CDevilMarker>(pdm->m_penTarget) : nullptr;
  if (pdmNext == nullptr) return vl::Done(*this);
  m_penAction = pdmNext;
  if (pdmNext->m_penTrigger != nullptr) pdmNext->m_penTrigger->SendEvent(ETrigger());
  return vl::GoOn(*this, stDoMarkerAction);
}

// ---- the actions

namespace {
constexpr FLOAT fWalkFrequency = 0.25f;
constexpr FLOAT fWalkSpeed = 15.0f;
constexpr ANGLE aWalkRotateSpeed = 60.0f;
// Past a straight walk's time it gives up this much later.
constexpr FLOAT tmWalkSlack = 5.0f;
// Near enough: four steps' worth of its walk.
constexpr FLOAT fStepsShort = 4.0f;
}  // namespace

BOOL CDevil::WalkToActionMarker(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLetAnimEndBeforeWalk); }

BOOL CDevil::LetAnimEndBeforeWalk(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitCurrentAnim, stSetOffToMarker);
}

BOOL CDevil::SetOffToMarker(const CEntityEvent &__eeInput) {
  WalkingAnim();
  if (m_penAction != nullptr) m_vDesiredPosition = m_penAction->GetPlacement().pl_PositionVector;
  m_fMoveFrequency = fWalkFrequency;
  m_fMoveSpeed = fWalkSpeed;
  m_aRotateSpeed = aWalkRotateSpeed;
  m_fMoveTime = (FLOAT)_pTimer->CurrentTick() + CalcDistanceInPlaneToDestination() / fWalkSpeed + tmWalkSlack;
  return vl::GoOn(*this, stWalkStep);
}

BOOL CDevil::WalkStep(const CEntityEvent &__eeInput) {
  const BOOL bFar = CalcDistanceInPlaneToDestination() > m_fMoveSpeed * m_fMoveFrequency * fStepsShort;
  if (bFar && m_fMoveTime > _pTimer->CurrentTick()) {
    MovementAnimation(SetDesiredMovement());
    return vl::WaitFor(*this, m_fMoveFrequency, stWaitForWalkStep);
  }
  StopMoving();
  return vl::Done(*this);
}

BOOL CDevil::WaitForWalkStep(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stWalkStep); }

// The rise plays on into the next action, which lets it end first.
BOOL CDevil::Rise(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stGetUp); }

BOOL CDevil::GetUp(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitCurrentAnim, [&] {
    PlaySound(m_soSound, SOUND_GETUP, SOF_3D);
    GetModelObject()->PlayAnim(ANIM_GETUP, AOF_ONCE);
    return vl::Done(*this);
  });
}

// The anger the last ChooseAngryAnim picked.
BOOL CDevil::Roar(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStopWalkingBeforeRoar); }

BOOL CDevil::StopWalkingBeforeRoar(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stStopWalking, [&] {
    GetModelObject()->PlayAnim(m_iAngryAnim, AOF_SMOOTHCHANGE);
    return vl::GoOn(*this, stWaitForRoarStart);
  });
}

BOOL CDevil::WaitForRoarStart(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, CMovableModelEntity::stWaitUntilScheduledAnimStarts, [&] {
    PlaySound(m_soSound, m_iAngrySound, SOF_3D);
    return vl::WaitFor(*this, GetModelObject()->GetAnimLength(m_iAngryAnim) - tmEndCut, stWaitForRoarEnd);
  });
}

BOOL CDevil::WaitForRoarEnd(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

namespace {
constexpr TIME tmBeforeGroundHit = 1.44;
constexpr FLOAT fGroundHitPower = 5.0f;
}  // namespace

BOOL CDevil::HitGround(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStopWalkingBeforeHit); }

BOOL CDevil::StopWalkingBeforeHit(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stStopWalking, [&] {
    PlaySound(m_soSound, SOUND_ATTACKCLOSE, SOF_3D);
    GetModelObject()->PlayAnim(ANIM_ATTACK_CLOSE, AOF_SMOOTHCHANGE);
    return vl::WaitFor(*this, tmBeforeGroundHit, stWaitForGroundHit);
  });
}

// In the city the blow only shakes and shows: the damaging stomp is the arena's.
BOOL CDevil::WaitForGroundHit(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    ShakeGroundNear((FLOAT)_pTimer->CurrentTick(), fGroundHitPower);
    ESpawnEffector ese;
    ese.eetType = ET_HIT_GROUND;
    ese.vDamageDir = FLOAT3D(0, 2, 0);
    ese.tmLifeTime = 6.0f;
    ese.fSize = 1.0f;
    CEntity *penEffector = CreateEntity(GetPlacement(), CLASS_EFFECTOR);
    penEffector->Initialize(ese);
    return vl::Done(*this);
  });
}

// ---- the smash and the punch: the stop, the blow's animation, the sound, two blows

struct CDevil::BlowRow {
  INDEX br_iAnim;
  SLONG br_slSound;
  TIME br_tmBeforeFirst;  // from the sound
  TIME br_tmBetween;
  FLOAT3D br_vFirst;
  FLOAT3D br_vSecond;
  // Its steps.
  SLONG br_slStop;
  SLONG br_slStart;
  SLONG br_slSwing;
  SLONG br_slFirst;
  SLONG br_slSecond;
};

namespace {
constexpr TIME tmBeforeSound = 0.05;
// The punch's second blow comes a hair before 1.7 s: the number next below it.
constexpr TIME tmPunchBetween = 1.6999999f;
static_assert((FLOAT)tmPunchBetween < 1.7f);

const CDevil::BlowRow brSmash = {
  .br_iAnim = CDevil::ANIM_SMASH, .br_slSound = CDevil::SOUND_SMASH, .br_tmBeforeFirst = 0.7, .br_tmBetween = 1.8,
  .br_vFirst = FLOAT3D(-0.125f, 0, -0.5f), .br_vSecond = FLOAT3D(-0.125f, 0, -0.5f),
  .br_slStop = CDevil::stWaitForSmashStop, .br_slStart = CDevil::stWaitForSmashStart,
  .br_slSwing = CDevil::stWaitForSmashSwing, .br_slFirst = CDevil::stWaitForSmashFirstBlow,
  .br_slSecond = CDevil::stWaitForSmashSecondBlow};
const CDevil::BlowRow brPunch = {
  .br_iAnim = CDevil::ANIM_PUNCH, .br_slSound = CDevil::SOUND_PUNCH, .br_tmBeforeFirst = 0.8,
  .br_tmBetween = tmPunchBetween, .br_vFirst = FLOAT3D(-0.125f, 0, -0.5f), .br_vSecond = FLOAT3D(0.125f, 0, -0.5f),
  .br_slStop = CDevil::stWaitForPunchStop, .br_slStart = CDevil::stWaitForPunchStart,
  .br_slSwing = CDevil::stWaitForPunchSwing, .br_slFirst = CDevil::stWaitForPunchFirstBlow,
  .br_slSecond = CDevil::stWaitForPunchSecondBlow};

// The building takes the blow whatever its class; a missing one is skipped, the waits go on.
void Strike(CEntity *penTarget, const FLOAT3D &vDirection) {
  if (penTarget == nullptr) return;
  EBrushDestroyedByDevil ebd;
  ebd.vDirection = vDirection;
  penTarget->SendEvent(ebd);
}
}  // namespace

BOOL CDevil::BlowStart(const BlowRow &br) {
  GetModelObject()->PlayAnim(ANIM_WALK_STOP, AOF_SMOOTHCHANGE);
  return vl::GoOn(*this, br.br_slStop);
}

BOOL CDevil::BlowStopped(const CEntityEvent &ee, const BlowRow &br) {
  return vl::CallThen(*this, ee, CMovableModelEntity::stWaitUntilScheduledAnimStarts, [&] {
    GetModelObject()->PlayAnim(br.br_iAnim, AOF_SMOOTHCHANGE);
    return vl::GoOn(*this, br.br_slStart);
  });
}

BOOL CDevil::BlowStarted(const CEntityEvent &ee, const BlowRow &br) {
  return vl::CallThen(*this, ee, CMovableModelEntity::stWaitUntilScheduledAnimStarts,
                      [&] { return vl::WaitFor(*this, tmBeforeSound, br.br_slSwing); });
}

BOOL CDevil::BlowSwing(const CEntityEvent &ee, const BlowRow &br) {
  return vl::OnTimer(*this, ee, [&] {
    PlaySound(m_soSound, br.br_slSound, SOF_3D);
    return vl::WaitFor(*this, br.br_tmBeforeFirst, br.br_slFirst);
  });
}

BOOL CDevil::BlowFirst(const CEntityEvent &ee, const BlowRow &br) {
  return vl::OnTimer(*this, ee, [&] {
    if (CDevilMarker *pdm = ActionMarker()) Strike(pdm->m_penDestroyTarget1, br.br_vFirst);
    return vl::WaitFor(*this, br.br_tmBetween, br.br_slSecond);
  });
}

BOOL CDevil::BlowSecond(const CEntityEvent &ee, const BlowRow &br) {
  return vl::OnTimer(*this, ee, [&] {
    if (CDevilMarker *pdm = ActionMarker()) Strike(pdm->m_penDestroyTarget2, br.br_vSecond);
    return vl::Done(*this);
  });
}

BOOL CDevil::Smash(const CEntityEvent &__eeInput) { return BlowStart(brSmash); }
BOOL CDevil::WaitForSmashStop(const CEntityEvent &__eeInput) { return BlowStopped(__eeInput, brSmash); }
BOOL CDevil::WaitForSmashStart(const CEntityEvent &__eeInput) { return BlowStarted(__eeInput, brSmash); }
BOOL CDevil::WaitForSmashSwing(const CEntityEvent &__eeInput) { return BlowSwing(__eeInput, brSmash); }
BOOL CDevil::WaitForSmashFirstBlow(const CEntityEvent &__eeInput) { return BlowFirst(__eeInput, brSmash); }
BOOL CDevil::WaitForSmashSecondBlow(const CEntityEvent &__eeInput) { return BlowSecond(__eeInput, brSmash); }
BOOL CDevil::Punch(const CEntityEvent &__eeInput) { return BlowStart(brPunch); }
BOOL CDevil::WaitForPunchStop(const CEntityEvent &__eeInput) { return BlowStopped(__eeInput, brPunch); }
BOOL CDevil::WaitForPunchStart(const CEntityEvent &__eeInput) { return BlowStarted(__eeInput, brPunch); }
BOOL CDevil::WaitForPunchSwing(const CEntityEvent &__eeInput) { return BlowSwing(__eeInput, brPunch); }
BOOL CDevil::WaitForPunchFirstBlow(const CEntityEvent &__eeInput) { return BlowFirst(__eeInput, brPunch); }
BOOL CDevil::WaitForPunchSecondBlow(const CEntityEvent &__eeInput) { return BlowSecond(__eeInput, brPunch); }
