#pragma once
// The eyeman: a small biter that flies and walks, in two characters. In the air it bites once, on the
// ground it punches twice; either lands only on a target still within reach. The invisible one is all
// but transparent and scores double, and a lava soldier wears its own skin. While it walks or runs it
// mumbles on a channel of its own.
#include <Vorlund/Enemies/Roster/RosterFly.h>
#include <span>

enum EyemanChar : INDEX { EYC_SOLDIER = 0, EYC_SERGEANT = 1 };
VL_DECLARE_ENUM(EyemanChar);
enum EyemanEnv : INDEX { EYE_NORMAL = 0, EYE_LAVA = 1 };
VL_DECLARE_ENUM(EyemanEnv);

class VL_API CEyeman : public vl::roster::Flyer {
  VL_ENTITY_CLASS(CEyeman, vl::roster::Flyer, 323)
  VL_RECORD_BASE(CEnemyFly)
  static constexpr SLONG CLASS_BASE = 0x14300;
  static constexpr SLONG MODEL_EYEMAN = 0x14301;
  static constexpr SLONG TEXTURE_SOLDIER = 0x14302;
  static constexpr SLONG TEXTURE_SERGEANT = 0x14303;
  static constexpr SLONG TEXTURE_LAVA = 0x14305;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x14304;
  static constexpr SLONG SOUND_IDLE = 0x14332;
  static constexpr SLONG SOUND_SIGHT = 0x14333;
  static constexpr SLONG SOUND_WOUND = 0x14334;
  static constexpr SLONG SOUND_BITE = 0x14335;
  static constexpr SLONG SOUND_PUNCH = 0x14336;
  static constexpr SLONG SOUND_DEATH = 0x14337;
  static constexpr SLONG SOUND_MUMBLE = 0x14338;

  // Animations of the eyeman model.
  static constexpr INDEX ANIM_LANDING = 1;
  static constexpr INDEX ANIM_TAKE_OFF = 2;
  static constexpr INDEX ANIM_PUNCHES = 3;
  static constexpr INDEX ANIM_FLY = 4;
  static constexpr INDEX ANIM_BITE = 5;
  static constexpr INDEX ANIM_DEATH_BACK = 6;   // on the ground, hit from behind
  static constexpr INDEX ANIM_DEATH_FRONT = 7;  // on the ground, hit from the front
  static constexpr INDEX ANIM_DEATH_AIR = 8;
  static constexpr INDEX ANIM_WOUND_FRONT = 9;  // on the ground, a strong hit from the front
  static constexpr INDEX ANIM_WOUND_BACK = 10;  // on the ground, a strong hit from behind
  static constexpr INDEX ANIM_STAND = 11;
  static constexpr INDEX ANIM_WOUND1 = 12;      // on the ground, a weak hit
  static constexpr INDEX ANIM_WOUND2 = 13;
  static constexpr INDEX ANIM_WOUND3 = 14;
  static constexpr INDEX ANIM_WOUND_AIR1 = 15;
  static constexpr INDEX ANIM_WOUND_AIR2 = 16;
  static constexpr INDEX ANIM_WALK = 17;
  static constexpr INDEX ANIM_RUN = 18;
  // Collision boxes of the eyeman model.
  static constexpr INDEX BOX_GROUND = 0;
  static constexpr INDEX BOX_AIR = 1;
  static constexpr INDEX BOX_DEAD = 2;

  // A character: its row, its numbers in the air, its size and the body's burst.
  struct Character {
    vl::roster::Variant variant = {};
    vl::roster::AirVariant air = {};
    FLOAT fStretch = 1;
    FLOAT fBlowUpSize = 2;
    SLONG idLavaTexture = -1;  // none: the character wears its own texture in lava too
  };
  // The rows of the characters in the order of the enumeration.
  static std::span<const Character> Characters();
  static const Character &CharacterOf(EyemanChar eyc);

  // ---- properties
  EyemanChar m_eycChar;
  BOOL m_bInvisible;
  EyemanEnv m_eyeEnv;
  BOOL m_bMumbling;
  CSoundObject m_soMumble;

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  const vl::roster::Flight &RosterFlight() const override;
  const Character &MyCharacter() const { return CharacterOf(m_eycChar); }
  void Precache() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  BOOL MayMoveToAttack() override;
  const vl::roster::GaitLoop &RosterGaitLoop() const override;
  void StartGaitSound() override { StartMumbling(); }
  void StopGaitSound() override { StopMumbling(); }
  INDEX AnimForDamage(FLOAT fDamage) override;
  INDEX AnimForDeath() override;

  void StartMumbling();
  void StopMumbling();
  // A blow at the current enemy when it is still within reach; whether it landed.
  BOOL BlowWithinReach(FLOAT fReach, FLOAT fDamage);
  // The blood cloud of a bite, somewhere on the eyeman's front.
  void SpawnBiteBlood();

  // ---- states, in the order they run
  VL_MAIN();
  // The bite in the air.
  VL_STATE(FlyHit, 0x00);
  VL_STATE(WaitBite, 0x01) { return vl::OnTimer(*this, __eeInput, stBite); }
  VL_STATE(Bite, 0x02);
  VL_STATE(WaitAfterBite, 0x03) { return vl::OnTimer(*this, __eeInput, stBiteDone); }
  VL_STATE(BiteDone, 0x04);
  // The two punches on the ground.
  VL_STATE(GroundHit, 0x05);
  VL_STATE(WaitFirstPunch, 0x06) { return vl::OnTimer(*this, __eeInput, stFirstPunch); }
  VL_STATE(FirstPunch, 0x07);
  VL_STATE(WaitSecondPunch, 0x08) { return vl::OnTimer(*this, __eeInput, stSecondPunch); }
  VL_STATE(SecondPunch, 0x09);
  VL_STATE(WaitAfterPunches, 0x0a) { return vl::OnTimer(*this, __eeInput, stPunchesDone); }
  VL_STATE(PunchesDone, 0x0b);
};
