#pragma once
// A level designer's aid: while it stands in a level, the HUD lists the state stack of its target. It
// hands the target to the HUD anew every 0.1 s, so the one that ran last decides what is listed.
#include <Vorlund/Common/Global.h>

class VL_API CEntityStateDisplay : public CRationalEntity {
  VL_ENTITY_CLASS(CEntityStateDisplay, CRationalEntity, 233)
  static constexpr SLONG MODEL_STACK = (233 << 8) + 1;
  static constexpr SLONG TEXTURE_STACK = (233 << 8) + 2;
  static constexpr TIME tmRefresh = 0.1;

  CTString m_strName;
  CEntityPointer m_penTarget;
  // What it last handed the HUD, which keeps only a plain pointer: held here so that the entity stays
  // while the HUD may still list it, also when 'Target' changes between two refreshes. Not saved: the
  // next refresh hands it again.
  CEntityPointer m_penShown;

  ~CEntityStateDisplay() override;
  void OnEnd() override;
  const CTString &GetName() const override { return m_strName; }
  CEntity *GetTarget() const override { return m_penTarget.ep_pen; }

  VL_MAIN();
  VL_STATE(ShowTarget, 0);   // the wait: hands the HUD the target at its start
  VL_STATE(Refreshed, 1);    // the wait is over
  VL_STATE(NextRefresh, 2);  // starts the next wait

private:
  void LeaveHud();
};
