// The procedures of the scripted actions that take time: each animates the player's model itself (the
// animator's own animating is off along the chain), waits, and returns to the chain. While they wait the
// player's per-tick steering moves it (AutoActions).
#include <Engine/Render/ForceFeedback.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Items/KeyItem.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/World/WorldSettingsController.h>

namespace {

using P = CPlayer;

constexpr ULONG LOOP = AOF_LOOPING;
constexpr ULONG LOOP_ON = AOF_LOOPING | AOF_NORESTART;
constexpr ULONG SMOOTH = AOF_SMOOTHCHANGE;

// Walking or running to a marker: running from half the forward speed on.
constexpr FLOAT fRunFrom = plr_fMaxForwardSpeed / 2;
// The step backward of a look around, units per second (positive z is backward).
constexpr FLOAT fStepBackSpeed = plr_fMaxForwardSpeed / 4 / 0.75f;
// Turning while appearing and rising in the beam, degrees per second; rising, units per second.
constexpr FLOAT fAppearTurn = 60.0f;
constexpr FLOAT fBeamRise = 20.0f;
// The item held a moment before and after it is used or picked.
constexpr TIME tmPullItem = 0.2f;
constexpr TIME tmShowItem = 2.0f;
constexpr FLOAT tmUseItem = 1.05f;
constexpr TIME tmPickItem = 1.2f;
// Just below 2.4 s in single precision, as the wait has always been.
constexpr FLOAT tmHoldPicked = 2.3999999f;
constexpr TIME tmAppearStep = 5.0f;
constexpr TIME tmBeam = 8.0f;
constexpr TIME tmLogoFiring = 2.5f;
constexpr TIME tmLogoReleased = 0.5f;
constexpr TIME tmLogoShaking = 5.0f;
constexpr TIME tmLogoEnding = 5.0f;
constexpr FLOAT fLogoViewHeading = 20.0f;

// The body's weapon-stowing animations by the weapon's group, and their follow-ups.
struct StoreRow {
  INDEX iNone, iPistol, iRifle, iHeavy;
};
constexpr StoreRow srStore{48, 40, 42, 44};
constexpr StoreRow srStored{48, 41, 43, 45};

CModelObject *Body(P &pl) {
  CAttachmentModelObject *pamo = pl.GetModelObject()->GetAttachmentModel(0);
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}
TIME LegsLength(P &pl) { return pl.GetModelObject()->GetCurrentAnimLength(); }
TIME BodyLength(P &pl) {
  CModelObject *pmo = Body(pl);
  return pmo != nullptr ? pmo->GetCurrentAnimLength() : 0;
}

// The legs go on smoothly from any animation but standing.
void StartRunning(P &pl) {
  const ULONG ulFlags = LOOP_ON | (pl.GetModelObject()->GetAnim() != PAL_STAND ? SMOOTH : 0);
  pl.StartModelAnim(pl.m_fAutoMoveSpeed > fRunFrom ? PAL_RUN : PAL_WALK, ulFlags);
}

// The key item's model shown in the player's hand; nothing for any other item.
void ShowKeyItem(P &pl, CEntity *penItem) {
  CKeyItem *pki = vl::OfClass<CKeyItem>(penItem);
  CPlayerAnimator *ppa = pl.GetPlayerAnimator();
  if (pki == nullptr || ppa == nullptr) return;
  CAttachmentModelObject *pamo = pki->GetModelObject()->GetAttachmentModel(0);
  ppa->SetItem(pamo != nullptr ? &pamo->amo_moModelObject : nullptr);
}

void Pass(P &pl, CEntity *penTo) {
  if (penTo == nullptr) return;
  EPass ePass;
  ePass.penOther = &pl;
  penTo->SendEvent(ePass);
}

void SendToWeapons(P &pl, const CEntityEvent &ee) {
  if (pl.m_penPlayerWeapons != nullptr) pl.m_penPlayerWeapons->SendEvent(ee);
}

void RemoveItem(P &pl) {
  if (CPlayerAnimator *ppa = pl.GetPlayerAnimator()) ppa->BodyRemoveItem();
}

// A scripted start or beam: placed on the marker, floating and turning on the spot.
void FloatOnMarker(P &pl, CPlayerActionMarker &pam) {
  pl.Teleport(pam.GetPlacement(), TRUE);
  pl.SetGravity(FALSE);
  pl.m_ulPlayerFlags |= PLF_AUTOMOVEMENTS;
  pl.SetDesiredRotation(ANGLE3D(fAppearTurn, 0, 0));
  pl.StartModelAnim(PAL_APPEAR, LOOP);
  pl.PlayBodyAnimation(PAB_APPEAR, LOOP);
}

// The shake of the logo sequence's last shot.
void ShakeScreen(P &pl) {
  CWorldSettingsController *pwsc = GetWSC(&pl);
  if (pwsc == nullptr) return;
  pwsc->m_tmShakeBegin = (FLOAT)_pTimer->CurrentTick();
  pwsc->m_vShakeCentre = pl.GetPlacement().pl_PositionVector;
  pwsc->m_fShakeRange = 250.0f;
  pwsc->m_fShakeDecay = 3.0f;
  pwsc->m_fShakeAmplitudeY = 0.0f;
  pwsc->m_fShakeAmplitudeB = 0.0f;
  pwsc->m_fShakeAmplitudeZ = 0.2f;
  pwsc->m_fShakeRateZ = 5.0f;
  pwsc->m_bShakeGrows = FALSE;
}

}  // namespace

