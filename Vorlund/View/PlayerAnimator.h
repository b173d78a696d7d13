#pragma once
// The player's body as others see it: every player owns one animator, started with EAnimatorInit and
// called by the player and its weapons. It hangs the held weapon's or item's models on the body, mirrors
// them to the player's render model, flashes their muzzle flares and turns the minigun's barrels
// (PlayerAnimator.cpp); it plays the legs' and the body's animations and adds the banking, soft eye
// height and breathing to the view (PlayerAnimatorBody.cpp). The operations the player and the weapons
// call are virtual so that tests can record what they ask of it.
#include <Vorlund/Common/Global.h>

class CPlayer;

class VL_API EAnimatorInit : public TEntityEvent<EAnimatorInit, EVENTCODE(406, 0)> {
public:
  CEntityPointer penPlayer;
};

class VL_API CPlayerAnimator : public CRationalEntity {
  VL_ENTITY_CLASS(CPlayerAnimator, CRationalEntity, 406)

  // Components by weapon, then what every weapon shares: reflection and specular maps, the flare, the
  // placeholder of a held item.
  enum : SLONG {
    CLASS_REMINDER = (ClassID << 8) + 1,
    MODEL_KNIFE = (ClassID << 8) + 20,
    TEXTURE_KNIFE = (ClassID << 8) + 22,
    MODEL_COLT = (ClassID << 8) + 30,
    MODEL_COLT_COCK = (ClassID << 8) + 31,
    MODEL_COLT_MAIN = (ClassID << 8) + 32,
    MODEL_COLT_BULLETS = (ClassID << 8) + 33,
    TEXTURE_COLT_BULLETS = (ClassID << 8) + 34,
    TEXTURE_COLT_MAIN = (ClassID << 8) + 35,
    TEXTURE_COLT_COCK = (ClassID << 8) + 36,
    MODEL_SINGLESHOTGUN = (ClassID << 8) + 40,
    MODEL_SS_SLIDER = (ClassID << 8) + 41,
    MODEL_SS_HANDLE = (ClassID << 8) + 42,
    MODEL_SS_BARRELS = (ClassID << 8) + 43,
    TEXTURE_SS_HANDLE = (ClassID << 8) + 44,
    TEXTURE_SS_BARRELS = (ClassID << 8) + 45,
    MODEL_DOUBLESHOTGUN = (ClassID << 8) + 50,
    MODEL_DS_HANDLE = (ClassID << 8) + 51,
    MODEL_DS_BARRELS = (ClassID << 8) + 52,
    MODEL_DS_SWITCH = (ClassID << 8) + 54,
    TEXTURE_DS_HANDLE = (ClassID << 8) + 56,
    TEXTURE_DS_BARRELS = (ClassID << 8) + 57,
    TEXTURE_DS_SWITCH = (ClassID << 8) + 58,
    MODEL_TOMMYGUN = (ClassID << 8) + 70,
    MODEL_TG_BODY = (ClassID << 8) + 71,
    MODEL_TG_SLIDER = (ClassID << 8) + 72,
    TEXTURE_TG_BODY = (ClassID << 8) + 73,
    MODEL_MINIGUN = (ClassID << 8) + 80,
    MODEL_MG_BARRELS = (ClassID << 8) + 81,
    MODEL_MG_BODY = (ClassID << 8) + 82,
    MODEL_MG_ENGINE = (ClassID << 8) + 83,
    TEXTURE_MG_BODY = (ClassID << 8) + 84,
    TEXTURE_MG_BARRELS = (ClassID << 8) + 99,
    MODEL_ROCKETLAUNCHER = (ClassID << 8) + 90,
    MODEL_RL_BODY = (ClassID << 8) + 91,
    TEXTURE_RL_BODY = (ClassID << 8) + 92,
    MODEL_RL_ROTATINGPART = (ClassID << 8) + 93,
    TEXTURE_RL_ROTATINGPART = (ClassID << 8) + 94,
    MODEL_RL_ROCKET = (ClassID << 8) + 95,
    TEXTURE_RL_ROCKET = (ClassID << 8) + 96,
    MODEL_GRENADELAUNCHER = (ClassID << 8) + 100,
    MODEL_GL_BODY = (ClassID << 8) + 101,
    MODEL_GL_MOVINGPART = (ClassID << 8) + 102,
    MODEL_GL_BACK = (ClassID << 8) + 103,
    TEXTURE_GL_BODY = (ClassID << 8) + 104,
    TEXTURE_GL_MOVINGPART = (ClassID << 8) + 105,
    MODEL_SNIPER = (ClassID << 8) + 110,
    MODEL_SNIPER_BODY = (ClassID << 8) + 111,
    TEXTURE_SNIPER_BODY = (ClassID << 8) + 112,
    MODEL_FLAMER = (ClassID << 8) + 130,
    MODEL_FL_BODY = (ClassID << 8) + 131,
    MODEL_FL_RESERVOIR = (ClassID << 8) + 132,
    MODEL_FL_FLAME = (ClassID << 8) + 133,
    TEXTURE_FL_BODY = (ClassID << 8) + 134,
    TEXTURE_FL_FLAME = (ClassID << 8) + 135,
    TEXTURE_FL_RESERVOIR = (ClassID << 8) + 136,
    MODEL_LASER = (ClassID << 8) + 140,
    MODEL_LS_BODY = (ClassID << 8) + 141,
    MODEL_LS_BARREL = (ClassID << 8) + 142,
    TEXTURE_LS_BODY = (ClassID << 8) + 143,
    TEXTURE_LS_BARREL = (ClassID << 8) + 144,
    MODEL_CHAINSAW = (ClassID << 8) + 150,
    MODEL_CS_BODY = (ClassID << 8) + 151,
    MODEL_CS_BLADE = (ClassID << 8) + 152,
    MODEL_CS_TEETH = (ClassID << 8) + 153,
    TEXTURE_CS_BODY = (ClassID << 8) + 154,
    TEXTURE_CS_BLADE = (ClassID << 8) + 155,
    TEXTURE_CS_TEETH = (ClassID << 8) + 156,
    MODEL_CANNON = (ClassID << 8) + 170,
    MODEL_CN_BODY = (ClassID << 8) + 171,
    TEXTURE_CN_BODY = (ClassID << 8) + 173,
    MODEL_AMONSTATUE = (ClassID << 8) + 180,
    TEXTURE_AMONSTATUE = (ClassID << 8) + 181,
    TEX_REFL_BWRIPLES01 = (ClassID << 8) + 200,
    TEX_REFL_BWRIPLES02 = (ClassID << 8) + 201,
    TEX_REFL_LIGHTMETAL01 = (ClassID << 8) + 202,
    TEX_REFL_LIGHTBLUEMETAL01 = (ClassID << 8) + 203,
    TEX_REFL_DARKMETAL = (ClassID << 8) + 204,
    TEX_REFL_PURPLE01 = (ClassID << 8) + 205,
    TEX_REFL_GOLD01 = (ClassID << 8) + 206,
    TEX_SPEC_WEAK = (ClassID << 8) + 210,
    TEX_SPEC_MEDIUM = (ClassID << 8) + 211,
    TEX_SPEC_STRONG = (ClassID << 8) + 212,
    MODEL_FLARE = (ClassID << 8) + 250,
    TEXTURE_FLARE = (ClassID << 8) + 251,
  };
  // The body's attachment that carries a held item.
  static constexpr INDEX BODY_ATTACHMENT_ITEM = 13;
  // The reminders the animator sends itself, by what ReminderAction does with them.
  enum : INDEX {
    REMINDER_LANDED = 0,        // the landing wait ends
    REMINDER_CROUCHED = 1,      // a crouch-down is over
    REMINDER_RISEN = 2,         // a rise is over
    REMINDER_BODYRELEASED = 3,  // a draw or item animation lets the body go
    REMINDER_FIRINGENDED = 4,   // a single shot's animation may be over
  };

