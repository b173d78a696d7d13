// The weapons' state machine: the event loop, Idle and the pending work it takes up (a change first, then
// fire, then reload), the change with its put-down and bring-up, the firing run and its loop over the
// weapons' shots, reloading, idle animations and the stop around deaths and level changes.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>

namespace {

using W = CPlayerWeapons;

// How one weapon comes and goes: the model animations of its put-down and bring-up (-1: none) and the
// flares that bring-up hides.
struct WeaponChangeRow {
  INDEX wc_iPutDownAnim = -1;
  INDEX wc_iBringUpAnim = -1;
  BOOL wc_bHidesFlare = FALSE;
  BOOL wc_bHidesSecondFlare = FALSE;
};
constexpr WeaponChangeRow _awcChanges[] = {
  {},                                                                                         // none
  {.wc_iPutDownAnim = 2, .wc_iBringUpAnim = 1},                                               // knife
  {.wc_iPutDownAnim = 6, .wc_iBringUpAnim = 5, .wc_bHidesFlare = TRUE, .wc_bHidesSecondFlare = TRUE},  // colt
  {.wc_iPutDownAnim = 6, .wc_iBringUpAnim = 5, .wc_bHidesFlare = TRUE, .wc_bHidesSecondFlare = TRUE},  // double colt
  {.wc_iPutDownAnim = 5, .wc_iBringUpAnim = 4, .wc_bHidesFlare = TRUE},                       // single shotgun
  {.wc_iPutDownAnim = 8, .wc_iBringUpAnim = 7, .wc_bHidesFlare = TRUE},                       // double shotgun
  {.wc_iPutDownAnim = 6, .wc_iBringUpAnim = 5, .wc_bHidesFlare = TRUE},                       // tommygun
  {.wc_iPutDownAnim = 6, .wc_iBringUpAnim = 5, .wc_bHidesFlare = TRUE},                       // minigun
  {.wc_iPutDownAnim = 7, .wc_iBringUpAnim = 6},                                               // rocket launcher
  {.wc_iPutDownAnim = 5, .wc_iBringUpAnim = 4},                                               // grenade launcher
  {.wc_iPutDownAnim = 9, .wc_iBringUpAnim = 10},                                              // chainsaw
  {.wc_iPutDownAnim = 4, .wc_iBringUpAnim = 3},                                               // flamer
  {.wc_iPutDownAnim = 3, .wc_iBringUpAnim = 2},                                               // laser
  {.wc_iPutDownAnim = 2, .wc_iBringUpAnim = 1, .wc_bHidesFlare = TRUE},                       // sniper
  {.wc_iPutDownAnim = 3, .wc_iBringUpAnim = 2},                                               // iron cannon
};
static_assert(sizeof(_awcChanges) / sizeof(_awcChanges[0]) == WEAPON_IRONCANNON + 1);

// How one weapon fires: the procedure a whole run is handed to, the call made before the loop, the loop's
// step that calls one shot, where the run goes after the loop (0 where the weapon has none of these), and
// the body animation held while the loop runs (-1: none).
struct FireRouteRow {
  SLONG fr_slRun = 0;
  SLONG fr_slCallFirst = 0;
  SLONG fr_slCallShot = 0;
  SLONG fr_slAfterLoop = 0;
  INDEX fr_iHeldBodyAnim = -1;
};
constexpr FireRouteRow _afrFire[] = {
  {},                                                                                 // none
  {.fr_slCallShot = W::stCallSwingKnife},                                             // knife
  {.fr_slCallShot = W::stCallFireColt},                                               // colt
  {.fr_slCallShot = W::stCallFireDoubleColt},                                         // double colt
  {.fr_slCallShot = W::stCallFireSingleShotgun},                                      // single shotgun
  {.fr_slCallShot = W::stCallFireDoubleShotgun},                                      // double shotgun
  {.fr_slCallFirst = W::stCallTommyGunStart, .fr_slCallShot = W::stCallFireTommyGun,
   .fr_slAfterLoop = W::stTommyGunStop},                                              // tommygun
  {.fr_slRun = W::stMiniGunSpinUp, .fr_slAfterLoop = W::stMiniGunSpinDown},           // minigun
  {.fr_slCallShot = W::stCallFireRocketLauncher},                                     // rocket launcher
  {.fr_slCallShot = W::stCallFireGrenadeLauncher},                                    // grenade launcher
  {.fr_slRun = W::stChainsawFire},                                                    // chainsaw
  {.fr_slRun = W::stFlamerStart, .fr_slAfterLoop = W::stFlamerStop},                  // flamer
  {.fr_slCallShot = W::stCallFireLaser, .fr_iHeldBodyAnim = 17},                      // laser
  {.fr_slCallShot = W::stCallFireSniper},                                             // sniper
  {.fr_slRun = W::stCannonFireStart},                                                 // iron cannon
};
static_assert(sizeof(_afrFire) / sizeof(_afrFire[0]) == WEAPON_IRONCANNON + 1);

INDEX RowOf(INDEX iWeapon) { return IsWeaponNumber(iWeapon) ? iWeapon : WEAPON_NONE; }

BOOL IsColt(INDEX iWeapon) { return iWeapon == WEAPON_COLT || iWeapon == WEAPON_DOUBLECOLT; }

BOOL IsLocal(CPlayer *ppl) { return ppl != nullptr && _pNetwork->IsPlayerLocal(ppl); }

// How long the change's animation lasts: the main model's decides for the second colt's too, as both colts
// animate alike.
TIME ChangeAnimLength(const W &pw) { return pw.m_moWeapon.GetAnimLength(pw.m_iAnimationIndex); }

}  // namespace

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
  return vl::WaitForEvents(*this, stEventLoop);
}