// ---- "Run": to the marker, the steering running on after it returns
BOOL CPlayer::AutoGoToMarker(const CEntityEvent &__eeInput) {
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) {
    ppa->m_bFiringAnim = FALSE;
    ppa->BodyWalkAnimation();
  }
  StartRunning(*this);
  return vl::GoOn(*this, stRunToMarker);
}

BOOL CPlayer::RunToMarker(const CEntityEvent &__eeInput) {
  if (!FartherFromActionMarker(1.0f)) return vl::Done(*this);
  return vl::WaitFor(*this, CTimer::TickQuantum, stWaitRunningToMarker);
}

BOOL CPlayer::WaitRunningToMarker(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRunToMarker); }

// ---- "RunAndStop": the steering slows to the distance left; the player stops within two ticks of it
BOOL CPlayer::AutoGoToMarkerAndStop(const CEntityEvent &__eeInput) {
  StartRunning(*this);
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->BodyWalkAnimation();
  return vl::GoOn(*this, stRunToStop);
}

BOOL CPlayer::RunToStop(const CEntityEvent &__eeInput) {
  if (FartherFromActionMarker(m_fAutoMoveSpeed * CTimer::TickQuantum * 2)) {
    return vl::WaitFor(*this, CTimer::TickQuantum, stWaitRunningToStop);
  }
  m_fAutoMoveSpeed = 0;
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->BodyStillAnimation();
  StartModelAnim(PAL_STAND, LOOP_ON);
  ForceFullStop();
  return vl::Done(*this);
}

BOOL CPlayer::WaitRunningToStop(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRunToStop); }

// ---- "UseItem": the key shown, used on the door, put away
BOOL CPlayer::AutoUseItem(const CEntityEvent &__eeInput) {
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->BodyPullItemAnimation();
  return vl::WaitFor(*this, tmPullItem, stWaitPullingItem);
}

BOOL CPlayer::WaitPullingItem(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    if (CPlayerActionMarker *ppam = GetActionMarker()) ShowKeyItem(*this, ppam->m_penItem);
    return vl::WaitFor(*this, tmShowItem, stWaitShowingItem);
  });
}

// The marker's trigger goes off here, and again as the chain leaves the marker.
BOOL CPlayer::WaitShowingItem(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    RemoveItem(*this);
    if (CPlayerActionMarker *ppam = GetActionMarker()) {
      if (ppam->m_penTrigger != nullptr) SendToTarget(ppam->m_penTrigger, EET_TRIGGER, this);
      Pass(*this, ppam->m_penDoorController);
    }
    return vl::WaitFor(*this, tmUseItem, stWaitUsingItem);
  });
}

BOOL CPlayer::WaitUsingItem(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    RemoveItem(*this);
    return vl::Done(*this);
  });
}

// ---- "PickItem": the key item gives itself to the player
BOOL CPlayer::AutoPickItem(const CEntityEvent &__eeInput) {
  if (CPlayerAnimator *ppa = GetPlayerAnimator()) ppa->BodyPickItemAnimation();
  StartModelAnim(PAL_PICKITEM, AOF_ONCE);
  return vl::WaitFor(*this, tmPickItem, stWaitPickingItem);
}

