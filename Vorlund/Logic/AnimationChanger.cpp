/*
 * On each EStart, packs its animation numbers, loop flags and colours into an EChangeAnim for one
 * target. Main first clears a target that can't use the event, then either ends the entity or
 * waits in WaitStart, which returns to itself after each send. GetAnimData stands apart from that
 * loop: it finds the animation data that a property's number refers to, by looking at the target.
 */
#include <Vorlund/Logic/AnimationChanger.h>
#include <Vorlund/Logic/AnimationHub.h>

VL_PROPERTIES(CAnimationChanger,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Animation changer")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString()),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 3, m_penTarget, "Target", 'T', 0x00FF00FFu, 0, nullptr),
  VL_PROPERTY(ANIMATION, 4, m_iModelAnim, "Model Animation", 'M', 0),
  VL_PROPERTY(BOOL, 5, m_bModelLoop, "Model Looping", 0, FALSE),
  VL_PROPERTY(ANIMATION, 6, m_iTextureAnim, "Texture Animation", 'X', 0),
  VL_PROPERTY(BOOL, 7, m_bTextureLoop, "Texture Looping", 0, FALSE),
  VL_PROPERTY(ANIMATION, 8, m_iLightAnim, "Diffuse Light Animation", 'L', 0),
  VL_PROPERTY(BOOL, 9, m_bLightLoop, "Diffuse Light Looping", 0, FALSE),
  VL_PROPERTY(ANIMATION, 10, m_iAmbientLightAnim, "Ambient Light Animation", 'B', 0),
  VL_PROPERTY(BOOL, 11, m_bAmbientLightLoop, "Ambient Light Looping", 0, FALSE),
  VL_PROPERTY(COLOR, 12, m_colAmbient, "Ambient Light Color", 'A', 0x00007F00u),
  VL_PROPERTY(COLOR, 13, m_colDiffuse, "Diffuse Light Color", 'C', 0x7F7F7F00u))
VL_COMPONENTS(CAnimationChanger,
  VL_COMPONENT(MODEL, CAnimationChanger::MODEL_CHANGER, "EFNMModels\\Editor\\AnimationChanger.mdl"),
  VL_COMPONENT(TEXTURE, CAnimationChanger::TEXTURE_CHANGER, "EFNMModels\\Editor\\AnimationChanger.tex"))
VL_STATES(CAnimationChanger,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitStart, 0x00da0001))
VL_CLASS_RECORD(CAnimationChanger, vl::names::AnimationChanger, "Thumbnails\\AnimationChanger.tbn")

const CTString &CAnimationChanger::GetDescription() const {
  // The text is rebuilt on each call in a mutable member, and the caller gets a reference to it,
  // so a later call changes what an earlier caller still holds. A target named Door gives
  // "->Door".
  if (m_penTarget != nullptr) m_strDescription.PrintF("->%s", m_penTarget->GetName().c_str());
  else m_strDescription.PrintF("-><none>");
  return m_strDescription;
}

CAnimData *CAnimationChanger::GetAnimData(SLONG slPropertyOffset) {
  CEntity *pen = m_penTarget.ep_pen;
  if (CAnimationHub *penHub = vl::OfClass<CAnimationHub>(pen)) pen = penHub->m_apenTarget[0].ep_pen;
  // Tested after the hub step, because a hub whose first slot is empty also leaves nothing to ask.
  if (pen == nullptr) return nullptr;
  // The caller names a property by its offset in this class, so a new animation property needs its
  // own offset and branch here.
  const SLONG slModel = (SLONG)offsetof(CAnimationChanger, m_iModelAnim);
  const SLONG slTexture = (SLONG)offsetof(CAnimationChanger, m_iTextureAnim);
  const SLONG slLight = (SLONG)offsetof(CAnimationChanger, m_iLightAnim);
  const SLONG slAmbient = (SLONG)offsetof(CAnimationChanger, m_iAmbientLightAnim);
  if (pen->IsOfClass(vl::names::ModelHolder2) || pen->IsOfClass(vl::names::MovableModel)) {
    CModelObject *pmo = pen->GetModelObject();
    if (slPropertyOffset == slModel) return pmo != nullptr ? pmo->GetData() : nullptr;
    if (slPropertyOffset == slTexture) return pmo != nullptr ? pmo->mo_toTexture.GetData() : nullptr;
    // The model's light animation is the model class's own: it answers for its property.
    if (slPropertyOffset == slLight) {
      // The offset passed in is valid for the changer only. The target's own property is looked up
      // by name, and its offset is what the target is asked with.
      const CEntityProperty *pep = pen->PropertyForName("Light animation");
      return pep != nullptr ? pen->GetAnimData(pep->ep_slOffset) : nullptr;
    }
  } else if (CLight *penLight = vl::OfClass<CLight>(pen)) {
    if (slPropertyOffset == slLight) return penLight->m_aoLightAnimation.GetData();
    if (slPropertyOffset == slAmbient) return penLight->m_aoAmbientLightAnimation.GetData();
  }
  // Also reached by a known target asked for something it has no branch for, such as a model
  // holder and the ambient animation.
  return CEntity::GetAnimData(slPropertyOffset);
}

// Only the classes that handle EChangeAnim are kept as a target; without one the changer ends here.
BOOL CAnimationChanger::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_CHANGER, TEXTURE_CHANGER);
  // The hub is named separately because PlaysChangeAnim accepts only classes that play the event
  // themselves.
  if (m_penTarget != nullptr && !m_penTarget->IsOfClass(vl::names::AnimationHub) && !vl::PlaysChangeAnim(*m_penTarget)) {
    WarningMessage("Target must be Movable Model AnimationHub ModelHolder2 or Light!");
    m_penTarget = nullptr;
  }
  // Catches both a target that was never set and one cleared just above.
  if (m_penTarget == nullptr) return vl::Done(*this);
  return vl::WaitForEvents(*this, stWaitStart);
}

// Each start sends the values again; the wait goes on.
BOOL CAnimationChanger::WaitStart(const CEntityEvent &__eeInput) {
  return vl::OnEvent<EStart>(*this, __eeInput, [&] {
    EChangeAnim eChange = vl::ChangeFrom(*this);
    // ChangeFrom leaves the ambient animation at 0, so these two are filled in before sending. A
    // hub doesn't store them, so they reach only a direct target.
    eChange.iAmbientLightAnim = m_iAmbientLightAnim;
    eChange.bAmbientLightLoop = m_bAmbientLightLoop;
    if (m_penTarget != nullptr) m_penTarget->SendEvent(eChange);
    return vl::WaitForEvents(*this, stWaitStart);
  });
}
