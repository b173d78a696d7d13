#pragma once
// The beast: a reptiloid in three sizes that spits projectiles and kicks at close range. The small one
// spits once per attack; the big and huge ones spit volleys, three measured shots while they are above
// half health and six quick ones below, and die slowly, shaking the screen twice and raising a cloud
// of dust as they fall.
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <span>

enum BeastType : INDEX { BST_SMALL = 0, BST_BIG = 1, BST_HUGE = 2 };
VL_DECLARE_ENUM(BeastType);

class VL_API CBeast : public vl::roster::Shape<CEnemyBase> {
  // The demon's class ID too: their property, component and state IDs coincide (0x15003 is a BOOL here
  // and an entity pointer there) and each class resolves its own, so neither ID is a mistake to mend.
  VL_ENTITY_CLASS(CBeast, vl::roster::Shape<CEnemyBase>, 336)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x15000;
  static constexpr SLONG CLASS_PROJECTILE = 0x15001;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15002;
  static constexpr SLONG MODEL_BEAST = 0x1500A;
  static constexpr SLONG TEXTURE_SMALL = 0x1500B;
  static constexpr SLONG TEXTURE_BIG = 0x1500C;
  static constexpr SLONG TEXTURE_HUGE = 0x1500D;
  static constexpr SLONG SOUND_IDLE = 0x15032;
  static constexpr SLONG SOUND_SIGHT = 0x15033;
  static constexpr SLONG SOUND_WOUND = 0x15034;
  static constexpr SLONG SOUND_FIRE = 0x15035;
  static constexpr SLONG SOUND_KICK = 0x15036;
  static constexpr SLONG SOUND_DEATH = 0x15037;
  static constexpr SLONG SOUND_DEATH_BIG = 0x15038;
  static constexpr SLONG SOUND_ANGER = 0x15039;

  // Animations of the beast model.
  static constexpr INDEX ANIM_SHOT = 1;        // the small one's shot, a measured shot of a volley
  static constexpr INDEX ANIM_QUICK_SHOT = 2;
  static constexpr INDEX ANIM_STAND = 3;
  static constexpr INDEX ANIM_KICK = 4;
  static constexpr INDEX ANIM_WOUND_ANGRY = 5;  // a big or huge one at half health or below
  static constexpr INDEX ANIM_WOUND = 6;
  static constexpr INDEX ANIM_DEATH = 7;
  static constexpr INDEX ANIM_DEATH_BIG = 8;
  static constexpr INDEX ANIM_WALK = 9;
  static constexpr INDEX ANIM_WALK_BIG = 10;
  static constexpr INDEX ANIM_ATTACK_START = 11;
  static constexpr INDEX ANIM_ATTACK_CLOSE = 12;  // after an attack on a distant target

  // A volley: its animation, how many shots, the waits before and after each shot, and the spread of
  // the shot's heading (around the aim) and pitch (above it), drawn only where given.
  struct Volley {
    INDEX iAnim = ANIM_SHOT;
    INDEX ctShots = 1;
    FLOAT tmBeforeShot = 0;
    FLOAT tmAfterShot = 0;
    ANGLE aHeadingSpread = 0;
    ANGLE aPitchSpread = 0;
  };
  // A size: its row, and what its body, attacks and death take from it.
  struct Size {
    vl::roster::Variant variant = {};
    FLOAT fStretch = 1;
    SprayParticlesType sptSpray = SPT_BLOOD;
    FLOAT fCrushHealth = 0;
    ProjectileType prtShot = PRT_BEAST;
    FLOAT fShotHeight = 0;                 // the launch offset straight up
    FLOAT fKickDamage = 0;
    FLOAT fAngryFireTime = 0;              // the attack fire time after its first quick volley
    std::array<FLOAT, 2> afShakes = {};    // the powers of the two shakes of its death; none: the framework's death
    BOOL HasBigDeath() const { return afShakes[0] > 0; }
  };
  // The row every size sets up first, and the rows of the sizes in the order of the enumeration.
  static const vl::roster::Variant &Shared();
  static std::span<const Size> Sizes();
  static const Size &SizeOf(BeastType bst);

  // ---- properties
  BeastType m_bstType;
  INDEX m_iShotCounter;  // shots fired so far in the current volley
  BOOL m_bBeastBoss;     // the framework's boss flag, as the level sets it

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  const Size &MySize() const { return SizeOf(m_bstType); }
  void Precache() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  FLOAT GetCrushHealth() override;
  BOOL ForcesCannonballToExplode() override;
  INDEX AnimForDamage(FLOAT fDamage) override;
  void WoundSound() override;
  void EnemyPostInit() override;

  // At half health or below; only the big and huge ones change with it.
  BOOL IsAngry() const;
  // The shake of the screen through the level's world settings controller; nothing without one.
  void StartScreenShake(FLOAT tmStart, FLOAT fPower);