BOOL CPlayer::WaitPickingItem(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    CPlayerActionMarker *ppam = GetActionMarker();
    FLOAT tmWait = tmHoldPicked;
    if (ppam != nullptr) {
      if (ppam->m_penTrigger != nullptr) SendToTarget(ppam->m_penTrigger, EET_TRIGGER, this);
      if (vl::OfClass<CKeyItem>(ppam->m_penItem) != nullptr) {
        ShowKeyItem(*this, ppam->m_penItem);
        Pass(*this, ppam->m_penItem);
      }
      tmWait += ppam->m_tmWait;
    }
    return vl::WaitFor(*this, tmWait, stWaitHoldingItem);
  });
}

BOOL CPlayer::WaitHoldingItem(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    RemoveItem(*this);
    return vl::Done(*this);
  });
}

// ---- "FallDown", and the fall into the abyss that no action calls
BOOL CPlayer::AutoFallDown(const CEntityEvent &__eeInput) {
  StartModelAnim(PAL_FALLDOWN, AOF_ONCE);
  PlayBodyAnimation(PAB_FALLDOWN, AOF_ONCE);
  CPlayerActionMarker *ppam = GetActionMarker();
  return vl::WaitFor(*this, ppam != nullptr ? ppam->m_tmWait : 0, stWaitFallenDown);
}

BOOL CPlayer::WaitFallenDown(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

BOOL CPlayer::AutoFallToAbys(const CEntityEvent &__eeInput) {
  StartModelAnim(PAL_FALLTOABYSS, LOOP);
  PlayBodyAnimation(PAB_FALLTOABYSS, LOOP);
  CPlayerActionMarker *ppam = GetActionMarker();
  return vl::WaitFor(*this, ppam != nullptr ? ppam->m_tmWait : 0, stWaitFallingToAbys);
}

BOOL CPlayer::WaitFallingToAbys(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

// ---- "LookAround": a step back, then a look about; after a "Run" the steering runs on instead
BOOL CPlayer::AutoLookAround(const CEntityEvent &__eeInput) {
  StartModelAnim(PAL_BACK, AOF_ONCE);
  m_vAutoMoveTranslation = FLOAT3D(0, 0, fStepBackSpeed);
  PlayBodyAnimation(PAB_STEPBACK, AOF_ONCE);
  return vl::WaitFor(*this, LegsLength(*this) / 2, stWaitSteppingBack);
}

BOOL CPlayer::WaitSteppingBack(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    m_vAutoMoveTranslation = FLOAT3D(0, 0, 0);
    StartModelAnim(PAL_STAND, AOF_ONCE);
    PlayBodyAnimation(PAB_LOOKAROUND, AOF_ONCE);
    return vl::WaitFor(*this, BodyLength(*this) + 0.1f, stWaitLookingAround);
  });
}

BOOL CPlayer::WaitLookingAround(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

// ---- "Teleport": this player, or in a cooperative game every player, to the marker
BOOL CPlayer::AutoTeleport(const CEntityEvent &__eeInput) {
  if (CPlayerActionMarker *ppam = GetActionMarker()) TeleportToAutoMarker(ppam);
  return vl::Done(*this);
}

// ---- "Appearing": unseen and turning in the shimmer, fading in, then standing up on the ground
BOOL CPlayer::AutoAppear(const CEntityEvent &__eeInput) {
  SwitchToEditorModel();
  if (CPlayerActionMarker *ppam = GetActionMarker()) FloatOnMarker(*this, *ppam);
  m_tmAppearStart = (FLOAT)_pTimer->CurrentTick();
  return vl::WaitFor(*this, tmAppearStep, stWaitAppearing);
}

BOOL CPlayer::WaitAppearing(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    SwitchToModel();
    m_tmAppearFadeStart = (FLOAT)_pTimer->CurrentTick();
    return vl::WaitFor(*this, tmAppearStep, stWaitFadingIn);
  });
}

BOOL CPlayer::WaitFadingIn(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    GetModelObject()->mo_colBlendColor |= 0xFF;
    SetGravity(TRUE);
    SetDesiredRotation(ANGLE3D(0, 0, 0));
    m_ulPlayerFlags &= ~PLF_AUTOMOVEMENTS;
    StartModelAnim(PAL_STANDUP, AOF_ONCE);
    PlayBodyAnimation(PAB_STANDUP, AOF_ONCE);
    return vl::WaitFor(*this, LegsLength(*this), stWaitStandingUp);
  });
}

BOOL CPlayer::WaitStandingUp(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    StartModelAnim(PAL_SETTLE, SMOOTH);
    PlayBodyAnimation(PAB_SETTLE, SMOOTH);
    return vl::WaitFor(*this, LegsLength(*this), stWaitSettling);
  });
}

