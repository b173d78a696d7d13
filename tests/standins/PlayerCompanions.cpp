// Recording stand-ins for the player's companions and for the entities its input creates: the weapons
// entity prints the requests it gets, the animator the body states it is told of, the bomb its owner.
#include <Vorlund/Items/ItemEvents.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Projectiles/ValkorBomb.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>

class VL_API CPlayerWeaponsStandin : public CPlayerWeapons {
  VL_ENTITY_CLASS(CPlayerWeaponsStandin, CPlayerWeapons, 9410)
  BOOL m_bAmmoFull;  // as weapons full of every ammunition: every offer of ammunition is refused
  void ClearWeapons() override { CPrintF("weapons: clear\n"); }
  void DropWeapon() override { CPrintF("weapons: drop\n"); }
  void InitializeWeapons(INDEX iGive, INDEX iTake, ULONG ulTakeAmmo, FLOAT fMaxAmmoRatio) override {
    CPrintF("weapons: InitializeWeapons %d %d %u %g\n", (int)iGive, (int)iTake, (unsigned)ulTakeAmmo,
            (double)fMaxAmmoRatio);
  }
  // Offers are answered by their count, so that a test picks either answer: a zero count is refused.
  BOOL ReceiveWeapon(const EWeaponItem &ee) override {
    CPrintF("weapons: ReceiveWeapon %d %d %d\n", (int)ee.iWeapon, (int)ee.iAmmo, (int)ee.bDropped);
    return ee.iAmmo != 0;
  }
  BOOL ReceiveAmmo(const EAmmoItem &ee) override {
    CPrintF("weapons: ReceiveAmmo %d %d\n", (int)ee.eAmmoType, (int)ee.iQuantity);
    return !m_bAmmoFull && ee.iQuantity != 0;
  }
  BOOL ReceivePackAmmo(const EAmmoPackItem &ee) override {
    CPrintF("weapons: ReceivePackAmmo %d %d %d %d %d %d %d %d\n", (int)ee.iShells, (int)ee.iBullets,
            (int)ee.iRockets, (int)ee.iGrenades, (int)ee.iNapalm, (int)ee.iElectricity, (int)ee.iIronBalls,
            (int)ee.iSniperBullets);
    return !m_bAmmoFull && ee.iShells != 0;
  }
  // With the one-shot cheats still pending, so that their order shows.
  void CheatGiveAll() override {
    CPrintF("weapons: CheatGiveAll, pending %d%d%d%d%d\n", (int)cht_bGiveAll, (int)cht_bKillAll, (int)cht_bOpen,
            (int)cht_bAllMessages, (int)cht_bRefresh);
  }
  void CheatOpen() override {
    CPrintF("weapons: CheatOpen, pending %d%d%d%d%d\n", (int)cht_bGiveAll, (int)cht_bKillAll, (int)cht_bOpen,
            (int)cht_bAllMessages, (int)cht_bRefresh);
  }
  // The aim is what the test sets.
  void UpdateTargetingInfo() override {}
  // Steps through the rifle's table so that the player sees changes and the end of the zoom.
  BOOL SniperZoomDiscrete(INDEX iDirection, BOOL &bZoomChanged) override {
    static const FLOAT afFOV[] = {90.0f, 53.1f, 28.0f, 14.2f};
    CPrintF("sniper: zoom %d\n", (int)iDirection);
    bZoomChanged = FALSE;
    if (iDirection > 0) {
      for (FLOAT fFOV : afFOV) {
        if (fFOV < m_fSniperFOV) {
          m_fSniperFOV = m_fSniperFOVLast = fFOV;
          bZoomChanged = TRUE;
          break;
        }
      }
    } else {
      for (INDEX i = 3; i >= 0; i--) {
        if (afFOV[i] > m_fSniperFOV) {
          m_fSniperFOV = m_fSniperFOVLast = afFOV[i];
          bZoomChanged = TRUE;
          break;
        }
      }
    }
    m_bSniperZoomed = m_fSniperFOV < 90.0f;
    return m_bSniperZoomed;
  }
  VL_MAIN();
  VL_STATE(PrintRequests, 1);
};
VL_PROPERTIES(CPlayerWeaponsStandin, VL_PROPERTY(BOOL, 1, m_bAmmoFull, "Ammo full", 0, FALSE))
VL_NO_COMPONENTS(CPlayerWeaponsStandin)
VL_STATES(CPlayerWeaponsStandin, VL_PROCEDURE(Main, 1), VL_STEP(PrintRequests, 0x24c20001))
VL_CLASS_RECORD(CPlayerWeaponsStandin, vl::names::PlayerWeapons, "")