// What the running procedures leave to it: requests are recorded here for them to take up. Its start, and
// the return from Stopped, call Idle.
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
      return vl::GoOn(*this, stEndOfWeapons);
    default: return FALSE;
  }
}

BOOL CPlayerWeapons::EndOfWeapons(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}

// ---- Idle

BOOL CPlayerWeapons::Idle(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitForRequests); }

// Its start takes up what is pending; going on back into it only waits.
BOOL CPlayerWeapons::WaitForRequests(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    // Also what an idle animation returns with.
    case EVENTCODE_EBegin: return vl::GoOn(*this, stTakeUpPendingWork);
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
  else return vl::GoOn(*this, stWaitForRequests);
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
  return vl::GoOn(*this, m_iCurrentWeapon == m_iWantedWeapon ? stKeepWeapon : stPutAwayOldWeapon);
}

// Choosing the knife again only clears the HUD's weapon list.
BOOL CPlayerWeapons::KeepWeapon(const CEntityEvent &__eeInput) {
  if (m_iCurrentWeapon != WEAPON_KNIFE) {
    Jump(stIdle, TRUE, EVoid());
    return TRUE;
  }
  m_tmWeaponChangeTime = 0;
  return vl::GoOn(*this, stCallChangeKnifeStand);
}

BOOL CPlayerWeapons::CallChangeKnifeStand(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stChangeKnifeStand, stKnifeStandChanged);
}

BOOL CPlayerWeapons::KnifeStandChanged(const CEntityEvent &__eeInput) {
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::PutAwayOldWeapon(const CEntityEvent &__eeInput) {
  m_iPreviousWeapon = m_iCurrentWeapon;
  return vl::GoOn(*this, stCallPutDown);
}

BOOL CPlayerWeapons::CallPutDown(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stPutDown, stTakeWantedWeapon);
}

// Read after the put-down, so that a selection made while the old weapon went is the one that comes.
BOOL CPlayerWeapons::TakeWantedWeapon(const CEntityEvent &__eeInput) {
  m_iCurrentWeapon = m_iWantedWeapon;
  Variant().wv_pwm->wpn_iCurrent = m_iCurrentWeapon;
  return vl::GoOn(*this, stCallBringUp);
}

