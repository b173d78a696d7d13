// The player's scripted actions along its action markers: the chain walks from marker to marker, doing
// each marker's action from a row of the table below, then triggering the marker's trigger and going on
// to its target, until it comes to something that is not an action marker.
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <iterator>

namespace {

using P = CPlayer;
using Marker = CPlayerActionMarker;

// What closing the statistics keeps of the player's flags: that it plays in this level and is connected.
constexpr INDEX PLF_IN_PLAY = PLF_INITIALIZED | PLF_LEVELSTARTED | PLF_APPLIEDACTION | PLF_NOTCONNECTED;

// Markers passed in one tick without a wait before the chain is taken for a loop that never waits.
constexpr INDEX MAX_MARKERS_WITHOUT_WAIT = 1000;

// The weapons choose a weapon themselves.
constexpr INDEX SELECT_OWN_CHOICE = -4;
constexpr INDEX SELECT_FIRST_SLOT = 1;

// What the chain does after a marker's act: go on, or wait.
enum AutoActionWait : INDEX {
  AAW_NONE,
  AAW_MARKER,    // the marker's "Wait" seconds
  AAW_FOREVER,   // the chain never goes on
  AAW_STATS,     // while the statistics are shown
  AAW_THE_END,   // the game's end, never left
};

// An action: what is done at once, the procedure then called (the chain goes on when it returns), and
// the wait after it.
struct AutoAction {
  PlayerAutoAction aa_paa;
  void (*aa_pAct)(P &pl, Marker &pam) = nullptr;
  SLONG aa_slProcedure = 0;
  AutoActionWait aa_aaw = AAW_NONE;
};

void SelectWeapon(P &pl, INDEX iSelector) {
  if (pl.m_penPlayerWeapons == nullptr) return;
  ESelectWeapon eSelect;
  eSelect.iSelector = iSelector;
  pl.m_penPlayerWeapons->SendEvent(eSelect);
}

void RunTo(P &pl, Marker &pam) { pl.m_fAutoMoveSpeed = plr_fMaxForwardSpeed * pam.m_fSpeed; }
void StandWaiting(P &pl, Marker &pam) { pl.PlayBodyAnimation(PAB_STILL, AOF_LOOPING | AOF_NORESTART); }
void StopAndStand(P &pl, Marker &pam) {
  pl.StartModelAnim(PAL_STAND, AOF_ONCE);
  StandWaiting(pl, pam);
}
void DrawWeapon(P &pl, Marker &pam) { SelectWeapon(pl, SELECT_OWN_CHOICE); }
void DrawFirstWeapon(P &pl, Marker &pam) { SelectWeapon(pl, SELECT_FIRST_SLOT); }

void RecordStats(P &pl, Marker &pam) {
  if (SP_BOOL(SP_SINGLE_PLAYER) || SP_BOOL(SP_PLAY_ENTIRE_GAME)) {
    pl.m_tmEstimatedTime = pam.m_tmWait;
    pl.RecordEndOfLevelData();
  } else {
    pl.SetGameEnd();
  }
}

void StartComputer(P &pl, Marker &pam) {
  if (_pNetwork->IsPlayerLocal(&pl) && SP_BOOL(SP_SINGLE_PLAYER)) {
    cmp_ppenPlayer = &pl;
    cmp_bInitialStart = TRUE;
  }
}

void ReleasePlayer(P &pl, Marker &pam) {
  if (CCamera *pcam = vl::OfClass<CCamera>(pl.m_penActiveCamera)) pcam->m_bStopMoving = TRUE;
  pl.m_penActiveCamera = nullptr;
  CPlayerWeapons *ppw = pl.GetPlayerWeapons();
  if (ppw != nullptr && ppw->m_iCurrentWeapon == WEAPON_NONE) SelectWeapon(pl, SELECT_OWN_CHOICE);
  pl.m_ulPlayerFlags |= PLF_SYNCWEAPON;
  pl.m_tmAppearStart = 0;
}

// The credits and the intro scroll are the game executable's: it watches its variable.
void StartCredits(P &pl, Marker &pam) { _pShell->Execute("dax_iStartCredits=2;"); }
void StartIntroScroll(P &pl, Marker &pam) { _pShell->Execute("dax_iStartCredits=1;"); }
void StopScroller(P &pl, Marker &pam) { _pShell->Execute("dax_iStartCredits=-1;"); }

void NoGravity(P &pl, Marker &pam) {
  pl.SetGravity(FALSE);
  if (CEntity *penParent = pam.GetParent()) pl.SetParent(penParent);
}
void TurnOnGravity(P &pl, Marker &pam) {
  pl.SetGravity(TRUE);
  pl.SetParent(nullptr);
}

// A row per action, in the order of their values.
constexpr AutoAction _aaaActions[] = {
  {.aa_paa = PAA_RUN, .aa_pAct = &RunTo, .aa_slProcedure = P::stAutoGoToMarker},
  {.aa_paa = PAA_WAIT, .aa_pAct = &StandWaiting, .aa_aaw = AAW_MARKER},
  {.aa_paa = PAA_USEITEM, .aa_slProcedure = P::stAutoUseItem},
  {.aa_paa = PAA_STOREWEAPON, .aa_slProcedure = P::stAutoStoreWeapon},
  {.aa_paa = PAA_DRAWWEAPON, .aa_pAct = &DrawWeapon},
  {.aa_paa = PAA_LOOKAROUND, .aa_slProcedure = P::stAutoLookAround},
  {.aa_paa = PAA_RUNANDSTOP, .aa_pAct = &RunTo, .aa_slProcedure = P::stAutoGoToMarkerAndStop},
  {.aa_paa = PAA_RECORDSTATS, .aa_pAct = &RecordStats},
  {.aa_paa = PAA_ENDOFGAME, .aa_aaw = AAW_THE_END},
  {.aa_paa = PAA_SHOWSTATS, .aa_aaw = AAW_STATS},
  {.aa_paa = PAA_APPEARING, .aa_slProcedure = P::stAutoAppear},
  {.aa_paa = PAA_WAITFOREVER, .aa_aaw = AAW_FOREVER},
  {.aa_paa = PAA_TELEPORT, .aa_slProcedure = P::stAutoTeleport},
  {.aa_paa = PAA_PICKITEM, .aa_slProcedure = P::stAutoPickItem},
  {.aa_paa = PAA_FALLDOWN, .aa_slProcedure = P::stAutoFallDown},
  // Falling into the abyss has a procedure (AutoFallToAbys) that the chain does not call.
  {.aa_paa = PAA_FALLTOABYSS},
  {.aa_paa = PAA_RELEASEPLAYER, .aa_pAct = &ReleasePlayer},
  {.aa_paa = PAA_STARTCOMPUTER, .aa_pAct = &StartComputer},
  {.aa_paa = PAA_TRAVELINGINBEAM, .aa_slProcedure = P::stTravellingInBeam},
  {.aa_paa = PAA_LOGOFIREMINIGUN, .aa_slProcedure = P::stLogoFireMinigun},
  {.aa_paa = PAA_STARTCREDITS, .aa_pAct = &StartCredits},
  {.aa_paa = PAA_STARTINTROSCROLL, .aa_pAct = &StartIntroScroll},
  {.aa_paa = PAA_STOPSCROLLER, .aa_pAct = &StopScroller},
  {.aa_paa = PAA_NOGRAVITY, .aa_pAct = &NoGravity},
  {.aa_paa = PAA_TURNONGRAVITY, .aa_pAct = &TurnOnGravity},
  // The same sequence; the sway of its own follows from the marker's action.
  {.aa_paa = PAA_RKLOGOFIRE, .aa_slProcedure = P::stLogoFireMinigun},
  {.aa_paa = PAA_RKLOGODRAWWEAPON, .aa_pAct = &DrawFirstWeapon},
  {.aa_paa = PAA_STOPANDWAIT, .aa_pAct = &StopAndStand, .aa_aaw = AAW_MARKER},
  {.aa_paa = PAA_TAKEWEAPONS},
  {.aa_paa = PAA_GIVEWEAPONS},
};

constexpr bool RowsInValueOrder() {
  for (size_t i = 0; i < std::size(_aaaActions); i++) {
    if (_aaaActions[i].aa_paa != (INDEX)(i + 1)) return false;
  }
  return true;
}
static_assert(RowsInValueOrder(), "a row per action, in the order of the values");
static_assert(std::size(_aaaActions) == PAA_GIVEWEAPONS, "every action has its row");

// The row of a marker's action; none for a value no action has (a level may hold any number).
const AutoAction *ActionOf(const Marker &pam) {
  const INDEX i = (INDEX)pam.m_paaAction - 1;
  return i >= 0 && i < (INDEX)std::size(_aaaActions) ? &_aaaActions[i] : nullptr;
}

}  // namespace