// The shimmer goes on until "ReleasePlayer".
BOOL CPlayer::WaitSettling(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

// ---- "TravelingInBeam": rising and turning, then unseen; a later "Appearing" brings the player back
BOOL CPlayer::TravellingInBeam(const CEntityEvent &__eeInput) {
  if (CPlayerActionMarker *ppam = GetActionMarker()) FloatOnMarker(*this, *ppam);
  SetDesiredTranslation(FLOAT3D(0, fBeamRise, 0));
  return vl::WaitFor(*this, tmBeam, stWaitRisingInBeam);
}

BOOL CPlayer::WaitRisingInBeam(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    SwitchToEditorModel();
    return vl::Done(*this);
  });
}

// ---- "LogoFireMinigun" and "RK Logo Fire": firing on the marker, the view swaying (AutoActions)
BOOL CPlayer::LogoFireMinigun(const CEntityEvent &__eeInput) {
  if (CPlayerActionMarker *ppam = GetActionMarker()) {
    // A hair above the marker along its own up axis.
    CPlacement3D pl = ppam->GetPlacement();
    pl.pl_PositionVector += ppam->GetRotationMatrix() * FLOAT3D(0, 0.01f, 0);
    Teleport(pl, TRUE);
  }
  en_plViewpoint.pl_OrientationAngle = ANGLE3D(fLogoViewHeading, 0, 0);
  en_plLastViewpoint.pl_OrientationAngle = en_plViewpoint.pl_OrientationAngle;
  StartModelAnim(PAL_LOGOFIRE, LOOP);
  m_tmLogoFireStart = (FLOAT)_pTimer->CurrentTick();
  SendToWeapons(*this, EFireWeapon());
  return vl::WaitFor(*this, tmLogoFiring, stWaitLogoFiring);
}

BOOL CPlayer::WaitLogoFiring(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    SendToWeapons(*this, EReleaseWeapon());
    PlayBodyAnimation(PAB_LOGORELEASE, AOF_ONCE);
    return vl::WaitFor(*this, tmLogoReleased, stWaitLogoReleased);
  });
}

BOOL CPlayer::WaitLogoReleased(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    ShakeScreen(*this);
    m_tmLogoFireStart = -1;
    return vl::WaitFor(*this, tmLogoShaking, stWaitLogoShaking);
  });
}

BOOL CPlayer::WaitLogoShaking(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    IFeel_StopEffect(nullptr);
    return vl::WaitFor(*this, tmLogoEnding, stWaitLogoEnding);
  });
}

BOOL CPlayer::WaitLogoEnding(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

// ---- "StoreWeapon": the weapon put away by the body's animations of its group; it stays away
BOOL CPlayer::AutoStoreWeapon(const CEntityEvent &__eeInput) {
  CPlayerAnimator *ppa = GetPlayerAnimator();
  if (ppa == nullptr) return vl::Done(*this);
  ppa->BodyAnimationTemplate(srStore.iNone, srStore.iPistol, srStore.iRifle, srStore.iHeavy, AOF_ONCE);
  return vl::WaitFor(*this, ppa->m_fBodyAnimLength, stWaitStoringWeapon);
}

BOOL CPlayer::WaitStoringWeapon(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    CPlayerWeapons *ppw = GetPlayerWeapons();
    CPlayerAnimator *ppa = GetPlayerAnimator();
    if (ppw == nullptr || ppa == nullptr) return vl::Done(*this);
    m_iStoredWeapon = ppw->m_iCurrentWeapon;
    ppw->m_iCurrentWeapon = WEAPON_NONE;
    ppw->m_iWantedWeapon = WEAPON_NONE;
    m_soWeaponSwitch.Stop();
    ppa->SyncWeapon();
    ppa->m_iAttachedWeapon = m_iStoredWeapon;
    ppa->RemoveWeapon();
    ppa->SyncWeapon();
    // The follow-up is chosen by the weapon that was put away.
    ppw->m_iCurrentWeapon = (WeaponType)m_iStoredWeapon;
    ppa->BodyAnimationTemplate(srStored.iNone, srStored.iPistol, srStored.iRifle, srStored.iHeavy, SMOOTH);
    ppw->m_iCurrentWeapon = WEAPON_NONE;
    return vl::WaitFor(*this, ppa->m_fBodyAnimLength, stWaitWeaponStored);
  });
}

BOOL CPlayer::WaitWeaponStored(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}
