#pragma once
// A point of the final boss's route through the city, chained by "Target": the boss carries out each
// marker's action in turn. Triggered, a marker relays a command to the boss named in "Devil" by its
// action. It names itself after its action.
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/World/Marker.h>

enum DevilActionType : INDEX {
  DAT_NONE = 0,
  DAT_WALK = 1,
  DAT_RISE = 2,
  DAT_ROAR = 3,
  DAT_PUNCH_LEFT = 4,
  DAT_PUNCH_RIGHT = 5,
  DAT_HIT_GROUND = 6,
  DAT_JUMP = 7,
  DAT_WAIT = 8,
  DAT_STOP_DESTROYING = 9,
  DAT_NEXT_ACTION = 10,
  DAT_GRAB_LOWER_WEAPONS = 11,
  DAT_STOP_MOVING = 12,
  DAT_JUMP_INTO_PYRAMID = 13,
  DAT_SMASH_LEFT = 14,
  DAT_SMASH_RIGHT = 15,
  DAT_PUNCH = 16,
  DAT_SMASH = 17,
  DAT_FORCE_ATTACK_RADIUS = 18,
  DAT_TELEPORT_INTO_PYRAMID = 19,
  DAT_DECREASE_ATTACK_RADIUS = 20,
};
VL_DECLARE_ENUM(DevilActionType);

class VL_API CDevilMarker : public CMarker {
  VL_ENTITY_CLASS(CDevilMarker, CMarker, 338)
  static constexpr SLONG MODEL_MARKER = 0x15201;
  static constexpr SLONG TEXTURE_MARKER = 0x15202;

  DevilActionType m_datAction;
  INDEX m_iWaitIdles;
  CEntityPointer m_penDevil;
  CEntityPointer m_penTrigger;
  CEntityPointer m_penDestroyTarget1;
  CEntityPointer m_penDestroyTarget2;
  FLOAT m_fAttackRadius;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  const CTString &GetDescription() const override;
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;

  // The command a trigger relays, filled; FALSE where the action relays none or lacks what it needs.
  BOOL CommandFor(EDevilCommand &edc) const;

  VL_MAIN();
};