void CPlayer::EndAutoActions() {
  m_fAutoMoveSpeed = 0;
  m_penCurrentActionMarker = nullptr;
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->m_bAnimationOff = FALSE;
}

void CPlayer::SetGravity(BOOL bOn) {
  const ULONG ulFlags = GetPhysicsFlags() & ~EPF_GRAVITY_MASK;
  SetPhysicsFlags(bOn ? ulFlags | EPF_GRAVITY_MASK : ulFlags);
}

void CPlayer::PlayBodyAnimation(INDEX iAnim, ULONG ulFlags) {
  if (CAttachmentModelObject *pamo = GetModelObject()->GetAttachmentModel(0)) pamo->amo_moModelObject.PlayAnim(iAnim, ulFlags);
}

BOOL CPlayer::FartherFromActionMarker(FLOAT fDistance) {
  CPlayerActionMarker *ppam = GetActionMarker();
  if (ppam == nullptr) return FALSE;
  return (ppam->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector).Length() > fDistance;
}

BOOL CPlayer::DoAutoActions(const CEntityEvent &__eeInput) {
  en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 0);
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->m_bAnimationOff = TRUE;
  return vl::GoOn(*this, stActAtMarker);
}

BOOL CPlayer::ActAtMarker(const CEntityEvent &__eeInput) {
  CPlayerActionMarker *ppam = vl::OfClass<CPlayerActionMarker>(m_penCurrentActionMarker);
  if (ppam == nullptr) {
    EndAutoActions();
    return vl::Done(*this, EVoid());
  }
  // Every wait ends in a later tick, so markers counted in one tick are markers without a wait.
  const TIME tmNow = _pTimer->CurrentTick();
  if (m_tmChainMarkersCounted != tmNow) {
    m_tmChainMarkersCounted = tmNow;
    m_ctChainMarkers = 0;
  }
  if (++m_ctChainMarkers > MAX_MARKERS_WITHOUT_WAIT) {
    WarningMessage(TRANS("Player action markers loop without a wait; chain ended at '%s'"), ppam->GetName().c_str());
    EndAutoActions();
    return vl::Done(*this, EVoid());
  }
  const AutoAction *paa = ActionOf(*ppam);
  if (paa == nullptr) return vl::GoOn(*this, stLeaveMarker);
  if (paa->aa_pAct != nullptr) paa->aa_pAct(*this, *ppam);
  if (paa->aa_slProcedure != 0) return vl::GoOn(*this, stCallMarkerProcedure);
  switch (paa->aa_aaw) {
    case AAW_MARKER: return vl::WaitFor(*this, ppam->m_tmWait, stWaitAtMarker);
    case AAW_FOREVER: return vl::WaitForEvents(*this, stWaitAtMarkerForever);
    case AAW_STATS: {
      // Only the local single player's own screen shows them, and only one at a time.
      if (cmp_ppenPlayer != nullptr || !_pNetwork->IsPlayerLocal(this) || !SP_BOOL(SP_SINGLE_PLAYER)) break;
      m_bEndOfLevel = TRUE;
      cmp_ppenPlayer = this;
      m_ulPlayerFlags |= PLF_DONTRENDER;
      return vl::WaitFor(*this, CTimer::TickQuantum, stWaitForStatsClosed);
    }
    case AAW_THE_END:
      // The chain ends there without ending the scripted mode: the player stays in it.
      Jump(stTheEnd, TRUE, EVoid());
      return TRUE;
    case AAW_NONE: break;
  }
  return vl::GoOn(*this, stLeaveMarker);
}

