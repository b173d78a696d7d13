#pragma once
// The headman: a small, fragile foot soldier in four kinds. The fire cracker throws a fan of five
// firecrackers, the rocketman fires single rockets, the bomberman lobs bombs and blows up when it dies,
// and the kamikaze screams, runs at its target and blows itself up within reach of it.
#include <Vorlund/Enemies/Roster/RosterShape.h>

enum HeadmanType : INDEX { HDT_FIRECRACKER = 0, HDT_ROCKETMAN = 1, HDT_BOMBERMAN = 2, HDT_KAMIKAZE = 3 };
VL_DECLARE_ENUM(HeadmanType);

class VL_API CHeadman : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CHeadman, vl::roster::Shape<CEnemyBase>, 303)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x12F01;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x12F02;
  static constexpr SLONG CLASS_PROJECTILE = 0x12F03;
  static constexpr SLONG MODEL_HEADMAN = 0x12F0A;
  static constexpr SLONG MODEL_HEAD = 0x12F0B;
  static constexpr SLONG MODEL_FIRECRACKERHEAD = 0x12F0C;
  static constexpr SLONG MODEL_CHAINSAW = 0x12F0D;
  static constexpr SLONG MODEL_ROCKETLAUNCHER = 0x12F0F;
  static constexpr SLONG MODEL_BOMB = 0x12F11;
  static constexpr SLONG TEXTURE_BOMBERMAN = 0x12F14;
  static constexpr SLONG TEXTURE_FIRECRACKER = 0x12F15;
  static constexpr SLONG TEXTURE_KAMIKAZE = 0x12F16;
  static constexpr SLONG TEXTURE_ROCKETMAN = 0x12F17;
  static constexpr SLONG TEXTURE_HEAD = 0x12F18;
  static constexpr SLONG TEXTURE_FIRECRACKERHEAD = 0x12F19;
  static constexpr SLONG TEXTURE_CHAINSAW = 0x12F1A;
  static constexpr SLONG TEXTURE_ROCKETLAUNCHER = 0x12F1C;
  static constexpr SLONG TEXTURE_BOMB = 0x12F1D;
  static constexpr SLONG SOUND_IDLE = 0x12F32;
  static constexpr SLONG SOUND_IDLE_KAMIKAZE = 0x12F33;
  static constexpr SLONG SOUND_SIGHT = 0x12F34;
  static constexpr SLONG SOUND_WOUND = 0x12F35;
  static constexpr SLONG SOUND_FIRE_ROCKETMAN = 0x12F36;
  static constexpr SLONG SOUND_FIRE_FIRECRACKER = 0x12F37;
  static constexpr SLONG SOUND_FIRE_BOMBERMAN = 0x12F38;
  static constexpr SLONG SOUND_ATTACK_KAMIKAZE = 0x12F39;
  static constexpr SLONG SOUND_DEATH = 0x12F3A;

  // Animations of the headman model.
  static constexpr INDEX ANIM_THROW_FIRECRACKER = 3;
  static constexpr INDEX ANIM_SHOOT_ROCKET = 4;
  static constexpr INDEX ANIM_THROW_BOMB = 5;
  static constexpr INDEX ANIM_KAMIKAZE_RUN = 6;
  static constexpr INDEX ANIM_DEATH_FRONT_STRONG = 7;
  static constexpr INDEX ANIM_DEATH_BACK_STRONG = 8;
  static constexpr INDEX ANIM_DEATH_BACK_WEAK = 9;
  static constexpr INDEX ANIM_DEATH_FRONT_WEAK = 10;
  static constexpr INDEX ANIM_WOUND1 = 11;
  static constexpr INDEX ANIM_WOUND2 = 12;
  static constexpr INDEX ANIM_RUN = 13;
  static constexpr INDEX ANIM_FIGHT_STANCE = 14;
  static constexpr INDEX ANIM_STAND = 15;
  static constexpr INDEX ANIM_WALK = 16;
  // The bomb in the bomberman's hand, and the kamikaze's two.
  static constexpr INDEX ATTACH_BOMB_RIGHT = 3;
  static constexpr INDEX ATTACH_BOMB_LEFT = 4;

  // ---- properties
  HeadmanType m_hdtType;
  BOOL m_bExploded;   // the one explosion has happened
  BOOL m_bScreaming;  // the kamikaze's scream plays on the main sound object

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  FLOAT GetAttackMoveFrequency(FLOAT fEnemyDistance) override;
  void SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer) override;
  BOOL ShouldBlowUp() override;
  void BlowUpNotify() override;
  // The kamikaze's scream is the looping sound of its gait.
  const vl::roster::GaitLoop &RosterGaitLoop() const override;
  void StartGaitSound() override { StartKamikazeScream(); }
  void StopGaitSound() override { StopKamikazeScream(); }
  BOOL GaitSoundPlays() const override { return m_bScreaming; }

  void StartKamikazeScream();
  void StopKamikazeScream();
  // The one explosion of a bomberman or kamikaze: itself, everything around, three effects.
  void KamikazeExplosion();

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(InitializeAttack, 0x00);
  VL_STATE(StopAttack, 0x01);
  // Fire: the kind's own attack.
  VL_STATE(Fire, 0x02);
  VL_STATE(AwaitKindsAttack, 0x03);
  VL_STATE(KindsAttackDone, 0x04);
  // The bomberman's throw.
  VL_STATE(ThrowBomb, 0x0f);
  VL_STATE(WaitBeforeThrow, 0x10);
  VL_STATE(SwingBomb, 0x11);
  VL_STATE(WaitSwing, 0x12);
  VL_STATE(TakeBomb, 0x13);
  VL_STATE(WaitBombInHand, 0x14);
  VL_STATE(LaunchBomb, 0x15);
  VL_STATE(WaitAfterThrow, 0x16);
  VL_STATE(ThrowDone, 0x17);
  // The fire cracker's fan: a volley of five.
  VL_STATE(FireFirecracker, 0x18);
  VL_STATE(WaitBeforeFirecrackers, 0x19);
  VL_STATE(SwingFirecrackers, 0x1a);
  VL_STATE(WaitFirecrackerSwing, 0x1b);
  VL_STATE(SoundFirecrackers, 0x1c);
  VL_STATE(WaitFirecrackerSound, 0x1d);
  VL_VOLLEY_STATES(0x1e, FirecrackerShot, FirecrackersDone, FirstFirecracker, WaitFirstFirecracker,
                   SecondFirecracker, WaitSecondFirecracker, ThirdFirecracker, WaitThirdFirecracker,
                   FourthFirecracker, WaitFourthFirecracker, FifthFirecracker, WaitAfterFirecrackers)
  VL_STATE(FirecrackersDone, 0x28);
  // The rocketman's shot.
  VL_STATE(FireRocketman, 0x29);
  VL_STATE(WaitBeforeRocket, 0x2a);
  VL_STATE(LaunchRocket, 0x2b);
  VL_STATE(WaitAfterRocket, 0x2c);
  VL_STATE(RocketDone, 0x2d);
  // Dying: the framework's death, then the bomberman's explosion.
  VL_STATE(Death, 0x2e);
  VL_STATE(AwaitBaseDeath, 0x2f);
  VL_STATE(DeathDone, 0x30);
  // IDs of the fire procedure that no step of this one enters.
  VL_RESERVED_STATES({0x05, 0x0e});

  // One shot of the fan, then the wait after it.
  BOOL FirecrackerShot(INDEX iShot);
};
