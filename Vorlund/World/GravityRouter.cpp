/*
 * Passes force queries on to a gravity marker that can be exchanged while the world runs. The
 * inherited m_penTarget holds the current marker: Main checks it once, EChangeGravity replaces it,
 * and GetForce reads it afresh at each query.
 */
#include <Vorlund/World/GravityMarker.h>
#include <Vorlund/World/GravityRouter.h>

template VL_API void ClearToDefault<EChangeGravity>(EChangeGravity &);

VL_NO_PROPERTIES(CGravityRouter)
VL_COMPONENTS(CGravityRouter,
  VL_COMPONENT(MODEL, CGravityRouter::MODEL_ROUTER, "EFNMModels\\Editor\\GravityRouter.mdl"),
  VL_COMPONENT(TEXTURE, CGravityRouter::TEXTURE_ROUTER, "EFNMModels\\Editor\\GravityRouter.tex"))
VL_STATES(CGravityRouter, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CGravityRouter, vl::names::GravityRouter, "Thumbnails\\GravityRouter.tbn")

BOOL CGravityRouter::IsImportant() const { return TRUE; }

const CTString &CGravityRouter::GetForceName(INDEX iForce) { return m_strName; }

void CGravityRouter::GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) {
  CEntity *penTarget = m_penTarget.ep_pen;
  // The class is tested at each query because the target can change after Main. Without a gravity
  // marker, both records stay as the caller filled them.
  if (penTarget != nullptr && penTarget->IsOfClass(vl::names::GravityMarker)) {
    penTarget->GetForce(iForce, vPoint, fsGravity, fsField);
  }
}

// The router names itself and not its target, so the controller stays the same when the marker is
// exchanged.
CEntity *CGravityRouter::GetForceController(INDEX iForce) { return this; }

BOOL CGravityRouter::HandleEvent(const CEntityEvent &ee) {
  if (!ee.Is<EChangeGravity>()) return FALSE;
  // The target is stored before the notification, so whoever asks for forces in response gets the
  // new marker.
  m_penTarget = static_cast<const EChangeGravity &>(ee).penNewGravity;
  NotifyGravityChanged();
  return TRUE;
}

BOOL CGravityRouter::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_ROUTER, TEXTURE_ROUTER);
  if (m_strName == "Marker") m_strName = "Gravity Router";
  if (m_penTarget != nullptr && !m_penTarget->IsOfClass(vl::names::GravityMarker)) {
    // The name is read from the target, so the message must come before the pointer is cleared.
    WarningMessage("Entity '%s' is not of Gravity Marker class!", m_penTarget->GetName().c_str());
    m_penTarget = nullptr;
  }
  return TRUE;
}
