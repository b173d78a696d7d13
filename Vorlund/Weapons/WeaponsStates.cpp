// The weapons' state machine: the event loop, Idle and the pending work it takes up (a change first, then
// fire, then reload), the change with its put-down and bring-up, the firing run and its loop over the
// weapons' shots, reloading, idle animations and the stop around deaths and level changes.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>

namespace {

using W = CPlayerWeapons;

// How one weapon comes and goes: the model animations of its put-down and bring-up (-1: none) and the
// flares that bring-up sets idle (bit 0 the main one, bit 1 the second colt's).
struct WeaponChangeRow {
  INDEX wc_iPutDownAnim;
  INDEX wc_iBringUpAnim;
  ULONG wc_ulFlares;
};
constexpr WeaponChangeRow _awcChanges[] = {
  {-1, -1, 0},  // none
  {2, 1, 0},    // knife
  {6, 5, 3},    // colt
  {6, 5, 3},    // double colt
  {5, 4, 1},    // single shotgun
  {8, 7, 1},    // double shotgun
  {6, 5, 1},    // tommygun
  {6, 5, 1},    // minigun
  {7, 6, 0},    // rocket launcher
  {5, 4, 0},    // grenade launcher
  {9, 10, 0},   // chainsaw
  {4, 3, 0},    // flamer
  {3, 2, 0},    // laser
  {2, 1, 1},    // sniper
  {3, 2, 0},    // iron cannon
};
static_assert(sizeof(_awcChanges) / sizeof(_awcChanges[0]) == WEAPON_IRONCANNON + 1);

// How one weapon fires: the procedure a whole run is handed to, the call made before the loop, the loop's
// step for one shot and the shot's procedure, where the run goes after the loop, and the body animation
// held while the loop runs (-1: none). 0 where the weapon has none.
struct FireRouteRow {
  SLONG fr_slRun;
  SLONG fr_slCallFirst;
  SLONG fr_slCallShot;
  SLONG fr_slShot;
  SLONG fr_slAfterLoop;
  INDEX fr_iHeldBodyAnim;
};
constexpr FireRouteRow _afrFire[] = {
  {0, 0, 0, 0, 0, -1},                                                        // none
  {0, 0, W::stCallSwingKnife, W::stSwingKnife, 0, -1},                        // knife
  {0, 0, W::stCallFireColt, W::stFireColt, 0, -1},                            // colt
  {0, 0, W::stCallFireDoubleColt, W::stFireDoubleColt, 0, -1},                // double colt
  {0, 0, W::stCallFireSingleShotgun, W::stFireSingleShotgun, 0, -1},          // single shotgun
  {0, 0, W::stCallFireDoubleShotgun, W::stFireDoubleShotgun, 0, -1},          // double shotgun
  {0, W::stCallTommyGunStart, W::stCallFireTommyGun, W::stFireTommyGun, W::stTommyGunStop, -1},  // tommygun
  {W::stMiniGunSpinUp, 0, 0, 0, W::stMiniGunSpinDown, -1},                    // minigun
  {0, 0, W::stCallFireRocketLauncher, W::stFireRocketLauncher, 0, -1},        // rocket launcher
  {0, 0, W::stCallFireGrenadeLauncher, W::stFireGrenadeLauncher, 0, -1},      // grenade launcher
  {W::stChainsawFire, 0, 0, 0, 0, -1},                                        // chainsaw
  {W::stFlamerStart, 0, 0, 0, W::stFlamerStop, -1},                           // flamer
  {0, 0, W::stCallFireLaser, W::stFireLaser, 0, 17},                          // laser
  {0, 0, W::stCallFireSniper, W::stFireSniper, 0, -1},                        // sniper
  {W::stCannonFireStart, 0, 0, 0, 0, -1},                                     // iron cannon
};
static_assert(sizeof(_afrFire) / sizeof(_afrFire[0]) == WEAPON_IRONCANNON + 1);

INDEX RowOf(INDEX iWeapon) { return IsWeaponNumber(iWeapon) ? iWeapon : WEAPON_NONE; }

BOOL IsColt(INDEX iWeapon) { return iWeapon == WEAPON_COLT || iWeapon == WEAPON_DOUBLECOLT; }

static_assert(W::SOUND_WEAPON == 6 && W::SOUND_WEAPON_LOOP == 7);
static_assert((W::SOUND_WEAPON | SOF_SMOOTHCHANGE) == 0x26 && (W::SOUND_WEAPON_LOOP | SOF_SMOOTHCHANGE) == 0x27);

BOOL IsLocal(CPlayer *ppl) { return ppl != nullptr && _pNetwork->IsPlayerLocal(ppl); }

}  // namespace

