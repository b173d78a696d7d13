#pragma once
// The player's body animator as the player drives it: started with EAnimatorInit, told of every change
// of the body's state and animated once per movement tick. The operations are virtual so that tests can
// record what the player asks of it; the animations themselves come with the player's view.
#include <Vorlund/Common/Global.h>

class VL_API EAnimatorInit : public TEntityEvent<EAnimatorInit, EVENTCODE(406, 0)> {
public:
  CEntityPointer penPlayer;
};

class VL_API CPlayerAnimator : public CRationalEntity {
  VL_ENTITY_CLASS(CPlayerAnimator, CRationalEntity, 406)
  CEntityPointer m_penPlayer;
  // When the player last moved or fired: ten seconds after it the weapons play an idle animation.
  FLOAT m_tmLastActivity;
  // The third-person muzzle flares: 2 asks to show one, 1 is idle (the weapons set them with theirs).
  INDEX m_iMainFlareState;
  INDEX m_iSecondFlareState;
  // While set, the animation operations do nothing; the player clears it at every placement.
  BOOL m_bAnimationOff;
  // The motions the first-person weapon follows: the soft eye height, the weapon's drop after a fall and
  // the walking bank, each with its value of the tick before.
  FLOAT m_fEyeOffset;
  FLOAT m_fWeaponDropPrev;
  FLOAT m_fWeaponDrop;
  FLOAT m_fWalkBobPrev;
  FLOAT m_fWalkBob;

  VL_MAIN();
  VL_WAIT_FOREVER(2);

  virtual void AnimatePlayer();
  virtual void Stand();
  virtual void Crouch();
  virtual void Rise();
  virtual void Fall();
  virtual void Swim();
  // Plays the body animation for the current weapon: none, weapons 1-3, weapons 7-10 and 14, the others.
  virtual void BodyAnimationTemplate(INDEX iNone, INDEX iColt, INDEX iShotgun, INDEX iMinigun, ULONG ulFlags);
  // Takes the weapon model off the body.
  virtual void RemoveWeapon();
  // A spawning player: the animator's state starts afresh (the entity's Initialize(event) stays as it is).
  using CEntity::Initialize;
  virtual void Initialize();
  // Puts the current weapon's models on the body.
  virtual void SetWeapon();
  // ---- the player's moving hooks: the last tick's values kept for interpolation, banking while
  // moving, the eye height smoothed after steps
  virtual void StoreLast();
  virtual void AnimateBanking();
  virtual void AnimateSoftEyes();
  // Puts the current weapon's model on the body again (after a change of the body's model).
  virtual void SyncWeapon();
  // ---- what the weapons ask of the body: putting the weapon away and drawing it, firing (play flag 2
  // holds the animation until FireAnimationOff)
  virtual void BodyPushAnimation();
  virtual void BodyPullAnimation();
  virtual void FireAnimation(INDEX iAnim, ULONG ulFlags);
  virtual void FireAnimationOff();
  // ---- the player's view placement, relative to the player: the view's bob, then the body and head
  // turned after the view
  virtual void ChangeView(CPlacement3D &plView);
  virtual void BodyAndHeadOrientation(const CPlacement3D &plView);
};

// Precaches the third-person models of the weapons whose bits are set (the weapons' own precache ends
// with it).
VL_API void PrecacheAnimatorWeapons(ULONG ulWeaponsMask);
