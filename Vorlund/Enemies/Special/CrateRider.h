#pragma once
// The crate rider: a crate with two seated characters for scripted sequences, driving along the
// framework's routes with its engine sound. Blind and voiceless, it dies at the first point of damage
// and is worth nothing to its killer.
#include <Vorlund/Enemies/Roster/RosterShape.h>

class VL_API CCrateRider : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CCrateRider, vl::roster::Shape<CEnemyBase>, 341)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x15501;
  static constexpr SLONG CLASS_DEBRIS = 0x15502;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x15503;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15504;
  static constexpr SLONG MODEL_RIDER = 0x1550A;
  static constexpr SLONG TEXTURE_RIDER = 0x1550B;
  static constexpr SLONG MODEL_HEAD = 0x1550C;
  static constexpr SLONG MODEL_CRATE = 0x1550D;
  static constexpr SLONG TEXTURE_CRATE = 0x1550E;
  static constexpr SLONG TEXTURE_BRIDGE_BUMP = 0x1550F;

  // Animations of the crate, and of its riders.
  static constexpr INDEX ANIM_CRATE_STAND = 0;
  static constexpr INDEX ANIM_CRATE_DRIVE = 1;
  static constexpr INDEX ANIM_DRIVE_FRONT = 8;
  static constexpr INDEX ANIM_DRIVE_BACK = 9;
  static constexpr INDEX ANIM_STAND_FRONT = 10;
  static constexpr INDEX ANIM_STAND_BACK = 11;
  // The riders on the crate; the head on a rider.
  static constexpr INDEX ATTACH_FRONT_RIDER = 0;
  static constexpr INDEX ATTACH_BACK_RIDER = 1;
  static constexpr INDEX ATTACH_HEAD = 0;

  // ---- properties
  CTFileName m_fnmHeadTexture1;
  CTFileName m_fnmHeadTexture2;
  CTFileName m_fnmDriveSound;

  // ---- members outside the property table
  CAutoPrecacheSound m_apsDriveSound;
  CAutoPrecacheTexture m_aptHeadTexture1;
  CAutoPrecacheTexture m_aptHeadTexture2;

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  void StandingAnim() override;
  void WalkingAnim() override;
  void RunningAnim() override;
  void RotatingAnim() override;

  // A rider on the crate at that attachment, wearing the level's head texture when it loads.
  void AddRider(INDEX iAttachment, const CTFileName &fnmHeadTexture);
  // Each rider's animation, by its row.
  void AnimateRiders(INDEX iFront, INDEX iBack, ULONG ulFlags);

  // ---- states
  VL_MAIN();
};
