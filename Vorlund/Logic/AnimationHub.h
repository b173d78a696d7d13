#pragma once
// Passes an EChangeAnim on to up to ten targets in order, each after its own delay; the first target
// not set ends the round.
#include <Vorlund/World/Light.h>

class VL_API CAnimationHub : public CRationalEntity {
  VL_ENTITY_CLASS(CAnimationHub, CRationalEntity, 228)
  static constexpr SLONG MODEL_HUB = (228 << 8) + 1;
  static constexpr SLONG TEXTURE_HUB = (228 << 8) + 2;
  static constexpr INDEX ctTargets = 10;

  CTString m_strName;
  mutable CTString m_strDescription;  // written by GetDescription
  FLOAT m_fDelayEach;
  CEntityPointer m_apenTarget[ctTargets];
  FLOAT m_afDelay[ctTargets];
  // The event being passed on. The hub keeps no ambient animation: it forwards ambient animation 0, once.
  INDEX m_iModelAnim;
  BOOL m_bModelLoop;
  INDEX m_iTextureAnim;
  BOOL m_bTextureLoop;
  INDEX m_iLightAnim;
  BOOL m_bLightLoop;
  COLOR m_colAmbient;
  COLOR m_colDiffuse;
  INDEX m_iNextTarget;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitLoop, 9);
  VL_STATE(WaitChange, 7);
  VL_STATE(Forward, 0);
  VL_STATE(NextTarget, 4);
  VL_STATE(Delay, 1);
  VL_STATE(Serve, 2);
  VL_STATE(Send, 3);
  VL_STATE(Forwarded, 5);
  VL_STATE(EndForwarding, 6);

private:
  void Store(const EChangeAnim &eChange);
};
