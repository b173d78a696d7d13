#pragma once
// The configurable enemy: a ground enemy whose model, texture layers, animations, sounds, numbers and
// attacks all come from its properties, so that a level designer can make a creature the module has no
// class for. It fills the roster's look and variant records from those properties and goes through the
// same common forms; its sounds are files, so playing them is its own code.
#include <Vorlund/Enemies/Roster/RosterShape.h>

enum AttackType : INDEX { ATT_SINGLE_FIRE = 0, ATT_DUAL_FIRE = 1, ATT_NONE = 2 };
VL_DECLARE_ENUM(AttackType);
enum CloseType : INDEX { CLT_HIT = 0, CLT_KAMIKADZE = 1, CLT_NONE = 2, CLT_DOUBLE_HIT = 3, CLT_JUMP_ON_ENEMY = 4 };
VL_DECLARE_ENUM(CloseType);

class VL_API CCustomEnemy : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CCustomEnemy, vl::roster::Shape<CEnemyBase>, 2100)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x83400;
  static constexpr SLONG CLASS_PROJECTILE = 0x83401;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x83402;

  // ---- properties, in table order
  CTFileName m_fnModel;
  CTFileName m_fnTexture;
  CTFileName m_fnReflection;
  CTFileName m_fnSpecular;
  CTFileName m_fnBump;
  BOOL m_bSpare;                // stored only
  BOOL m_bRunSoundPlaying;      // TRUE while the running loop plays
  CSoundObject m_soRunning;
  INDEX m_iStandAnim;
  INDEX m_iRotateAnim;
  INDEX m_iWalkAnim;
  INDEX m_iRunAnim;
  INDEX m_iFireAnim;
  INDEX m_iDeathAnim;
  INDEX m_iWoundAnim;
  INDEX m_iCloseFireAnim;
  INDEX m_iDoubleHitAnim;
  INDEX m_iJumpAnim;
  SprayParticlesType m_sptParticles;
  FLOAT m_fHealth;
  FLOAT m_fWalkSpeedSet;
  FLOAT m_fWalkRotateSpeedSet;
  FLOAT m_fAttackSpeedSet;
  FLOAT m_fAttackRotateSpeedSet;
  FLOAT m_fCloseSpeedSet;
  FLOAT m_fCloseRotateSpeedSet;
  FLOAT m_fJumpHeight;
  FLOAT m_fAttackDistanceSet;
  FLOAT m_fCloseDistanceSet;
  FLOAT m_fStopDistanceSet;
  FLOAT m_fIgnoreRangeSet;
  FLOAT m_fAttackFireTimeSet;
  FLOAT m_fCloseFireTimeSet;
  BOOL m_bJumpAnytime;
  FLOAT m_fScore;
  FLOAT m_fBlowUpAmount;
  FLOAT m_fDensity;
  FLOAT m_fWaitAfterHit;
  FLOAT m_fFireAngle;           // stored only
  BOOL m_bAlwaysVisible;
  FLOAT m_fWaitBeforeHit;
  FLOAT m_fWaitBetweenHits;
  FLOAT m_fHitStrength;
  CTFileName m_fnMessage;
  CTString m_strKillMessage;
  ProjectileType m_prtType;
  FLOAT m_fFireOffsetX;
  FLOAT m_fFireOffsetY;
  FLOAT m_fFireOffsetZ;
  AttackType m_attType;
  INDEX m_iProjectiles;
  FLOAT m_tmBetweenProjectiles;
  CloseType m_cltType;
  FLOAT m_fKamikazeDistance;
  FLOAT m_fKamikazeDamage;
  CTFileName m_fnIdleSound;
  CTFileName m_fnWoundSound;
  CTFileName m_fnAttackSound;
  CTFileName m_fnRunSound;
  CTFileName m_fnSightSound;
  CTFileName m_fnDeathSound;
  BOOL m_bLeaveStain;
  CEntityPointer m_penCustomDebris;
  BOOL m_bAlwaysDebris;
  INDEX m_iShotsLeft;
  BOOL m_bAllowJumping;         // stored only
  BOOL m_bExploded;             // the one kamikaze explosion has happened
  BOOL m_bJumpHit;              // the jump under way has hit its player
  FLOAT m_tmJumpEnd;            // when the jump under way has played its animation out

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  SLONG GetUsedMemory() override;
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override;
  void RenderParticles() override;
  void *GetEntityInfo() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  const CTFileName &GetComputerMessageName() const override;
  void SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer) override;
  BOOL ShouldBlowUp() override;
  void BlowUp() override;
  void LeaveStain(BOOL bGrow) override;
  const vl::roster::GaitLoop &RosterGaitLoop() const override;
  void StartGaitSound() override { PlayRunningSound(); }
  void StopGaitSound() override { StopRunningSound(); }
  INDEX AnimForDeath() override;
  void IdleSound() override;
  void SightSound() override;
  void WoundSound() override;
  void DeathSound() override;

  void PlayRunningSound();
  void StopRunningSound();
  void JumpingAnim();
  void KamikazeExplosion();
  // A sound named by a property, once on the main sound object.
  void PlayVoiceFile(const CTFileName &fnm);
  // One close hit on the current enemy within close distance, kicked with the heading times the factor;
  // whether it reached.
  BOOL Strike(FLOAT fKick);
  // The model's texture layers from the four file-name properties, which then name what it wears.
  void SetTextureLayers();

  // ---- states, in the order they run
  VL_MAIN();
  // Fire: a volley of the projectile kind, single or from alternate sides.
  VL_STATE(Fire, 0x00);
  VL_STATE(VolleyLoop, 0x04);
  VL_STATE(CallLockOn, 0x01);
  VL_STATE(AwaitFireAnim, 0x05);
  VL_STATE(WaitFireAnim, 0x06);
  VL_STATE(FireDone, 0x08);
  // Hit: one block per close attack; each acts only for its own type.
  VL_STATE(Hit, 0x09);
  VL_STATE(WaitBeforeHit, 0x0a);
  VL_STATE(StrikeOnce, 0x0b);
  VL_STATE(WaitAfterHit, 0x0c);
  VL_STATE(DoubleHit, 0x0f);
  VL_STATE(WaitBeforeDoubleHit, 0x10);
  VL_STATE(FirstStrike, 0x11);
  VL_STATE(WaitBetweenHits, 0x12);
  VL_STATE(SecondStrike, 0x13);
  VL_STATE(WaitAfterDoubleHit, 0x14);
  VL_STATE(JumpAttack, 0x16);
  VL_STATE(WaitBeforeJump, 0x17);
  VL_STATE(KickBeforeJump, 0x18);
  VL_STATE(CallJump, 0x19);
  VL_STATE(WaitAfterJump, 0x1a);
  VL_STATE(HitDone, 0x1e);
  // The jump onto the current enemy, steered until it lands on something solid.
  VL_STATE(JumpOnEnemy, 0x1f);
  VL_STATE(SteerJump, 0x22);
  VL_STATE(WaitInJump, 0x20);
  VL_STATE(JumpTimeTest, 0x21);
  VL_STATE(JumpDone, 0x23);
  // IDs of the procedures that no step of these enters.
  VL_RESERVED_STATES(0x02, 0x03, 0x07, 0x0d, 0x0e, 0x15, {0x1b, 0x1d});

private:
  mutable vl::roster::Look m_lookBuilt;
  mutable vl::roster::Variant m_vBuilt;
};

// Text with the player's name in place of the first "%s"; every other "%" stands as written.
VL_API CTString SubstitutePlayerName(const char *strText, const CTString &strPlayerName);
