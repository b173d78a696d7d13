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
  // While set, the animation operations do nothing; the player clears it at every placement.
  BOOL m_bAnimationOff;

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
};
