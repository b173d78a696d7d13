/*
 * Registers the marker class with its three properties, model, texture and single procedure, and
 * answers the editor's questions about linking. The targeting methods let markers be joined into a
 * chain, which the summoner later walks through GetTarget. Main only sets up an editor-only look,
 * so in play the marker is passive data.
 */
#include <Vorlund/Enemies/Bosses/SummonerMarker.h>
#include <cstddef>

VL_PROPERTIES(CSummonerMarker,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', CTString("SummonerMarker")),
  VL_PROPERTY(STRING, 0x02, m_strDescription, "", 0, CTString("SummonerMarker")),
  VL_PROPERTY(RANGE, 0x03, m_fMarkerRange, "Marker Range", 'M', 0.0f))
VL_COMPONENTS(CSummonerMarker,
  VL_COMPONENT(MODEL, CSummonerMarker::MODEL_MARKER, "EFNMModels\\Editor\\EnemyMarker.mdl"),
  VL_COMPONENT(TEXTURE, CSummonerMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\BoundingBox.tex"))
VL_STATES(CSummonerMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CSummonerMarker, vl::names::SummonerMarker, "Thumbnails\\EnemyMarker.tbn")

static_assert(vl_unit_CSummonerMarker::ctProperties == 3 && vl_unit_CSummonerMarker::ctComponents == 2);

// Returns this class's own name, which CountChain prints when a chain loops back.
const CTString &CSummonerMarker::GetName() const { return m_strName; }
BOOL CSummonerMarker::IsTargetable() const { return TRUE; }
BOOL CSummonerMarker::MovesByTargetedRoute(CTString &strTargetProperty) const { return TargetedRoute(strTargetProperty); }

// The editor drops the next marker of the chain into "Target".
BOOL CSummonerMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\SummonerMarker.ecl");
}

// The chain runs through markers of exactly this class: a class derived from it is refused too.
BOOL CSummonerMarker::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  // Only the link to the next marker is checked here; other properties are left to CMarker's rule.
  if (slPropertyOffset == (SLONG)offsetof(CSummonerMarker, m_penTarget)) {
    return vl::OfClass<CSummonerMarker>(penTarget) != nullptr;
  }
  return CMarker::IsTargetValid(slPropertyOffset, penTarget);
}

BOOL CSummonerMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  // No wait is set up: the marker has no further steps.
  return TRUE;
}
