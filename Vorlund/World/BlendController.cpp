/*
 * Turns activation events into time stamps on the world settings controller. HandleEvent finds the
 * controller through GetWSC, picks the fields that belong to the marker's blend type and writes
 * the current tick time into them. The marker keeps no blend state of its own, so two markers of
 * one type write the same fields and the later event wins.
 */
#include <Vorlund/World/BlendController.h>
#include <Vorlund/World/WorldSettingsController.h>

VL_ENUM_DESCRIPTOR(BlendControllerType, {BCT_NONE, "None"}, {BCT_PYRAMID_PLATES, "Appear pyramid plates"},
                   {BCT_ACTIVATE_PLATE_1, "Activate plate 1"}, {BCT_ACTIVATE_PLATE_2, "Activate plate 2"},
                   {BCT_ACTIVATE_PLATE_3, "Activate plate 3"}, {BCT_ACTIVATE_PLATE_4, "Activate plate 4"},
                   {BCT_PYRAMID_MORPH_ROOM, "Pyramid morph room"});
template VL_API void ClearToDefault<BlendControllerType>(BlendControllerType &);

VL_PROPERTIES(CBlendController,
  VL_PROPERTY_ENUM(BlendControllerType, 0x01, m_bctBlendType, "Blend type", 'Y', BCT_NONE))
VL_COMPONENTS(CBlendController,
  VL_COMPONENT(MODEL, CBlendController::MODEL_BLEND_CONTROLLER, "EFNMModels\\Editor\\BlendController.mdl"),
  VL_COMPONENT(TEXTURE, CBlendController::TEXTURE_BLEND_CONTROLLER, "EFNMModels\\Editor\\BlendController.tex"))
VL_STATES(CBlendController, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBlendController, vl::names::BlendController, "Thumbnails\\BlendController.tbn")

namespace {

// The on and off times of a plate; nullptr for the types that are not plates.
std::pair<FLOAT *, FLOAT *> PlateTimes(CWorldSettingsController &wsc, BlendControllerType bct) {
  // The pair points into the controller itself, so a write through it changes the controller; the
  // pointers are used only within the event that asked for them.
  switch (bct) {
    case BCT_ACTIVATE_PLATE_1: return {&wsc.m_tmPlate1On, &wsc.m_tmPlate1Off};
    case BCT_ACTIVATE_PLATE_2: return {&wsc.m_tmPlate2On, &wsc.m_tmPlate2Off};
    case BCT_ACTIVATE_PLATE_3: return {&wsc.m_tmPlate3On, &wsc.m_tmPlate3Off};
    case BCT_ACTIVATE_PLATE_4: return {&wsc.m_tmPlate4On, &wsc.m_tmPlate4Off};
    default: return {nullptr, nullptr};
  }
}

}  // namespace

// Nothing is passed on: the controller only writes times, and never claims an event.
BOOL CBlendController::HandleEvent(const CEntityEvent &ee) {
  CWorldSettingsController *pwsc = GetWSC(this);
  if (pwsc == nullptr) return FALSE;
  const TIME tmNow = _pTimer->CurrentTick();
  const auto [ptmOn, ptmOff] = PlateTimes(*pwsc, m_bctBlendType);
  // For example, plate 2 activated at 40 gets on 40 and off 1000000; deactivated at 55, it keeps
  // on 40 and gets off 55. Another activation moves both again. BCT_NONE has no times, so it
  // writes nothing.
  if (ee.ee_slEvent == EActivate::Code) {
    if (m_bctBlendType == BCT_PYRAMID_PLATES) pwsc->m_tmPlatesAppear = tmNow;
    else if (m_bctBlendType == BCT_PYRAMID_MORPH_ROOM) pwsc->m_tmMorphRoomOn = tmNow;
    else if (ptmOn != nullptr) {
      // On until a deactivation says otherwise.
      *ptmOn = tmNow;
      *ptmOff = 1000000.0f;
    }
  } else if (ee.ee_slEvent == EDeactivate::Code) {
    // The plates' appearance and the morph room cannot be undone.
    if (ptmOff != nullptr) *ptmOff = tmNow;
  }
  return FALSE;
}

BOOL CBlendController::IsImportant() const { return TRUE; }

BOOL CBlendController::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_BLEND_CONTROLLER, TEXTURE_BLEND_CONTROLLER);
  return TRUE;
}
