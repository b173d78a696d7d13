#pragma once
// A test entity that only reports: shortly after the level starts it writes the graphics library's
// description on the console. Its view hook, which the engine calls only for the entity whose view it
// renders (and nothing makes this one such), says so on the console and prints its name unseen.
#include <Vorlund/Common/Global.h>

class VL_API CVisualEffects : public CRationalEntity {
  VL_ENTITY_CLASS(CVisualEffects, CRationalEntity, 32099)
  static constexpr SLONG MODEL_MARKER = (32099 << 8) + 1;
  static constexpr SLONG TEXTURE_MARKER = (32099 << 8) + 2;
  static constexpr SLONG CLASS_WEAPONS = (32099 << 8) + 3;  // listed; nothing uses it

  CTString m_strName;
  CEntityPointer m_penUnused;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  SLONG GetUsedMemory() override;
  void RenderGameView(CDrawPort *pdp, void *pvUserData) override;

  VL_MAIN();
  VL_STATE(WaitForLevelStart, 0);
  VL_STATE(LevelStarted, 1);
  VL_STATE(Report, 2);
};
