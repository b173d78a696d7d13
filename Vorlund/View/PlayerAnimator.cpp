#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeaponsEffects.h>

VL_PROPERTIES(CPlayerAnimator,
  VL_PROPERTY(ENTITYPTR, 0x01, m_penPlayer, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 6, m_tmLastActivity, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 14, m_iMainFlareState, "", 0, 1),
  VL_PROPERTY(INDEX, 15, m_iSecondFlareState, "", 0, 1),
  VL_PROPERTY(BOOL, 18, m_bAnimationOff, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 22, m_fEyeOffset, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 27, m_fWeaponDropPrev, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 28, m_fWeaponDrop, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 31, m_fWalkBobPrev, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 32, m_fWalkBob, "", 0, 0.0f))
VL_NO_COMPONENTS(CPlayerAnimator)
VL_STATES(CPlayerAnimator, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x01960002))
VL_CLASS_RECORD(CPlayerAnimator, vl::names::PlayerAnimator, "")

template VL_API void ClearToDefault<EAnimatorInit>(EAnimatorInit &);

void CPlayerAnimator::AnimatePlayer() {}
void CPlayerAnimator::Stand() {}
void CPlayerAnimator::Crouch() {}
void CPlayerAnimator::Rise() {}
void CPlayerAnimator::Fall() {}
void CPlayerAnimator::Swim() {}
void CPlayerAnimator::BodyAnimationTemplate(INDEX iNone, INDEX iColt, INDEX iShotgun, INDEX iMinigun, ULONG ulFlags) {}
void CPlayerAnimator::RemoveWeapon() {}
void CPlayerAnimator::Initialize() {}
void CPlayerAnimator::SetWeapon() {}
void CPlayerAnimator::StoreLast() {}
void CPlayerAnimator::AnimateBanking() {}
void CPlayerAnimator::AnimateSoftEyes() {}
void CPlayerAnimator::SyncWeapon() {}
void CPlayerAnimator::BodyPushAnimation() {}
void CPlayerAnimator::BodyPullAnimation() {}
void CPlayerAnimator::FireAnimation(INDEX iAnim, ULONG ulFlags) {}
void CPlayerAnimator::FireAnimationOff() {}
void CPlayerAnimator::ChangeView(CPlacement3D &plView) {}
void CPlayerAnimator::BodyAndHeadOrientation(const CPlacement3D &plView) {}

// The third-person weapon models come with the player's view; the shells the weapons throw are loaded
// whatever the mask.
void PrecacheAnimatorWeapons(ULONG ulWeaponsMask) { PrecacheWeaponEffects(); }

// Keeps its player and waits; the animations themselves come with the player's view.
BOOL CPlayerAnimator::Main(const CEntityEvent &__eeInput) {
  m_penPlayer = vl::InitEvent<EAnimatorInit>(__eeInput).penPlayer;
  m_tmLastActivity = (FLOAT)_pTimer->CurrentTick();
  InitAsVoid();
  // Carried into the next level with the player.
  SetFlags(GetFlags() | ENF_CROSSESLEVELS);
  return vl::WaitForever(*this);
}