  // ---- states, in the order they run
  VL_MAIN();
  // The attack: the small one's shot, or the quick volley when angry and then the measured one when not.
  VL_STATE(Fire, 0x07);
  VL_STATE(AwaitAttackStart, 0x08);
  VL_STATE(ChooseVolley, 0x09);
  VL_STATE(SmallShotTest, 0x0a) { return VolleyTest(vlSmall, stAwaitSmallShotAnim, stAttackTail); }
  VL_STATE(AwaitSmallShotAnim, 0x0b) { return AwaitAnimStart(__eeInput, stSmallShotSound); }
  VL_STATE(SmallShotSound, 0x0c) { return VolleyShotSound(vlSmall, stWaitSmallShot); }
  VL_STATE(WaitSmallShot, 0x0d) { return vl::OnTimer(*this, __eeInput, stSmallShot); }
  VL_STATE(SmallShot, 0x0e) { return VolleyShot(vlSmall, stWaitAfterSmallShot); }
  VL_STATE(WaitAfterSmallShot, 0x0f) { return vl::OnTimer(*this, __eeInput, stSmallShotTest); }
  VL_STATE(QuickVolley, 0x10);
  VL_STATE(QuickShotTest, 0x11) { return VolleyTest(vlQuick, stAwaitQuickShotAnim, stQuickVolleyDone); }
  VL_STATE(AwaitQuickShotAnim, 0x12) { return AwaitAnimStart(__eeInput, stQuickShotSound); }
  VL_STATE(QuickShotSound, 0x13) { return VolleyShotSound(vlQuick, stWaitQuickShot); }
  VL_STATE(WaitQuickShot, 0x14) { return vl::OnTimer(*this, __eeInput, stQuickShot); }
  VL_STATE(QuickShot, 0x15) { return VolleyShot(vlQuick, stQuickShotTest); }
  VL_STATE(QuickVolleyDone, 0x16);
  VL_STATE(MeasuredVolley, 0x17);
  VL_STATE(MeasuredShotTest, 0x18) { return VolleyTest(vlMeasured, stAwaitMeasuredShotAnim, stAttackTail); }
  VL_STATE(AwaitMeasuredShotAnim, 0x19) { return AwaitAnimStart(__eeInput, stMeasuredShotSound); }
  VL_STATE(MeasuredShotSound, 0x1a) { return VolleyShotSound(vlMeasured, stWaitMeasuredShot); }
  VL_STATE(WaitMeasuredShot, 0x1b) { return vl::OnTimer(*this, __eeInput, stMeasuredShot); }
  VL_STATE(MeasuredShot, 0x1c) { return VolleyShot(vlMeasured, stMeasuredShotTest); }
  VL_STATE(AttackTail, 0x1d);
  VL_STATE(WaitAttackTail, 0x1e) { return vl::OnTimer(*this, __eeInput, stCloseAttack); }
  VL_STATE(CloseAttack, 0x1f);
  VL_STATE(AwaitCloseAnim, 0x20);
  VL_STATE(WaitCloseAnim, 0x21) { return vl::OnTimer(*this, __eeInput, stFireDone); }
  VL_STATE(FireDone, 0x22) { return vl::Done(*this); }
  // The kick.
  VL_STATE(Hit, 0x37);
  VL_STATE(WaitKick, 0x38) { return vl::OnTimer(*this, __eeInput, stKick); }
  VL_STATE(Kick, 0x39);
  VL_STATE(WaitAfterKick, 0x3a) { return vl::OnTimer(*this, __eeInput, stKickDone); }
  VL_STATE(KickDone, 0x3b);
  // The big death, or the framework's for the small one.
  VL_STATE(Death, 0x00);
  VL_STATE(WaitFirstShake, 0x01) { return vl::OnTimer(*this, __eeInput, stFirstShake); }
  VL_STATE(FirstShake, 0x02);
  VL_STATE(WaitSecondShake, 0x03) { return vl::OnTimer(*this, __eeInput, stSecondShake); }
  VL_STATE(SecondShake, 0x04);
  VL_STATE(WaitDeathEnd, 0x05) { return vl::OnTimer(*this, __eeInput, stDeathDone); }
  VL_STATE(DeathDone, 0x06) { return vl::Done(*this, EEnd()); }
  // IDs of the fire procedure that no step of this one enters.
  VL_RESERVED_STATES({0x23, 0x36});

  // The volleys, and the three steps each of their shots takes: the test (and its animation), the sound
  // (and the wait before the shot), the shot (and the wait after the last one).
  static const Volley vlSmall, vlQuick, vlMeasured;
  BOOL VolleyTest(const Volley &vy, SLONG stAwaitAnim, SLONG stAfter);
  BOOL VolleyShotSound(const Volley &vy, SLONG stWait);
  BOOL VolleyShot(const Volley &vy, SLONG stNext);
};
