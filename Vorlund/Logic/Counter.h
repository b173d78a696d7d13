#pragma once
// A visible countdown: triggered, it counts down from "Count start" to zero, faster and faster, shows
// the count bit by bit on up to ten placed models (animation 0 a bit off, 1 on), clicks with a rising
// pitch as the lowest bit flips, and at zero triggers its "Zero target" once. After that it is done.
#include <Vorlund/Common/Global.h>

class VL_API CCounter : public CRationalEntity {
  VL_ENTITY_CLASS(CCounter, CRationalEntity, 232)
  static constexpr SLONG SOUND_SELECT = (232 << 8) + 0;
  static constexpr SLONG MODEL_COUNTER = (232 << 8) + 1;
  static constexpr SLONG TEXTURE_COUNTER = (232 << 8) + 2;
  static constexpr INDEX ctBits = 10;

  FLOAT m_fCountdownSpeed;  // seconds until a step is a whole 1 per tick
  CEntityPointer m_penTarget;
  FLOAT m_fCount;
  FLOAT m_tmStarted;        // when the countdown running now began
  CTString m_strName;
  CSoundObject m_soSound;
  INDEX m_iCountFrom;
  CEntityPointer m_apenBit[ctBits];

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitForLevelStart, 5);
  VL_STATE(LevelStarted, 6);
  VL_STATE(WaitForTriggers, 7);
  VL_STATE(EndMain, 8);
  VL_STATE(CountDown, 0);   // called on a trigger; returns at zero
  VL_STATE(NextTick, 3);
  VL_STATE(TickWait, 1);
  VL_STATE(CountStep, 2);
  VL_STATE(AfterLoop, 4);   // never entered: the loop ends only by returning

private:
  void DisplayNumber();
  FLOAT ClickPitch() const;
};