BOOL CPlayer::CallMarkerProcedure(const CEntityEvent &__eeInput) {
  CPlayerActionMarker *ppam = GetActionMarker();
  const AutoAction *paa = ppam != nullptr ? ActionOf(*ppam) : nullptr;
  if (paa == nullptr) return vl::GoOn(*this, stLeaveMarker);
  return vl::CallThen(*this, __eeInput, paa->aa_slProcedure, stLeaveMarker);
}

BOOL CPlayer::WaitAtMarker(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLeaveMarker); }

// Takes its own start only: every event goes on to the event loop.
BOOL CPlayer::WaitAtMarkerForever(const CEntityEvent &__eeInput) { return vl::IsStepEntry(__eeInput); }

BOOL CPlayer::WaitForStatsClosed(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EReceiveScore::Code:
    case EKilledEnemy::Code:
    case ECenterMessage::Code: return FALSE;
    case EVENTCODE_EPostLevelChange:
      m_ulPlayerFlags = 0;
      m_bEndOfLevel = FALSE;
      return FALSE;
  }
  // Each tick looks whether the statistics were closed; every other event is ignored.
  if (!__eeInput.Is<ETimer>()) return TRUE;
  if (m_bEndOfLevel) return vl::WaitFor(*this, CTimer::TickQuantum, stWaitForStatsClosed);
  // The player stays in play and connected: without these its input would be ignored from now on.
  m_ulPlayerFlags &= PLF_IN_PLAY;
  return vl::GoOn(*this, stLeaveMarker);
}

BOOL CPlayer::LeaveMarker(const CEntityEvent &__eeInput) {
  CPlayerActionMarker *ppam = GetActionMarker();
  if (ppam == nullptr) return vl::GoOn(*this, stActAtMarker);
  // "PickItem" has triggered it in the middle of picking.
  if (ppam->m_penTrigger != nullptr && ppam->m_paaAction != PAA_PICKITEM) SendToTarget(ppam->m_penTrigger, EET_TRIGGER, this);
  m_penCurrentActionMarker = ppam->m_penTarget;
  return vl::GoOn(*this, stActAtMarker);
}
