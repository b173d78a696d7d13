#pragma once
// The lava golem: a walking creature of molten rock in three sizes that throws lava from afar and stomps
// the ground up close. A Big or Large one breaks off smaller golems as it loses health and when it dies;
// the children are thrown out curled up as rocks and grow out of them when they attack. A golem may also
// start curled up, or unseen, until its first attack. Every other element type is obsolete: Main makes
// the golem lava whatever the level holds.
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <span>

enum ElementalType : INDEX { ELT_AIR = 0, ELT_ICE = 1, ELT_LAVA = 2, ELT_STONE = 3, ELT_WATER = 4 };
VL_DECLARE_ENUM(ElementalType);
enum ElementalCharacter : INDEX { ELC_SMALL = 0, ELC_BIG = 1, ELC_LARGE = 2 };
VL_DECLARE_ENUM(ElementalCharacter);
enum ElementalState : INDEX { ELS_NORMAL = 0, ELS_BOX = 1, ELS_PLANE = 2 };
VL_DECLARE_ENUM(ElementalState);

class VL_API CElemental : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CElemental, vl::roster::Shape<CEnemyBase>, 322)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x14200;
  static constexpr SLONG CLASS_TWISTER = 0x14201;
  static constexpr SLONG CLASS_WATER = 0x14202;
  static constexpr SLONG CLASS_PROJECTILE = 0x14203;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x14204;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x14205;
  static constexpr SLONG MODEL_BODY = 0x1421E;
  static constexpr SLONG MODEL_BODY_FLARE = 0x1421F;
  static constexpr SLONG MODEL_HAND_FLARE = 0x14220;
  static constexpr SLONG TEXTURE_BODY = 0x14221;
  static constexpr SLONG TEXTURE_DETAIL = 0x14222;
  static constexpr SLONG TEXTURE_FLARE = 0x14223;
  static constexpr SLONG SOUND_BURN = 0x142DC;
  static constexpr SLONG SOUND_ANGER = 0x142DD;
  static constexpr SLONG SOUND_GROW = 0x142DE;
  static constexpr SLONG SOUND_IDLE = 0x142FA;
  static constexpr SLONG SOUND_WOUND = 0x142FC;
  static constexpr SLONG SOUND_FIRE = 0x142FD;
  static constexpr SLONG SOUND_KICK = 0x142FE;
  static constexpr SLONG SOUND_DEATH = 0x142FF;

  // Animations of the golem model.
  static constexpr INDEX ANIM_FIGHT_STANCE = 1;
  static constexpr INDEX ANIM_STAND_PLANE = 2;
  static constexpr INDEX ANIM_THROW = 3;       // the Small and Big ones' throw
  static constexpr INDEX ANIM_STOMP = 4;
  static constexpr INDEX ANIM_THROW_LARGE = 5;
  static constexpr INDEX ANIM_WOUND1 = 6;
  static constexpr INDEX ANIM_WOUND2 = 7;
  static constexpr INDEX ANIM_WOUND3 = 8;
  static constexpr INDEX ANIM_STAND = 9;       // and the Large one's walk
  static constexpr INDEX ANIM_WALK_SMALL = 10;
  static constexpr INDEX ANIM_WALK_BIG = 11;   // and the growth out of the rock
  static constexpr INDEX ANIM_ANGER = 12;
  static constexpr INDEX ANIM_DEATH = 13;
  static constexpr INDEX ANIM_STAND_BOX = 14;
  static constexpr INDEX ANIM_APPEAR = 15;     // out of nothing, and the landing of a thrown one
  static constexpr INDEX ANIM_GROW = ANIM_WALK_BIG;
  // The glows: on the body, on each hand.
  static constexpr INDEX ATTACH_BODY_FLARE = 0;
  static constexpr INDEX ATTACH_LEFT_FLARE = 1;
  static constexpr INDEX ATTACH_RIGHT_FLARE = 2;

  // The stomp of a size: its range damage and hot spot, the screen's shake (none: 0) and the shock wave.
  struct StompRow {
    FLOAT fDamage = 0;
    FLOAT fHotSpot = 0;
    FLOAT fShake = 0;
    FLOAT fShockWave = 1;
  };
  // The 3-D settings of a size's sounds: the burn's, and the other three's (none: the framework's stay).
  struct Voices3D {
    std::optional<vl::roster::Sound3D> s3dBurn = {};
    std::optional<vl::roster::Sound3D> s3dOthers = {};
  };
  // A size: its row (numbers, speeds drawn in order, body), and what its body, attacks and children take.
  struct Size {
    vl::roster::Variant variant = {};
    FLOAT fStretch = 1;
    SprayParticlesType sptSpray = SPT_LAVA_STONES;
    BOOL bBoss = FALSE;
    std::optional<FLOAT> fSpawnHealthStep = {};  // none: no health step, so no child from damage
    StompRow stomp = {};
    Voices3D voices = {};
    // A child broken off: where it leaves the parent (pitch from, pitch spread, position) and how fast.
    ANGLE aChildPitch = 0;
    ANGLE aChildPitchSpread = 0;
    FLOAT3D vChildAt = FLOAT3D(0, 0, 0);
    FLOAT fChildSpeed = 0;
    ElementalCharacter elcChild = ELC_SMALL;
  };
  // The body of an obsolete type: its body type, mass per size, eye and target heights per size.
  struct TypeBody {
    EntityInfoBodyType eibt = EIBT_FLESH;
    std::array<FLOAT, 3> afMass = {};
    std::array<FLOAT, 3> afEye = {};
    std::array<FLOAT, 3> afTarget = {};
  };
  static std::span<const Size> Sizes();
  static const Size &SizeOf(ElementalCharacter elc);
  static const vl::roster::Look &LookOf(ElementalCharacter elc);
  // The body of a type and size; the lava rows are the sizes' own.
  static const EntityInfo &BodyOf(ElementalType elt, ElementalCharacter elc);

  // ---- properties, in table order
  ElementalType m_EecType;
  ElementalCharacter m_EecChar;
  ElementalState m_EesStartState;
  BOOL m_bSpawnWhenHarmed;
  BOOL m_bSpawnOnBlowUp;
  ElementalState m_esCurrentState;
  BOOL m_bSpawned;
  BOOL m_bMovable;
  FLOAT m_fLookRange;
  INDEX m_iFireCount;
  FLOAT m_fSpare;
  INDEX m_iSpare;
  FLOAT m_fDensity;
  CEntityPointer m_apenPosition[6];
  CSoundObject m_soBurn;
  INDEX m_iSpawnCount;
  FLOAT m_fSpawnHealthStep;
  BOOL m_bHasAttacked;
  CSoundObject m_soExtra1;
  CSoundObject m_soExtra2;
  INDEX m_iCountsAsKill;

  // ---- its records, and the operations that differ from the roster's common forms (Elemental.cpp: data and set-up)
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  const Size &MySize() const { return SizeOf(m_EecChar); }
  BOOL IsLava() const { return m_EecType == ELT_LAVA; }
  BOOL IsSmall() const { return m_EecChar != ELC_BIG && m_EecChar != ELC_LARGE; }
  void Precache() override;
  void RenderParticles() override;
  void *GetEntityInfo() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  BOOL CountAsKill() override;
  void LeaveStain(BOOL bGrow) override;
  void StandingAnim() override;
  void EnemyPostInit() override;
  void AddFlares();
  void RemoveFlares();
  // Takes the form: its physics, glows and visibility.
  void TakeForm(ElementalState es);

  // ---- attacks, intake and children (ElementalAttacks.cpp)
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  void BlowUp() override;
  // The children its lost health allows (0 to 10), at the health given.
  INDEX ChildrenAllowed(FLOAT fHealth) const;
  // The current enemy while it is still there to be aimed at: alive and not destroyed.
  CEntity *EnemyThere() const;
  void BreakOffGolem();
  void LavaBomb(const FLOAT3D &vOffset);
  void LavaBombSmall();
  void Stomp();
  void ShakeScreen(FLOAT tmStart, FLOAT fStrength);
  void ShockWave(FLOAT fStretch);

  // ---- states, in the order of their IDs (ElementalStates.cpp)
  VL_MAIN();
  // A thrown golem flies until it lands on a brush, ten seconds at most.
  VL_STATE(FallAndLand, 0x00);
  VL_STATE(WaitLanding, 0x01);
  VL_STATE(Landed, 0x02);
  // The ranged attack: two bombs of a Large one, a bomb of a Big one, a stone of a Small one.
  VL_STATE(LavaFire, 0x03);
  VL_STATE(WaitFirstBomb, 0x04) { return vl::OnTimer(*this, __eeInput, stFirstBomb); }
  VL_STATE(FirstBomb, 0x05);
  VL_STATE(WaitSecondBomb, 0x06) { return vl::OnTimer(*this, __eeInput, stSecondBomb); }
  VL_STATE(SecondBomb, 0x07);
  VL_STATE(AwaitLargeStand, 0x08);
  VL_STATE(WaitBigBomb, 0x09) { return vl::OnTimer(*this, __eeInput, stBigBomb); }
  VL_STATE(BigBomb, 0x0a);
  VL_STATE(WaitStone, 0x0b) { return vl::OnTimer(*this, __eeInput, stStone); }
  VL_STATE(Stone, 0x0c);
  VL_STATE(ThrowTail, 0x0d);
  VL_STATE(WaitThrowTail, 0x0e) { return vl::OnTimer(*this, __eeInput, stThrowStand); }
  VL_STATE(ThrowStand, 0x0f);
  VL_STATE(WaitThrowStand, 0x10) { return vl::OnTimer(*this, __eeInput, stThrowStood); }
  VL_STATE(ThrowStood, 0x11);
  VL_STATE(LavaFireDone, 0x12);
  // The close attack.
  VL_STATE(LavaStomp, 0x1e);
  VL_STATE(WaitStomp, 0x1f) { return vl::OnTimer(*this, __eeInput, stStomped); }
  VL_STATE(Stomped, 0x20);
  VL_STATE(AwaitStompStand, 0x21) { return AwaitAnimStart(__eeInput, stLavaStompDone); }
  VL_STATE(LavaStompDone, 0x22) { return vl::Done(*this); }
  VL_STATE(BeWounded, 0x23);
  // Out of the rock, out of nothing.
  VL_STATE(AppearFromBox, 0x24);
  VL_STATE(WaitAppearFromBox, 0x25) { return vl::OnTimer(*this, __eeInput, stAppearedFromBox); }
  VL_STATE(AppearedFromBox, 0x26) { return vl::Done(*this); }
  VL_STATE(AppearFromPlane, 0x27);
  VL_STATE(WaitAppearFromPlane, 0x28) { return vl::OnTimer(*this, __eeInput, stAppearedFromPlane); }
  VL_STATE(AppearedFromPlane, 0x29) { return vl::Done(*this); }
  VL_STATE(InitializeAttack, 0x2a);
  VL_STATE(CallAppearFromBox, 0x2b) { return vl::CallThen(*this, __eeInput, stAppearFromBox, stBaseInitializeAttack); }
  VL_STATE(CallAppearFromPlane, 0x2c) { return vl::CallThen(*this, __eeInput, stAppearFromPlane, stBaseInitializeAttack); }
  VL_STATE(BaseInitializeAttack, 0x2d);
  VL_STATE(Fire, 0x32);
  VL_STATE(Hit, 0x33);
  // Death: the last children, then the framework's.
  VL_STATE(Death, 0x34);
  VL_STATE(CallFrameworkDeath, 0x35) { return CallBaseDeath(__eeInput, stDeathDone); }
  VL_STATE(DeathDone, 0x36);
  // A Large one's anger at the start: a roar and two stomps.
  VL_STATE(Anger, 0x3a);
  VL_STATE(WaitBeforeRoar, 0x3b) { return vl::OnTimer(*this, __eeInput, stRoar); }
  VL_STATE(Roar, 0x3c);
  VL_STATE(WaitRoar, 0x3d) { return vl::OnTimer(*this, __eeInput, stFirstAngerKick); }
  VL_STATE(FirstAngerKick, 0x3e);
  VL_STATE(WaitFirstAngerStomp, 0x3f) { return vl::OnTimer(*this, __eeInput, stFirstAngerStomp); }
  VL_STATE(FirstAngerStomp, 0x40);
  VL_STATE(WaitAfterFirstAngerStomp, 0x41) { return vl::OnTimer(*this, __eeInput, stSecondAngerKick); }
  VL_STATE(SecondAngerKick, 0x42);
  VL_STATE(WaitSecondAngerStomp, 0x43) { return vl::OnTimer(*this, __eeInput, stSecondAngerStomp); }
  VL_STATE(SecondAngerStomp, 0x44);
  VL_STATE(WaitAfterSecondAngerStomp, 0x45) { return vl::OnTimer(*this, __eeInput, stAngerDone); }
  VL_STATE(AngerDone, 0x46) { return vl::Done(*this); }
  // The start of its life: the landing of a thrown one, the burn, a Large one's anger.
  VL_STATE(PreMainLoop, 0x47);
  VL_STATE(CallFallAndLand, 0x48) { return vl::CallThen(*this, __eeInput, stFallAndLand, stBurn); }
  VL_STATE(Burn, 0x49);
  VL_STATE(CallAnger, 0x4a) { return vl::CallThen(*this, __eeInput, stAnger, stPreMainLoopDone); }
  VL_STATE(PreMainLoopDone, 0x4b) { return vl::Done(*this); }
  // IDs of these procedures that no step of this one enters.
  VL_RESERVED_STATES({0x13, 0x16}, {0x2e, 0x31}, {0x37, 0x39}, {0x4c, 0x4d});
};