  CEntityPointer m_penPlayer;
  // The legs are in their on-ground cycle.
  BOOL m_bOnGround;
  // When the player last moved or fired: ten seconds after it the weapons play an idle animation.
  FLOAT m_tmLastActivity;
  INDEX m_iUnused;  // kept for the files that hold it
  BOOL m_bLandingWait;
  BOOL m_bCrouched;
  // The crouch-down and rise animations still running (the ground animations wait for them).
  INDEX m_ctCrouchWaits;
  INDEX m_ctRiseWaits;
  // A put-away, draw or item animation holds the body.
  BOOL m_bBodyAnimHeld;
  BOOL m_bInWater;
  // The third-person muzzle flares: 2 asks to show one, 1 is idle (the weapons set them with theirs).
  INDEX m_iMainFlareState;
  INDEX m_iSecondFlareState;
  BOOL m_bFiringAnim;
  FLOAT m_tmFiringAnimEnd;
  FLOAT m_tmMainFlareShown;
  // While set, the leg animations and the posture operations do nothing; the player clears it at every
  // placement.
  BOOL m_bAnimationOff;
  FLOAT3D m_vPrevPlayerPos;
  // The motions the first-person weapon and the view follow: the soft eye height, the weapon's drop after
  // a fall, the walking and strafing bank, each with its value of the tick before and its speed.
  FLOAT m_fEyeOffsetPrev;
  FLOAT m_fEyeOffset;
  FLOAT m_fEyeOffsetSpeed;
  FLOAT m_fWeaponDropPrev;
  FLOAT m_fWeaponDrop;
  FLOAT m_fWeaponDropSpeed;
  BOOL m_bWalkBob;
  FLOAT m_fWalkBobPrev;
  FLOAT m_fWalkBob;
  BOOL m_bWalkBobDown;
  BOOL m_bStrafeLeft;
  BOOL m_bStrafeRight;
  FLOAT m_fStrafeBankPrev;
  FLOAT m_fStrafeBank;
  // The weapon whose models hang on the body; -1 before the first.
  INDEX m_iAttachedWeapon;
  FLOAT m_fBodyAnimLength;
  BOOL m_bUnused;                // kept for the files that hold it
  CEntityPointer m_penUnused;    // kept for the files that hold it

