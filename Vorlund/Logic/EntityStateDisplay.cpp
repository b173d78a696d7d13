/*
 * Keeps the HUD's state listing pointed at the chosen target through an endless cycle of short
 * waits. NextRefresh starts a wait, ShowTarget hands over the target as it begins, and Refreshed
 * leads back to NextRefresh. m_penShown holds the entity the HUD was given, and both the
 * destructor and OnEnd withdraw it.
 */
#include <Vorlund/Logic/EntityStateDisplay.h>
#include <Vorlund/Common/StateStackTarget.h>

VL_PROPERTIES(CEntityStateDisplay,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("EntityStateDisplay")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penTarget, "Target", 'T', 0x007F00FFu, 0, nullptr))
VL_COMPONENTS(CEntityStateDisplay,
  VL_COMPONENT(MODEL, CEntityStateDisplay::MODEL_STACK, "EFNMModelsMP\\Editor\\Debug_EntityStack.mdl"),
  VL_COMPONENT(TEXTURE, CEntityStateDisplay::TEXTURE_STACK, "EFNMModelsMP\\Editor\\Debug_EntityStack.tex"))
VL_STATES(CEntityStateDisplay,
  VL_PROCEDURE(Main, 1),
  VL_STEP(ShowTarget, 0x00e90000),
  VL_STEP(Refreshed, 0x00e90001),
  VL_STEP(NextRefresh, 0x00e90002))
VL_CLASS_RECORD(CEntityStateDisplay, vl::names::EntityStateDisplay, "Thumbnails\\EntityStateDisplay.tbn")

CEntityStateDisplay::~CEntityStateDisplay() { SetStateStackTarget(nullptr); }

// Leaving the world ends the listing at once, also while other entities still hold this one.
void CEntityStateDisplay::OnEnd() {
  LeaveHud();
  CRationalEntity::OnEnd();
}

void CEntityStateDisplay::LeaveHud() {
  // The HUD's pointer is cleared before the reference is dropped; the other way round it could
  // briefly point to an entity that is gone.
  SetStateStackTarget(nullptr);
  m_penShown = nullptr;
}

BOOL CEntityStateDisplay::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_STACK, TEXTURE_STACK);
  GetModelObject()->StretchModel(FLOAT3D(0.4f, 0.4f, 0.4f));
  ModelChangeNotify();
  return vl::GoOn(*this, stNextRefresh);
}

BOOL CEntityStateDisplay::NextRefresh(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmRefresh, stShowTarget); }

BOOL CEntityStateDisplay::ShowTarget(const CEntityEvent &__eeInput) {
  // The target is read once per wait, so a changed one is listed within about 0.1 s.
  if (__eeInput.Is<EBegin>()) {
    m_penShown = m_penTarget;
    SetStateStackTarget(m_penShown.ep_pen);
  }
  return vl::OnTimer(*this, __eeInput, stRefreshed);
}

BOOL CEntityStateDisplay::Refreshed(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNextRefresh); }