BOOL CPlayerWeaponsStandin::Main(const CEntityEvent &__eeInput) {
  m_penPlayer = vl::InitEvent<EWeaponsInit>(__eeInput).penOwner;
  InitAsVoid();
  SetFlags(GetFlags() | ENF_NOTIFYLEVELCHANGE | ENF_CROSSESLEVELS);
  SetTimerAt(-1.0);
  Jump(stPrintRequests, FALSE, EBegin());
  return TRUE;
}
BOOL CPlayerWeaponsStandin::PrintRequests(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESelectWeapon>()) CPrintF("weapons: select %d\n", (int)__eeInput.As<ESelectWeapon>().iSelector);
  else if (__eeInput.Is<EFireWeapon>()) CPrintF("weapons: fire\n");
  else if (__eeInput.Is<EReleaseWeapon>()) CPrintF("weapons: release\n");
  else if (__eeInput.Is<EReloadWeapon>()) CPrintF("weapons: reload\n");
  else if (__eeInput.Is<EStop>()) CPrintF("weapons: stop\n");
  return TRUE;
}

class VL_API CPlayerAnimatorStandin : public CPlayerAnimator {
  VL_ENTITY_CLASS(CPlayerAnimatorStandin, CPlayerAnimator, 9411)
  void AnimatePlayer() override { CPrintF("animator: AnimatePlayer\n"); }
  void Stand() override { CPrintF("animator: Stand\n"); }
  void Crouch() override { CPrintF("animator: Crouch\n"); }
  void Rise() override { CPrintF("animator: Rise\n"); }
  void Fall() override { CPrintF("animator: Fall\n"); }
  void Swim() override { CPrintF("animator: Swim\n"); }
  void RemoveWeapon() override { CPrintF("animator: RemoveWeapon\n"); }
  void Initialize() override { CPrintF("animator: Initialize\n"); }
  void SetWeapon() override { CPrintF("animator: SetWeapon\n"); }
  void SyncWeapon() override { CPrintF("animator: SyncWeapon\n"); }
  void BodyPushAnimation() override { CPrintF("animator: BodyPushAnimation\n"); }
  void BodyPullAnimation() override { CPrintF("animator: BodyPullAnimation\n"); }
  void FireAnimation(INDEX iAnim, ULONG ulFlags) override {
    CPrintF("animator: FireAnimation %d %u\n", (int)iAnim, (unsigned)ulFlags);
  }
  void FireAnimationOff() override { CPrintF("animator: FireAnimationOff\n"); }
  void BodyAnimationTemplate(INDEX iNone, INDEX iColt, INDEX iShotgun, INDEX iMinigun, ULONG ulFlags) override {
    CPrintF("animator: BodyAnimationTemplate %d %d %d %d %u\n", (int)iNone, (int)iColt, (int)iShotgun, (int)iMinigun,
            (unsigned)ulFlags);
  }
  // The motions the view and the first-person weapon follow stay at rest, so that what the tests place
  // is where the tables put it.
  void StoreLast() override {}
  void AnimateBanking() override {}
  void AnimateSoftEyes() override {}
  void ChangeView(CPlacement3D &plView) override {}
  void BodyAndHeadOrientation(const CPlacement3D &plView) override {}
};
VL_NO_PROPERTIES(CPlayerAnimatorStandin)
VL_NO_COMPONENTS(CPlayerAnimatorStandin)
VL_NO_STATES(CPlayerAnimatorStandin)
VL_CLASS_RECORD(CPlayerAnimatorStandin, vl::names::PlayerAnimator, "")

class VL_API CValkorBombStandin : public CValkorBomb {
  VL_ENTITY_CLASS(CValkorBombStandin, CValkorBomb, 9412)
  VL_MAIN();
};
VL_NO_PROPERTIES(CValkorBombStandin)
VL_NO_COMPONENTS(CValkorBombStandin)
VL_STATES(CValkorBombStandin, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CValkorBombStandin, vl::names::ValkorBomb, "")

BOOL CValkorBombStandin::Main(const CEntityEvent &__eeInput) {
  const CEntityPointer &penOwner = vl::InitEvent<EValkorBomb>(__eeInput).penOwner;
  CPrintF("bomb: owner %d\n", penOwner != nullptr ? (int)penOwner->en_ulID : -1);
  InitAsVoid();
  Return(EVoid());
  return TRUE;
}
