#pragma once
// A tactic for the enemies that name it: how they bend their approach to the player so that a group does
// not run straight at it. Each enemy draws its own values from the five parameters when its tactic
// starts; triggering the holder starts it anew for all of them.
#include <Vorlund/Common/Global.h>

enum TacticType : INDEX {
  TCT_NONE = 0,
  TCT_DAMP_ANGLE_STRAFE = 1,        // an angle to the side that fades with distance and time
  TCT_PARALLEL_RANDOM_DISTANCE = 2, // a lateral distance kept from the line from its start to the player
  TCT_STATIC_RANDOM_V_DISTANCE = 3, // a fixed angle for a while
};
VL_DECLARE_ENUM(TacticType);

class VL_API CTacticsHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CTacticsHolder, CRationalEntity, 235)
  static constexpr SLONG MODEL_HOLDER = 0xEB01;
  static constexpr SLONG TEXTURE_HOLDER = 0xEB02;

  CTString m_strName;
  CTString m_strDescription;
  TacticType m_tctType;
  // Per type (InitializeTactics): the bounds of the side's angle or steering, the fade, the durations.
  FLOAT m_fParam1;
  FLOAT m_fParam2;
  FLOAT m_fParam3;
  FLOAT m_fParam4;
  FLOAT m_fParam5;
  FLOAT m_tmLastActivation;  // an enemy whose tactic started before this starts it again

  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override;

  VL_MAIN();
  VL_STATE(WatchLoop, 0);
  VL_STATE(WaitForTrigger, 1);
  VL_STATE(Triggered, 2);
  VL_STATE(WaitAfterTrigger, 3);
  VL_STATE(PauseOver, 4);
  VL_STATE(WatchLoopEnd, 5);
};
