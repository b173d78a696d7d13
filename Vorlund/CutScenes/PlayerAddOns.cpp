#include <Vorlund/CutScenes/PlayerAddOns.h>

VL_PROPERTIES(CPlayerController,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("PlayerController")),
  VL_PROPERTY(ENTITYPTR, 2, m_penWeapons, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 3, m_penPlayer, "", 0, nullptr))
VL_COMPONENTS(CPlayerController,
  VL_COMPONENT(MODEL, CPlayerController::MODEL_CONTROLLER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerController::TEXTURE_CONTROLLER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES(CPlayerController,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeSearch, 0x106d0000),
  VL_STEP(WaitForever, 0x106d0001))
VL_CLASS_RECORD(CPlayerController, vl::names::PlayerController, "Thumbnails\\MessageHolder.tbn")

VL_PROPERTIES(CFlashlight,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Flashlight")),
  VL_PROPERTY(ENTITYPTR, 2, m_penWeapons, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 3, m_penPlayer, "", 0, nullptr))
VL_COMPONENTS(CFlashlight,
  VL_COMPONENT(MODEL, CFlashlight::MODEL_FLASHLIGHT, "EFNMModels\\Editor\\SpotLight.mdl"),
  VL_COMPONENT(TEXTURE, CFlashlight::TEXTURE_FLASHLIGHT, "EFNMModels\\Editor\\SpotLight.tex"))
VL_STATES(CFlashlight,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeSearch, 0x106e0000),
  VL_STEP(WaitForever, 0x106e0001))
VL_CLASS_RECORD(CFlashlight, vl::names::Flashlight, "Thumbnails\\Light.tbn")

void FindPlayerAndWeapons(CEntity &enSearcher, CEntityPointer &penPlayer, CEntityPointer &penWeapons) {
  CWorld *pwo = enSearcher.GetWorld();
  if (pwo == nullptr) return;
  pwo->ForEachEntity([&](CEntity *pen) {
    if (pen->IsOfClass(vl::names::PlayerWeapons)) penWeapons = pen;
    if (pen->IsOfClass(vl::names::Player)) penPlayer = pen;
  });
}

namespace {

// Both add-ons start seen in the editor only and look for the player and its weapons once their first
// 0.1 s has passed; then they wait for what the add-ons will make them do.
template <class C> BOOL StartAddOn(C &en, SLONG idModel, SLONG idTexture) {
  vl::InitAsEditorOnly(en, idModel, idTexture);
  return vl::WaitFor(en, 0.1f, C::stWaitBeforeSearch);
}
template <class C> BOOL WaitThenSearch(C &en, const CEntityEvent &ee) {
  return vl::OnTimer(en, ee, [&] {
    FindPlayerAndWeapons(en, en.m_penPlayer, en.m_penWeapons);
    return vl::WaitForever(en);
  });
}

}  // namespace

BOOL CPlayerController::Main(const CEntityEvent &__eeInput) {
  return StartAddOn(*this, MODEL_CONTROLLER, TEXTURE_CONTROLLER);
}
BOOL CPlayerController::WaitBeforeSearch(const CEntityEvent &__eeInput) { return WaitThenSearch(*this, __eeInput); }

BOOL CFlashlight::Main(const CEntityEvent &__eeInput) { return StartAddOn(*this, MODEL_FLASHLIGHT, TEXTURE_FLASHLIGHT); }
BOOL CFlashlight::WaitBeforeSearch(const CEntityEvent &__eeInput) { return WaitThenSearch(*this, __eeInput); }
