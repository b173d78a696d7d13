/*
 * Gives a marker its name, its single target and the answers the editor needs to lay a route
 * through it. The descriptions and route answers are built by static helpers that write into the
 * caller's strings, so other entities can share them.
 */
#include <Vorlund/World/Marker.h>

// The description stands second although its ID ends in 3; the target has a link colour of its own.
VL_PROPERTIES(CMarker,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', "Marker"),
  VL_PROPERTY(STRING, 0x03, m_strDescription, "", 0, ""),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 0x02, m_penTarget, "Target", 'T', 0x007F00FFu, 0, nullptr))
VL_COMPONENTS(CMarker,
  VL_COMPONENT(MODEL, CMarker::MODEL_MARKER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CMarker, vl::names::Marker, "Thumbnails\\Marker.tbn")

SLONG CMarker::GetUsedMemory() {
  // Only the size added to CEntity is counted, since the base has already reported its own.
  SLONG slUsed = CEntity::GetUsedMemory() + (SLONG)(sizeof(CMarker) - sizeof(CEntity));
  return slUsed + m_strName.Length() + m_strDescription.Length();
}

const CTString &CMarker::GetName() const { return m_strName; }

// Returns the string passed in, so the result lives as long as that string and changes when it is
// next filled.
const CTString &CMarker::DescribeTarget(CTString &strDescription, const CEntity *penTarget) {
  if (penTarget != nullptr) strDescription.PrintF("->%s", penTarget->GetName().c_str());
  else strDescription.PrintF("-><none>");
  return strDescription;
}

const CTString &CMarker::GetDescription() const { return DescribeTarget(m_strDescription, m_penTarget); }

CEntity *CMarker::GetTarget() const { return m_penTarget.ep_pen; }
BOOL CMarker::IsTargetable() const { return TRUE; }
BOOL CMarker::IsMarker() const { return TRUE; }

// The result is always TRUE, which lets an override return this call directly as its own answer.
BOOL CMarker::TargetedRoute(CTString &strTargetProperty, const char *strProperty) {
  strTargetProperty = strProperty;
  return TRUE;
}

BOOL CMarker::TargetedRoute(CTFileName &fnmMarkerClass, CTString &strTargetProperty, const char *strMarkerClass,
                            const char *strProperty) {
  fnmMarkerClass = CTFileName(strMarkerClass);
  return TargetedRoute(strTargetProperty, strProperty);
}

BOOL CMarker::MovesByTargetedRoute(CTString &strTargetProperty) const { return TargetedRoute(strTargetProperty); }

// A route of plain markers grows with plain markers.
BOOL CMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  // A derived marker class that should continue its route with its own kind has to override this
  // with its own class file.
  return TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\Marker.ecl");
}

// Seen only in the editor; touches nothing and handles no event.
BOOL CMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  return TRUE;
}