BOOL CPlayerWeapons::CallAndGoOn(const CEntityEvent &ee, SLONG slProcedure, SLONG slNext) {
  if (ee.Is<EBegin>()) {
    if (HasState(slProcedure)) Call(slProcedure, TRUE, EVoid());
    else Jump(slNext, FALSE, EInternal());
    return TRUE;
  }
  if (ee.Is<EEnd>()) {
    Jump(slNext, FALSE, EInternal());
    return TRUE;
  }
  return FALSE;
}

// The main model's animation decides the wait, the second colt's too: both colts animate alike.
void CPlayerWeapons::WaitForAnimation(SLONG slWait) {
  SetTimerAfter(m_moWeapon.GetAnimLength(m_iAnimationIndex));
  Jump(slWait, FALSE, EBegin());
}

BOOL CPlayerWeapons::WaitAndGoOn(const CEntityEvent &ee, SLONG slNext) {
  if (ee.Is<EBegin>()) return TRUE;
  if (ee.ee_slEvent == EVENTCODE_ETimer) {
    Jump(slNext, FALSE, EInternal());
    return TRUE;
  }
  return FALSE;
}

// ---- Main and its event loop

BOOL CPlayerWeapons::Main(const CEntityEvent &__eeInput) {
  m_penPlayer = vl::InitEvent<EWeaponsInit>(__eeInput).penOwner;
  InitAsVoid();
  // Told of level changes and carried into the next level with the player.
  SetFlags(GetFlags() | ENF_NOTIFYLEVELCHANGE | ENF_CROSSESLEVELS);
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  SetCurrentWeaponModel();
  PlayDefaultAnim();
  SetTimerAt(-1.0);
  Jump(stEventLoop, FALSE, EBegin());
  return TRUE;
}

// What the running procedures leave to it: requests are recorded here for them to take up.
BOOL CPlayerWeapons::EventLoop(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(stIdle, TRUE, EVoid()); return TRUE;
    case ESelectWeapon::Code: SelectWeaponChange(__eeInput.As<ESelectWeapon>().iSelector); return TRUE;
    case EFireWeapon::Code: m_bFireHeld = TRUE; return TRUE;
    case EReleaseWeapon::Code: m_bFireHeld = FALSE; return TRUE;
    case EReloadWeapon::Code: m_bReloadRequested = TRUE; return TRUE;
    case EStop::Code: Call(stStopped, TRUE, EVoid()); return TRUE;
    // A level change lets go of fire.
    case EVENTCODE_EPreLevelChange:
      m_bFireHeld = FALSE;
      Call(stStopped, TRUE, EVoid());
      return TRUE;
    case EEnd::Code:
      UnsetTimer();
      Jump(stEndOfWeapons, FALSE, EInternal());
      return TRUE;
    default: return FALSE;
  }
}

BOOL CPlayerWeapons::EndOfWeapons(const CEntityEvent &__eeInput) {
  Destroy();
  Return(EVoid());
  return TRUE;
}

// ---- Idle

BOOL CPlayerWeapons::Idle(const CEntityEvent &__eeInput) {
  SetTimerAt(-1.0);
  Jump(stWaitForRequests, FALSE, EBegin());
  return TRUE;
}

BOOL CPlayerWeapons::WaitForRequests(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    // Also what an idle animation returns with.
    case EVENTCODE_EBegin: Jump(stTakeUpPendingWork, FALSE, EInternal()); return TRUE;
    case EVENTCODE_EInternal: return TRUE;
    case ESelectWeapon::Code:
      SelectWeaponChange(__eeInput.As<ESelectWeapon>().iSelector);
      if (m_bChangeWeaponRequested) Jump(stChangeWeapon, TRUE, EVoid());
      return TRUE;
    case EBoringWeapon::Code: Call(stBoringWeaponAnimation, TRUE, EVoid()); return TRUE;
    case EFireWeapon::Code: Jump(stFire, TRUE, EVoid()); return TRUE;
    case EReloadWeapon::Code: Jump(stReload, TRUE, EVoid()); return TRUE;
    default: return FALSE;
  }
}