BOOL CPlayerWeapons::CallBringUp(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stBringUp, stStartChainsawIdle);
}

// The chainsaw's engine idles once it is up.
BOOL CPlayerWeapons::StartChainsawIdle(const CEntityEvent &__eeInput) {
  CPlayer *ppl = GetPlayer();
  if (m_iCurrentWeapon == WEAPON_CHAINSAW && ppl != nullptr) {
    ppl->m_soWeaponSwitch.Set3DParameters(30.0f, 3.0f, 1.0f, 1.0f);
    PlayWeaponSound(ppl->m_soWeaponSwitch, SOUND_CS_IDLE, SOUND_LOOP_FOLLOWS);
    if (IsLocal(ppl)) IFeel_PlayEffect("ChainsawIdle");
  }
  return vl::GoOn(*this, stChangeDone);
}

BOOL CPlayerWeapons::ChangeDone(const CEntityEvent &__eeInput) {
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

BOOL CPlayerWeapons::ChangeKnifeStand(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

BOOL CPlayerWeapons::PutDown(const CEntityEvent &__eeInput) {
  const INDEX iAnim = _awcChanges[RowOf(m_iCurrentWeapon)].wc_iPutDownAnim;
  if (iAnim >= 0) m_iAnimationIndex = iAnim;
  CPlayer *ppl = GetPlayer();
  if (m_iCurrentWeapon == WEAPON_CHAINSAW && ppl != nullptr) {
    PlayWeaponSound(ppl->m_soWeaponSwitch, SOUND_CS_BRINGDOWN, SOUND_FOLLOWS);
    if (IsLocal(ppl)) IFeel_StopEffect("ChainsawIdle");
  }
  if (CPlayerAnimator *ppa = GetAnimator()) ppa->BodyPushAnimation();
  // Nothing in hand goes down; for the pair the colt stays in hand and only the second one comes.
  if (m_iCurrentWeapon == WEAPON_NONE || (m_iCurrentWeapon == WEAPON_COLT && m_iWantedWeapon == WEAPON_DOUBLECOLT)) {
    return vl::Done(*this, EEnd());
  }
  return vl::GoOn(*this, m_iCurrentWeapon == WEAPON_DOUBLECOLT ? stPutDownSecondColt : stPutDownWeapon);
}

BOOL CPlayerWeapons::PutDownSecondColt(const CEntityEvent &__eeInput) {
  m_moWeaponSecond.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  // Back to one colt: only the second one goes down.
  if (m_iWantedWeapon == WEAPON_COLT) return vl::WaitFor(*this, ChangeAnimLength(*this), stWaitSecondColtDown);
  return vl::GoOn(*this, stPutDownWeapon);
}

BOOL CPlayerWeapons::WaitSecondColtDown(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stWeaponIsDown);
}

BOOL CPlayerWeapons::PutDownWeapon(const CEntityEvent &__eeInput) {
  // A colt put away for another kind of weapon comes back loaded.
  if (IsColt(m_iCurrentWeapon) && !IsColt(m_iWantedWeapon)) m_iColtRounds = COLT_MAGAZINE;
  m_moWeapon.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  return vl::WaitFor(*this, ChangeAnimLength(*this), stWaitWeaponDown);
}

BOOL CPlayerWeapons::WaitWeaponDown(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stWeaponIsDown); }

