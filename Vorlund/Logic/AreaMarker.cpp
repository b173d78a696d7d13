/*
 * Gives a box set in the editor in world coordinates on request, computed from the marker's
 * placement at the time of the call, while Main only sets up the editor model.
 */
#include <Vorlund/Logic/AreaMarker.h>

VL_PROPERTIES(CAreaMarker,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("AreaMarker")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FLOATAABBOX3D, 3, m_boxArea, "Area box", 'B', FLOATaabbox3D(FLOAT3D(0, 0, 0), FLOAT3D(10, 10, 10))))
VL_COMPONENTS(CAreaMarker,
  VL_COMPONENT(MODEL, CAreaMarker::MODEL_MARKER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CAreaMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CAreaMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CAreaMarker, vl::names::AreaMarker, "Thumbnails\\AreaMarker.tbn")

void CAreaMarker::GetWorldAreaBox(FLOATaabbox3D &box) const {
  const FLOAT3D &vPos = GetPlacement().pl_PositionVector;
  // Both corners move by the same vector, so the size stays: the default box with the marker at
  // (5, 0, -3) runs from (5, 0, -3) to (15, 10, 7).
  box = FLOATaabbox3D(m_boxArea.Min() + vPos, m_boxArea.Max() + vPos);
}

// Seen only in the editor; handles no event.
BOOL CAreaMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  return TRUE;
}
