#pragma once
// Rewrites a tactics holder's tactic when triggered, which starts it anew for every enemy that uses it.
#include <Vorlund/Enemies/Framework/TacticsHolder.h>

class VL_API CTacticsChanger : public CRationalEntity {
  VL_ENTITY_CLASS(CTacticsChanger, CRationalEntity, 236)
  static constexpr SLONG MODEL_CHANGER = 0xEC01;
  static constexpr SLONG TEXTURE_CHANGER = 0xEC02;

  CTString m_strName;
  CTString m_strDescription;
  // What it writes into the holder.
  TacticType m_tctType;
  FLOAT m_fParam1;
  FLOAT m_fParam2;
  FLOAT m_fParam3;
  FLOAT m_fParam4;
  FLOAT m_fParam5;
  CEntityPointer m_penTacticsHolder;

  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override;

  VL_MAIN();
  VL_STATE(WaitBeforeStart, 0);
  VL_STATE(Started, 1);
  VL_STATE(WatchLoop, 2);
  VL_STATE(WaitForTrigger, 3);
  VL_STATE(Triggered, 4);
  VL_STATE(WaitAfterTrigger, 5);
  VL_STATE(PauseOver, 6);
  VL_STATE(WatchLoopEnd, 7);
};
