/*
 * Registers a marker with its world as the background viewer, on two paths. Main sets it up as an
 * editor-only entity and registers it only while m_bActive is set, whereas EStart registers it
 * whatever that property says. Both paths do nothing to the world when there is none.
 */
#include <Vorlund/World/BackgroundViewer.h>

VL_PROPERTIES(CBackgroundViewer,
  VL_PROPERTY(BOOL, 0x01, m_bActive, "Active", 'A', TRUE),
  VL_PROPERTY(ENTITYPTR, 0x02, m_penWorldSettingsController, "World settings controller", 'W', nullptr))
VL_COMPONENTS(CBackgroundViewer,
  VL_COMPONENT(MODEL, CBackgroundViewer::MODEL_VIEWER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CBackgroundViewer::TEXTURE_VIEWER, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CBackgroundViewer, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBackgroundViewer, vl::names::BackgroundViewer, "Thumbnails\\BackgroundViewer.tbn")

// EStart registers the viewer whether it is active or not; nothing else is handled, nor passed on.
BOOL CBackgroundViewer::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_slEvent == EStart::Code) {
    if (GetWorld() != nullptr) GetWorld()->SetBackgroundViewer(this);
    return TRUE;
  }
  return FALSE;
}

BOOL CBackgroundViewer::IsImportant() const { return TRUE; }

BOOL CBackgroundViewer::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  if (penTarget == nullptr) return FALSE;
  // The offset tells which property is being set: only the settings controller link is held to one
  // class, and any other pointer takes whatever entity is not null.
  if (slPropertyOffset == (SLONG)offsetof(CBackgroundViewer, m_penWorldSettingsController)) {
    return penTarget->IsOfClass(vl::names::WorldSettingsController);
  }
  return TRUE;
}

BOOL CBackgroundViewer::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_VIEWER, TEXTURE_VIEWER);
  // A name the designer typed stays.
  if (m_strName == "Marker") m_strName = "Background Viewer";
  if (m_bActive && GetWorld() != nullptr) GetWorld()->SetBackgroundViewer(this);
  return TRUE;
}
