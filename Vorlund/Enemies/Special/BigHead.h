#pragma once
// The big head: a harmless small figure with a big head for scripted scenes. It walks up to a player,
// says its name (a sound the level gives) and loses interest for half a minute; a zombie or a saint
// mutters its own line while it walks. It may sleep until triggered, or ignore players altogether.
#include <Vorlund/Enemies/Roster/RosterShape.h>

enum BigHeadType : INDEX { BHT_NORMAL = 0, BHT_ZOMBIE = 1, BHT_SAINT = 2 };
VL_DECLARE_ENUM(BigHeadType);

class VL_API CBigHead : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CBigHead, vl::roster::Shape<CEnemyBase>, 340)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x15401;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x15402;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15403;
  static constexpr SLONG MODEL_BODY = 0x1540A;
  static constexpr SLONG TEXTURE_BODY = 0x1540B;
  static constexpr SLONG MODEL_HEAD = 0x1540C;
  static constexpr SLONG MODEL_HORNS = 0x1540D;
  static constexpr SLONG TEXTURE_HORNS = 0x1540E;
  static constexpr SLONG MODEL_AURA = 0x1540F;
  static constexpr SLONG TEXTURE_AURA = 0x15410;
  static constexpr SLONG SOUND_IDLE = 0x15432;
  static constexpr SLONG SOUND_SIGHT = 0x15433;
  static constexpr SLONG SOUND_WOUND = 0x15434;
  static constexpr SLONG SOUND_DEATH = 0x15435;
  static constexpr SLONG SOUND_ZOMBIE_LINE = 0x15436;
  static constexpr SLONG SOUND_SAINT_LINE = 0x15437;

  // Animations of the body.
  static constexpr INDEX ANIM_STAND = 3;
  static constexpr INDEX ANIM_WALK = 4;
  static constexpr INDEX ANIM_WOUND = 6;
  static constexpr INDEX ANIM_DEATH = 7;
  static constexpr INDEX ANIM_SAY_NAME = 12;
  static constexpr INDEX ANIM_WALK_ZOMBIE = 44;
  static constexpr INDEX ANIM_WALK_SAINT = 45;
  static constexpr INDEX ANIM_SLEEP = 46;
  static constexpr INDEX ANIM_WAKE_UP = 47;
  // The head on the body; the zombie's horns and the saint's aura.
  static constexpr INDEX ATTACH_HEAD = 0;
  static constexpr INDEX ATTACH_HORNS = 1;
  static constexpr INDEX ATTACH_AURA = 2;

  // ---- properties
  CTFileName m_fnmHeadTexture;
  CTFileName m_fnmNameSound;
  FLOAT m_tmNameSaid;          // when it said its name last
  BigHeadType m_bhtType;
  BOOL m_bIgnorePlayer;
  BOOL m_bWalkSoundPlayed;     // a walking line has played since its last other voice sound
  BOOL m_bSleeping;
  FLOAT m_tmWalkSound;         // when its walking line played last
  FLOAT m_fWalkSoundFrequency; // the shortest time between two walking lines

  // ---- members outside the property table
  CAutoPrecacheSound m_apsNameSound;
  CAutoPrecacheTexture m_aptHeadTexture;

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  void WalkingAnim() override;
  void RunningAnim() override;
  void IdleSound() override;
  void SightSound() override;
  void WoundSound() override;
  void DeathSound() override;

  // Its kind's line while it walks, at most once per "Walk sound frequency" unless another voice
  // sound came between.
  void WalkingLine();
  // The level's head texture on the head; the default stays when it cannot be loaded.
  void PutOnHeadTexture();

  // ---- states, in the order they run
  VL_MAIN();
  // Fire: near enough, it says its name and drops its target.
  VL_STATE(Fire, 0x00);
  VL_STATE(SayName, 0x01);
  VL_STATE(WaitNameSaid, 0x02);
  VL_STATE(NameSaid, 0x03);
  VL_STATE(Sleep, 0x04);
  VL_STATE(Asleep, 0x05);
  VL_STATE(WakeUp, 0x07);
  VL_STATE(WaitWakeUp, 0x08);
  VL_STATE(Awake, 0x09);
  // Asleep from the start until triggered.
  VL_STATE(PreMainLoop, 0x0a);
  VL_STATE(AwaitSleep, 0x0b);
  VL_STATE(SleepOver, 0x0c);
  // IDs of the sleep and of the start that no step enters.
  VL_RESERVED_STATES(0x06, 0x0d);
};
