#pragma once
// Counts events down, typically the deaths of the enemies that name it as their death target. While it
// counts it sits in the music holder's counter slot, from which the HUD draws the count as a bar.
#include <Vorlund/Common/Global.h>

class CMusicHolder;

class VL_API CEnemyCounter : public CRationalEntity {
  VL_ENTITY_CLASS(CEnemyCounter, CRationalEntity, 339)
  static constexpr SLONG SOUND_SELECT = 0x15300;
  static constexpr SLONG MODEL_COUNTER = 0x15301;
  static constexpr SLONG TEXTURE_COUNTER = 0x15302;

  CEntityPointer m_penMusicHolder;  // found on first use
  CTString m_strName;
  INDEX m_iCountFrom;
  INDEX m_iCount;                   // -1 until counting first starts

  const CTString &GetName() const override;
  BOOL IsTargetable() const override;

  CMusicHolder *FindMusicHolder();
  void StartCount();
  void DecrementCount();
  void StopCount();

  VL_MAIN();
  VL_STATE(WaitBeforeCounting, 0x00);
  VL_STATE(ListenForCounts, 0x01);
  VL_STATE(Count, 0x02);
  VL_STATE(AfterCounting, 0x03);
};