BOOL CPlayerWeapons::WeaponIsDown(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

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
  if (wc.wc_bHidesFlare) SetFlare(WFL_MAIN, FLS_HIDDEN);
  if (wc.wc_bHidesSecondFlare) SetFlare(WFL_SECOND, FLS_HIDDEN);
  CPlayer *ppl = GetPlayer();
  if (m_iCurrentWeapon == WEAPON_CHAINSAW && ppl != nullptr) {
    ppl->m_soWeaponSwitch.Set3DParameters(30.0f, 3.0f, 1.0f, 1.0f);
    PlayWeaponSound(ppl->m_soWeaponSwitch, SOUND_CS_BRINGUP, SOUND_WEAPON_LOOP);
  }
  if (CPlayerAnimator *ppa = GetAnimator()) ppa->BodyPullAnimation();
  // Back to one colt: it is in hand already.
  if (m_iPreviousWeapon == WEAPON_DOUBLECOLT && m_iCurrentWeapon == WEAPON_COLT) return vl::GoOn(*this, stWeaponIsUp);
  return vl::GoOn(*this, m_iCurrentWeapon == WEAPON_DOUBLECOLT ? stBringUpSecondColt : stBringUpWeapon);
}

BOOL CPlayerWeapons::BringUpSecondColt(const CEntityEvent &__eeInput) {
  m_moWeaponSecond.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  // From one colt: only the second one comes up.
  if (m_iPreviousWeapon == WEAPON_COLT) return vl::WaitFor(*this, ChangeAnimLength(*this), stWaitSecondColtUp);
  return vl::GoOn(*this, stBringUpWeapon);
}

BOOL CPlayerWeapons::WaitSecondColtUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stWeaponIsUp); }

BOOL CPlayerWeapons::BringUpWeapon(const CEntityEvent &__eeInput) {
  m_moWeapon.PlayAnim(m_iAnimationIndex, AOF_ONCE);
  return vl::WaitFor(*this, ChangeAnimLength(*this), stWaitWeaponUp);
}

BOOL CPlayerWeapons::WaitWeaponUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stWeaponIsUp); }

// The HUD's weapon list goes away sooner once the weapon is up.
BOOL CPlayerWeapons::WeaponIsUp(const CEntityEvent &__eeInput) {
  m_tmWeaponChangeTime -= hud_tmWeaponsOnScreen / 2.0f;
  return vl::Done(*this, EEnd());
}

// ---- the firing run

BOOL CPlayerWeapons::Fire(const CEntityEvent &__eeInput) {
  if (CPlayer *ppl = GetPlayer()) PlayWeaponSound(ppl->m_soWeapon1, SOUND_SILENCE, SOUND_WEAPON);
  m_tmWeaponChangeTime = 0;
  m_bFireHeld = TRUE;
  m_bFireHasAmmo = HasAmmo(m_iCurrentWeapon);
  return vl::GoOn(*this, m_bFireHasAmmo ? stStartRun : stReplaceEmptyWeapon);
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
  if (fr.fr_slRun != 0) {
    Jump(fr.fr_slRun, TRUE, EVoid());
    return TRUE;
  }
  if (fr.fr_iHeldBodyAnim >= 0) {
    // Held until the loop ends.
    if (CPlayerAnimator *ppa = GetAnimator()) ppa->FireAnimation(fr.fr_iHeldBodyAnim, AOF_LOOPING);
  }
  return vl::GoOn(*this, fr.fr_slCallFirst != 0 ? fr.fr_slCallFirst : stPrepareLoop);
}

BOOL CPlayerWeapons::CallTommyGunStart(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stTommyGunStart, stPrepareLoop);
}

BOOL CPlayerWeapons::PrepareLoop(const CEntityEvent &__eeInput) {
  m_iLaserBarrel = 0;
  return vl::GoOn(*this, stFireLoop);
}

BOOL CPlayerWeapons::FireLoop(const CEntityEvent &__eeInput) {
  if (!HoldingFire() || !m_bFireHasAmmo) return vl::GoOn(*this, stEndRun);
  CPlayerAnimator *ppa = GetAnimator();
  const FireRouteRow &fr = _afrFire[RowOf(m_iCurrentWeapon)];
  if (fr.fr_slCallShot == 0) {
    // Nothing fires the weapon in hand: one that makes whole runs was put in hand under the loop. The run
    // ends and fire is let go, so that Idle does not start it again and no event is waited for.
    m_bFireHeld = FALSE;
    if (ppa != nullptr) ppa->FireAnimationOff();
    Jump(stIdle, TRUE, EVoid());
    return TRUE;
  }
  // Firing keeps the idle animations away.
  if (ppa != nullptr) ppa->m_tmLastActivity = (FLOAT)_pTimer->CurrentTick();
  return vl::GoOn(*this, fr.fr_slCallShot);
}