BOOL CPlayerWeapons::TakeUpPendingWork(const CEntityEvent &__eeInput) {
  PlayDefaultAnim();
  if (m_bChangeWeaponRequested) Jump(stChangeWeapon, TRUE, EVoid());
  else if (m_bFireHeld) Jump(stFire, TRUE, EVoid());
  else if (m_bReloadRequested) Jump(stReload, TRUE, EVoid());
  else Jump(stWaitForRequests, FALSE, EInternal());
  return TRUE;
}

// ---- the change of weapon

BOOL CPlayerWeapons::ChangeWeapon(const CEntityEvent &__eeInput) {
  // The player takes the scope down before the old weapon goes.
  if (m_iCurrentWeapon != m_iWantedWeapon) {
    m_fSniperFOV = m_fSniperFOVLast = m_fSniperUnzoomedFOV;
    m_bSniperZoomed = FALSE;
    if (m_penPlayer != nullptr) m_penPlayer->SendEvent(EWeaponChanged());
  }
  m_bChangeWeaponRequested = FALSE;
  if (m_iCurrentWeapon == m_iWantedWeapon) Jump(stKeepWeapon, FALSE, EInternal());
  else Jump(stPutAwayOldWeapon, FALSE, EInternal());
  return TRUE;
}

// Choosing the knife again only clears the HUD's weapon list.
BOOL CPlayerWeapons::KeepWeapon(const CEntityEvent &__eeInput) {
  if (m_iCurrentWeapon == WEAPON_KNIFE) {
    m_tmWeaponChangeTime = 0;
    Jump(stCallChangeKnifeStand, FALSE, EBegin());
  } else {
    Jump(stIdle, TRUE, EVoid());
  }
  return TRUE;
}

BOOL CPlayerWeapons::CallChangeKnifeStand(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stChangeKnifeStand, stKnifeStandChanged);
}

BOOL CPlayerWeapons::KnifeStandChanged(const CEntityEvent &__eeInput) {
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::PutAwayOldWeapon(const CEntityEvent &__eeInput) {
  m_iPreviousWeapon = m_iCurrentWeapon;
  Jump(stCallPutDown, FALSE, EBegin());
  return TRUE;
}

BOOL CPlayerWeapons::CallPutDown(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stPutDown, stTakeWantedWeapon);
}

// Read after the put-down, so that a selection made while the old weapon went is the one that comes.
BOOL CPlayerWeapons::TakeWantedWeapon(const CEntityEvent &__eeInput) {
  m_iCurrentWeapon = m_iWantedWeapon;
  Variant().wv_pwm->wpn_iCurrent = m_iCurrentWeapon;
  Jump(stCallBringUp, FALSE, EBegin());
  return TRUE;
}

BOOL CPlayerWeapons::CallBringUp(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stBringUp, stStartChainsawIdle);
}