  // Where the attachment operations add next; not saved (every operation sets it before it adds).
  CModelObject *m_pmoCursor = nullptr;

  void Precache() override;

  // ---- the weapon and item models on the body (PlayerAnimator.cpp)
  CPlayer *GetPlayer();
  // The body of the player's model and of its render model; none when the model has no body.
  CModelObject *GetBody();
  CModelObject *GetBodyRen();
  // Dresses a model object from the class's components; a map component 0 clears that map.
  void SetComponents(CModelObject &mo, ULONG ulIDModel, ULONG ulIDTexture, ULONG ulIDReflection,
                     ULONG ulIDSpecular, ULONG ulIDBump);
  void AddAttachmentModel(CModelObject &mo, INDEX iAttachment, ULONG ulIDModel, ULONG ulIDTexture,
                          ULONG ulIDReflection, ULONG ulIDSpecular, ULONG ulIDBump);
  // The same on the cursor, and the cursor moved into an attachment just added.
  void AddWeaponAttachment(INDEX iAttachment, ULONG ulIDModel, ULONG ulIDTexture, ULONG ulIDReflection,
                           ULONG ulIDSpecular, ULONG ulIDBump);
  void SetAttachment(INDEX iAttachment);
  // Puts the current weapon's models on the body.
  virtual void SetWeapon();
  // Takes the weapon model off the body.
  virtual void RemoveWeapon();
  // Mirrors the body's weapon and item attachments (1 to 13) to the render model's body.
  virtual void SyncWeapon();
  // Hangs an item on the body: the given model, or the placeholder statue without one.
  void SetItem(CModelObject *pmoItem);
  void BodyRemoveItem();
  // The flare at the attachment path body, a, b, c.
  void ShowFlare(INDEX iAttachWeapon, INDEX iAttachObject, INDEX iAttachFlare);
  void HideFlare(INDEX iAttachWeapon, INDEX iAttachObject, INDEX iAttachFlare);
  void ControlFlareAttachment();
  // Called by the player before its model is drawn: the flares and the minigun's barrels.
  void OnPreRender();

  // ---- the body's motion and the view (PlayerAnimatorBody.cpp)
  // A spawning player: the animator's state starts afresh (the entity's Initialize(event) stays as it is).
  using CEntity::Initialize;
  virtual void Initialize();
  virtual void AnimatePlayer();
  // ---- the player's moving hooks: the last tick's values kept for interpolation, banking while
  // moving, the eye height smoothed after steps
  virtual void StoreLast();
  virtual void AnimateBanking();
  virtual void AnimateSoftEyes();
  // ---- the postures
  virtual void Stand();
  virtual void Crouch();
  virtual void Rise();
  virtual void Fall();
  virtual void Swim();
  // ---- the body's animations
  void SetBodyAnimation(INDEX iAnimation, ULONG ulFlags);
  // Plays the body animation for the current weapon: none, weapons 1-3, weapons 4-6 and 11-13, the others.
  virtual void BodyAnimationTemplate(INDEX iNone, INDEX iColt, INDEX iShotgun, INDEX iMinigun, ULONG ulFlags);
  void BodyStillAnimation();
  void BodyWalkAnimation();
  // ---- what the weapons ask of the body: putting the weapon away and drawing it, firing (play flag 2
  // holds the animation until FireAnimationOff)
  virtual void BodyPushAnimation();
  virtual void BodyPullAnimation();
  void BodyPullItemAnimation();
  void BodyPickItemAnimation();
  virtual void FireAnimation(INDEX iAnim, ULONG ulFlags);
  virtual void FireAnimationOff();
  // ---- the player's view placement, relative to the player: the view's bob, then the body and head
  // turned after the view
  virtual void ChangeView(CPlacement3D &plView);
  virtual void BodyAndHeadOrientation(const CPlacement3D &plView);

  VL_MAIN();
  VL_STATE(ReminderAction, 1);
  VL_STATE(WaitForReminders, 2);
  VL_STATE(DestroyAnimator, 3);
};

// Precaches the third-person models of the weapons whose bits are set (the weapons' own precache ends
// with it), after what every weapon shares.
VL_API void PrecacheAnimatorWeapons(ULONG ulWeaponsMask);