BOOL CPlayerWeapons::CallSwingKnife(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stSwingKnife, stFireLoop);
}
BOOL CPlayerWeapons::CallFireColt(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireColt, stFireLoop);
}
BOOL CPlayerWeapons::CallFireDoubleColt(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireDoubleColt, stFireLoop);
}
BOOL CPlayerWeapons::CallFireSingleShotgun(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireSingleShotgun, stFireLoop);
}
BOOL CPlayerWeapons::CallFireDoubleShotgun(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireDoubleShotgun, stFireLoop);
}
BOOL CPlayerWeapons::CallFireTommyGun(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireTommyGun, stFireLoop);
}
BOOL CPlayerWeapons::CallFireRocketLauncher(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireRocketLauncher, stFireLoop);
}
BOOL CPlayerWeapons::CallFireGrenadeLauncher(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireGrenadeLauncher, stFireLoop);
}
BOOL CPlayerWeapons::CallFireLaser(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireLaser, stFireLoop);
}
BOOL CPlayerWeapons::CallFireSniper(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stFireSniper, stFireLoop);
}

BOOL CPlayerWeapons::EndRun(const CEntityEvent &__eeInput) {
  const FireRouteRow &fr = _afrFire[RowOf(m_iCurrentWeapon)];
  if (fr.fr_iHeldBodyAnim >= 0) {
    if (CPlayerAnimator *ppa = GetAnimator()) ppa->FireAnimationOff();
  }
  Jump(fr.fr_slAfterLoop != 0 ? fr.fr_slAfterLoop : stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- reloading: only the colts reload

BOOL CPlayerWeapons::Reload(const CEntityEvent &__eeInput) {
  m_bReloadRequested = FALSE;
  if (m_iCurrentWeapon == WEAPON_COLT) return vl::GoOn(*this, stCallReloadColt);
  if (m_iCurrentWeapon == WEAPON_DOUBLECOLT) return vl::GoOn(*this, stCallReloadDoubleColt);
  return vl::GoOn(*this, stReloadDone);
}

BOOL CPlayerWeapons::CallReloadColt(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stReloadColt, stReloadDone);
}

BOOL CPlayerWeapons::CallReloadDoubleColt(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stReloadDoubleColt, stReloadDone);
}

BOOL CPlayerWeapons::ReloadDone(const CEntityEvent &__eeInput) {
  Jump(stIdle, TRUE, EVoid());
  return TRUE;
}

// ---- idle animations

BOOL CPlayerWeapons::BoringWeaponAnimation(const CEntityEvent &__eeInput) {
  const FLOAT fLength = PlayBoringAnimation();
  if (fLength > 0) return vl::WaitFor(*this, fLength, stWaitBoringAnimation);
  return vl::GoOn(*this, stBoringAnimationDone);
}

BOOL CPlayerWeapons::WaitBoringAnimation(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stBoringAnimationDone);
}

// Idle plays the default animation again and takes up what is pending.
BOOL CPlayerWeapons::BoringAnimationDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EBegin()); }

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
  PlayLightAnim(PLA_LIGHTOFF, AOF_ONCE);
  return vl::WaitForEvents(*this, stWaitForStart);
}

// Everything else that comes meanwhile is dropped.
BOOL CPlayerWeapons::WaitForStart(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStart>() || __eeInput.ee_slEvent == EVENTCODE_EPostLevelChange) {
    return vl::GoOn(*this, stResumeAfterStop);
  }
  return TRUE;
}

BOOL CPlayerWeapons::ResumeAfterStop(const CEntityEvent &__eeInput) { return vl::Done(*this, EBegin()); }