// The chainsaw's engine idles once it is up.
BOOL CPlayerWeapons::StartChainsawIdle(const CEntityEvent &__eeInput) {
  CPlayer *ppl = GetPlayer();
  if (m_iCurrentWeapon == WEAPON_CHAINSAW && ppl != nullptr) {
    ppl->m_soWeaponSwitch.Set3DParameters(30.0f, 3.0f, 1.0f, 1.0f);
    PlayWeaponSound(ppl->m_soWeaponSwitch, SOUND_CS_IDLE, SOUND_WEAPON_LOOP | SOF_SMOOTHCHANGE);
    if (IsLocal(ppl)) IFeel_PlayEffect("ChainsawIdle");
  }
  Jump(stChangeDone, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::ChangeDone(const CEntityEvent &__eeInput) {
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::ChangeKnifeStand(const CEntityEvent &__eeInput) {
  Return(EEnd());
  return TRUE;
}

BOOL CPlayerWeapons::PutDown(const CEntityEvent &__eeInput) {
  const INDEX iAnim = _awcChanges[RowOf(m_iCurrentWeapon)].wc_iPutDownAnim;
  if (iAnim >= 0) m_iAnimationIndex = iAnim;
  CPlayer *ppl = GetPlayer();
  if (m_iCurrentWeapon == WEAPON_CHAINSAW && ppl != nullptr) {
    PlayWeaponSound(ppl->m_soWeaponSwitch, SOUND_CS_BRINGDOWN, SOUND_WEAPON | SOF_SMOOTHCHANGE);
    if (IsLocal(ppl)) IFeel_StopEffect("ChainsawIdle");
  }
  if (CPlayerAnimator *ppa = GetAnimator()) ppa->BodyPushAnimation();
  // Nothing in hand goes down; for the pair the colt stays in hand and only the second one comes.
  if (m_iCurrentWeapon == WEAPON_NONE || (m_iCurrentWeapon == WEAPON_COLT && m_iWantedWeapon == WEAPON_DOUBLECOLT)) {
    Return(EEnd());
    return TRUE;
  }
  if (m_iCurrentWeapon == WEAPON_DOUBLECOLT) Jump(stPutDownSecondColt, FALSE, EInternal());
  else Jump(stPutDownWeapon, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::PutDownSecondColt(const CEntityEvent &__eeInput) {
  m_moWeaponSecond.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  // Back to one colt: only the second one goes down.
  if (m_iWantedWeapon == WEAPON_COLT) WaitForAnimation(stWaitSecondColtDown);
  else Jump(stPutDownWeapon, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::WaitSecondColtDown(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stWeaponIsDown); }

BOOL CPlayerWeapons::PutDownWeapon(const CEntityEvent &__eeInput) {
  // A colt put away for another kind of weapon comes back loaded.
  if (IsColt(m_iCurrentWeapon) && !IsColt(m_iWantedWeapon)) m_iColtRounds = COLT_MAGAZINE;
  m_moWeapon.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  WaitForAnimation(stWaitWeaponDown);
  return TRUE;
}

BOOL CPlayerWeapons::WaitWeaponDown(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stWeaponIsDown); }

BOOL CPlayerWeapons::WeaponIsDown(const CEntityEvent &__eeInput) {
  Return(EEnd());
  return TRUE;
}

BOOL CPlayerWeapons::BringUp(const CEntityEvent &__eeInput) {
  ResetWeaponMovingOffset();
  SetCurrentWeaponModel();
  const WeaponChangeRow &wc = _awcChanges[RowOf(m_iCurrentWeapon)];
  if (wc.wc_iBringUpAnim >= 0) m_iAnimationIndex = wc.wc_iBringUpAnim;
  if (m_iCurrentWeapon == WEAPON_KNIFE) m_iKnifeStand = 1;
  // The barrels turn on from where they stand, and from still: the grenade launcher keeps a time in
  // their speed.
  if (m_iCurrentWeapon == WEAPON_MINIGUN) {
    const CAttachmentModelObject *pamo = m_moWeapon.GetAttachmentModel(1);
    m_fMinigunAngle = m_fMinigunAngleLast = pamo != nullptr ? pamo->amo_plRelative.pl_OrientationAngle(3) : 0.0f;
    m_fMinigunSpinSpeed = 0;
  }
  if (wc.wc_ulFlares & 1) SetFlare(0, 1);
  if (wc.wc_ulFlares & 2) SetFlare(1, 1);
  CPlayer *ppl = GetPlayer();
  if (m_iCurrentWeapon == WEAPON_CHAINSAW && ppl != nullptr) {
    ppl->m_soWeaponSwitch.Set3DParameters(30.0f, 3.0f, 1.0f, 1.0f);
    PlayWeaponSound(ppl->m_soWeaponSwitch, SOUND_CS_BRINGUP, SOUND_WEAPON_LOOP);
  }
  if (CPlayerAnimator *ppa = GetAnimator()) ppa->BodyPullAnimation();
  // Back to one colt: it is in hand already.
  if (m_iPreviousWeapon == WEAPON_DOUBLECOLT && m_iCurrentWeapon == WEAPON_COLT) Jump(stWeaponIsUp, FALSE, EInternal());
  else if (m_iCurrentWeapon == WEAPON_DOUBLECOLT) Jump(stBringUpSecondColt, FALSE, EInternal());
  else Jump(stBringUpWeapon, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::BringUpSecondColt(const CEntityEvent &__eeInput) {
  m_moWeaponSecond.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  // From one colt: only the second one comes up.
  if (m_iPreviousWeapon == WEAPON_COLT) WaitForAnimation(stWaitSecondColtUp);
  else Jump(stBringUpWeapon, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::WaitSecondColtUp(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stWeaponIsUp); }

BOOL CPlayerWeapons::BringUpWeapon(const CEntityEvent &__eeInput) {
  m_moWeapon.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  WaitForAnimation(stWaitWeaponUp);
  return TRUE;
}

BOOL CPlayerWeapons::WaitWeaponUp(const CEntityEvent &__eeInput) { return WaitAndGoOn(__eeInput, stWeaponIsUp); }

// The HUD's weapon list goes away sooner once the weapon is up.
BOOL CPlayerWeapons::WeaponIsUp(const CEntityEvent &__eeInput) {
  m_tmWeaponChangeTime -= hud_tmWeaponsOnScreen / 2.0f;
  Return(EEnd());
  return TRUE;
}

// ---- the firing run

BOOL CPlayerWeapons::Fire(const CEntityEvent &__eeInput) {
  if (CPlayer *ppl = GetPlayer()) PlayWeaponSound(ppl->m_soWeapon1, SOUND_SILENCE, SOUND_WEAPON);
  m_tmWeaponChangeTime = 0;
  m_bFireHeld = TRUE;
  m_bFireHasAmmo = HasAmmo(m_iCurrentWeapon);
  if (!m_bFireHasAmmo) Jump(stReplaceEmptyWeapon, FALSE, EInternal());
  else Jump(stStartRun, FALSE, EInternal());
  return TRUE;
}

// Fire with an empty weapon (or none) brings up the best one instead; Idle makes the change.
BOOL CPlayerWeapons::ReplaceEmptyWeapon(const CEntityEvent &__eeInput) {
  SelectNewWeapon();
  // With nothing usable at all (a saved inventory may own nothing) fire is let go, or Idle would come
  // straight back here.
  if (!m_bChangeWeaponRequested) m_bFireHeld = FALSE;
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::StartRun(const CEntityEvent &__eeInput) {
  Setup3DSoundParameters();
  const FireRouteRow &fr = _afrFire[RowOf(m_iCurrentWeapon)];
  if (fr.fr_slRun != 0 && HasState(fr.fr_slRun)) {
    Jump(fr.fr_slRun, TRUE, EVoid());
    return TRUE;
  }
  if (fr.fr_iHeldBodyAnim >= 0) {
    // Held until the loop ends.
    if (CPlayerAnimator *ppa = GetAnimator()) ppa->FireAnimation(fr.fr_iHeldBodyAnim, AOF_LOOPING);
  }
  if (fr.fr_slCallFirst != 0) Jump(fr.fr_slCallFirst, FALSE, EBegin());
  else Jump(stPrepareLoop, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::CallTommyGunStart(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stTommyGunStart, stPrepareLoop);
}

BOOL CPlayerWeapons::PrepareLoop(const CEntityEvent &__eeInput) {
  m_iLaserBarrel = 0;
  Jump(stFireLoop, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::FireLoop(const CEntityEvent &__eeInput) {
  if (!HoldingFire() || !m_bFireHasAmmo) {
    Jump(stEndRun, FALSE, EInternal());
    return TRUE;
  }
  CPlayerAnimator *ppa = GetAnimator();
  const FireRouteRow &fr = _afrFire[RowOf(m_iCurrentWeapon)];
  if (fr.fr_slCallShot == 0 || !HasState(fr.fr_slShot)) {
    // Nothing fires the weapon in hand: one changed under the loop, or one whose shot has not come yet.
    // The run ends and fire is let go, so that Idle does not start it again and no event is waited for.
    m_bFireHeld = FALSE;
    if (ppa != nullptr) ppa->FireAnimationOff();
    Jump(stIdle, TRUE, EVoid());
    return TRUE;
  }
  // Firing keeps the idle animations away.
  if (ppa != nullptr) ppa->m_tmLastActivity = (FLOAT)_pTimer->CurrentTick();
  Jump(fr.fr_slCallShot, FALSE, EBegin());
  return TRUE;
}

BOOL CPlayerWeapons::CallSwingKnife(const CEntityEvent &__eeInput) { return CallAndGoOn(__eeInput, stSwingKnife, stFireLoop); }
BOOL CPlayerWeapons::CallFireColt(const CEntityEvent &__eeInput) { return CallAndGoOn(__eeInput, stFireColt, stFireLoop); }
BOOL CPlayerWeapons::CallFireDoubleColt(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stFireDoubleColt, stFireLoop);
}
BOOL CPlayerWeapons::CallFireSingleShotgun(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stFireSingleShotgun, stFireLoop);
}
BOOL CPlayerWeapons::CallFireDoubleShotgun(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stFireDoubleShotgun, stFireLoop);
}
BOOL CPlayerWeapons::CallFireTommyGun(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stFireTommyGun, stFireLoop);
}
BOOL CPlayerWeapons::CallFireRocketLauncher(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stFireRocketLauncher, stFireLoop);
}
BOOL CPlayerWeapons::CallFireGrenadeLauncher(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stFireGrenadeLauncher, stFireLoop);
}
BOOL CPlayerWeapons::CallFireLaser(const CEntityEvent &__eeInput) { return CallAndGoOn(__eeInput, stFireLaser, stFireLoop); }
BOOL CPlayerWeapons::CallFireSniper(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stFireSniper, stFireLoop);
}

BOOL CPlayerWeapons::EndRun(const CEntityEvent &__eeInput) {
  const FireRouteRow &fr = _afrFire[RowOf(m_iCurrentWeapon)];
  if (fr.fr_iHeldBodyAnim >= 0) {
    if (CPlayerAnimator *ppa = GetAnimator()) ppa->FireAnimationOff();
  }
  if (fr.fr_slAfterLoop != 0 && HasState(fr.fr_slAfterLoop)) Jump(fr.fr_slAfterLoop, TRUE, EVoid());
  else Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- reloading: only the colts reload

BOOL CPlayerWeapons::Reload(const CEntityEvent &__eeInput) {
  m_bReloadRequested = FALSE;
  if (m_iCurrentWeapon == WEAPON_COLT) Jump(stCallReloadColt, FALSE, EBegin());
  else if (m_iCurrentWeapon == WEAPON_DOUBLECOLT) Jump(stCallReloadDoubleColt, FALSE, EBegin());
  else Jump(stReloadDone, FALSE, EInternal());
  return TRUE;
}

BOOL CPlayerWeapons::CallReloadColt(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stReloadColt, stReloadDone);
}

BOOL CPlayerWeapons::CallReloadDoubleColt(const CEntityEvent &__eeInput) {
  return CallAndGoOn(__eeInput, stReloadDoubleColt, stReloadDone);
}

BOOL CPlayerWeapons::ReloadDone(const CEntityEvent &__eeInput) {
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- idle animations

BOOL CPlayerWeapons::BoringWeaponAnimation(const CEntityEvent &__eeInput) {
  const FLOAT fLength = PlayBoringAnimation();
  if (fLength > 0) {
    SetTimerAfter(fLength);
    Jump(stWaitBoringAnimation, FALSE, EBegin());
  } else {
    Jump(stBoringAnimationDone, FALSE, EInternal());
  }
  return TRUE;
}

BOOL CPlayerWeapons::WaitBoringAnimation(const CEntityEvent &__eeInput) {
  return WaitAndGoOn(__eeInput, stBoringAnimationDone);
}

// Idle plays the default animation again and takes up what is pending.
BOOL CPlayerWeapons::BoringAnimationDone(const CEntityEvent &__eeInput) {
  Return(EBegin());
  return TRUE;
}

// ---- stopped: a dead player's weapons, and weapons between two levels

BOOL CPlayerWeapons::Stopped(const CEntityEvent &__eeInput) {
  // A shot stretches the launcher's next rocket away; it is back while stopped.
  if (m_iCurrentWeapon == WEAPON_ROCKETLAUNCHER) {
    if (CAttachmentModelObject *pamo = m_moWeapon.GetAttachmentModel(2)) pamo->amo_moModelObject.StretchModel(FLOAT3D(1, 1, 1));
  }
  ResetWeaponMovingOffset();
  if (CPlayer *ppl = GetPlayer()) {
    for (CSoundObject *pso : {&ppl->m_soWeapon1, &ppl->m_soWeapon2, &ppl->m_soWeapon3, &ppl->m_soWeapon4}) pso->Stop();
  }
  PlayLightAnim(5, AOF_ONCE);
  SetTimerAt(-1.0);
  Jump(stWaitForStart, FALSE, EBegin());
  return TRUE;
}

// Everything else that comes meanwhile is dropped.
BOOL CPlayerWeapons::WaitForStart(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStart>() || __eeInput.ee_slEvent == EVENTCODE_EPostLevelChange) {
    Jump(stResumeAfterStop, FALSE, EInternal());
  }
  return TRUE;
}

BOOL CPlayerWeapons::ResumeAfterStop(const CEntityEvent &__eeInput) {
  Return(EBegin());
  return TRUE;
}
