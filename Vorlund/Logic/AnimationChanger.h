#pragma once
// Holds one set of animation values and light colours and sends it, as EChangeAnim, to its target each
// time it is started: a model holder, a movable model, a light, or a hub that passes it on.
#include <Vorlund/World/Light.h>

class VL_API CAnimationChanger : public CRationalEntity {
  VL_ENTITY_CLASS(CAnimationChanger, CRationalEntity, 218)
  static constexpr SLONG MODEL_CHANGER = (218 << 8) + 1;
  static constexpr SLONG TEXTURE_CHANGER = (218 << 8) + 2;

  CTString m_strName;
  mutable CTString m_strDescription;  // written by GetDescription
  CEntityPointer m_penTarget;
  INDEX m_iModelAnim;
  BOOL m_bModelLoop;
  INDEX m_iTextureAnim;
  BOOL m_bTextureLoop;
  INDEX m_iLightAnim;
  BOOL m_bLightLoop;
  INDEX m_iAmbientLightAnim;
  BOOL m_bAmbientLightLoop;
  COLOR m_colAmbient;
  COLOR m_colDiffuse;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget.ep_pen; }
  BOOL IsTargetable() const override { return TRUE; }
  // The editor lists the animations of the entity the values go to (through a hub, its first target).
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;

  VL_MAIN();
  VL_STATE(WaitStart, 1);
};

namespace vl {
// Whether the entity's own class takes EChangeAnim and plays it (the exact class, by name).
inline bool PlaysChangeAnim(const CEntity &en) {
  return en.IsOfClass(names::ModelHolder2) || en.IsOfClass(names::MovableModel) || en.IsOfClass(names::Light);
}

// A change from what a changer and a hub both hold under the same member names; the ambient animation
// stays 0, played once, for the hub keeps none.
template <class Holder> EChangeAnim ChangeFrom(const Holder &h) {
  EChangeAnim eChange;
  eChange.iModelAnim = h.m_iModelAnim;
  eChange.bModelLoop = h.m_bModelLoop;
  eChange.iTextureAnim = h.m_iTextureAnim;
  eChange.bTextureLoop = h.m_bTextureLoop;
  eChange.iLightAnim = h.m_iLightAnim;
  eChange.bLightLoop = h.m_bLightLoop;
  eChange.colAmbient = h.m_colAmbient;
  eChange.colDiffuse = h.m_colDiffuse;
  return eChange;
}
}  // namespace vl
