/*
 * Registers the enemy marker's properties, components and single state with the engine, and
 * decides which entities it may chain to. The settings do nothing here: the enemy's route states
 * read them from its current marker, then follow the target to the next.
 */
#include <Vorlund/Enemies/Framework/EnemyMarker.h>

// With these defaults the enemy walks to the marker's own position, neither patrols nor waits, and
// heads on after 0.05 seconds.
VL_PROPERTIES(CEnemyMarker,
  VL_PROPERTY(FLOAT, 1, m_fWaitTime, "", 0, 0.0f),
  VL_PROPERTY(RANGE, 3, m_fMarkerRange, "Marker Range", 'M', 0.0f),
  VL_PROPERTY(RANGE, 11, m_fPatrolAreaInner, "Patrol Area Inner", 'R', 0.0f),
  VL_PROPERTY(RANGE, 12, m_fPatrolAreaOuter, "Patrol Area Outer", 'E', 0.0f),
  VL_PROPERTY(FLOAT, 13, m_fPatrolTime, "Patrol Time", 'P', 0.0f),
  VL_PROPERTY_ENUM(BoolEType, 14, m_betRunToMarker, "Run to marker", 'O', BET_IGNORE),
  VL_PROPERTY_ENUM(BoolEType, 15, m_betFly, "Fly", 'F', BET_IGNORE),
  VL_PROPERTY_ENUM(BoolEType, 16, m_betBlind, "Blind", 'B', BET_IGNORE),
  VL_PROPERTY_ENUM(BoolEType, 17, m_betDeaf, "Deaf", 'D', BET_IGNORE),
  VL_PROPERTY(BOOL, 18, m_bStartTactics, "Start Tactics", 0, FALSE),
  VL_PROPERTY_ENUM(BoolEType, 19, m_betImportant, "Important Marker", 0, BET_FALSE))
VL_COMPONENTS(CEnemyMarker,
  VL_COMPONENT(MODEL, CEnemyMarker::MODEL_ENEMYMARKER, "EFNMModels\\Editor\\EnemyMarker.mdl"),
  VL_COMPONENT(TEXTURE, CEnemyMarker::TEXTURE_ENEMYMARKER, "EFNMModels\\Editor\\EnemyMarker.tex"))
VL_STATES(CEnemyMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CEnemyMarker, vl::names::EnemyMarker, "Thumbnails\\EnemyMarker.tbn")

BOOL CEnemyMarker::MovesByTargetedRoute(CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(strTargetProperty);
}

// A route of enemy markers grows with enemy markers.
BOOL CEnemyMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\EnemyMarker.ecl");
}

// A route goes on only through enemy markers: a chain ends at a marker of any other kind.
BOOL CEnemyMarker::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  // Only the chain's own pointer is restricted; every other property keeps the base class's rule.
  if (slPropertyOffset == (SLONG)offsetof(CEnemyMarker, m_penTarget)) {
    // Null is refused too, and tested first because the class check needs an entity.
    return penTarget != nullptr && penTarget->IsOfClass(vl::names::EnemyMarker);
  }
  return CMarker::IsTargetValid(slPropertyOffset, penTarget);
}

// Seen only in the editor; a name the designer typed stays.
BOOL CEnemyMarker::Main(const CEntityEvent &__eeInput) {
  // Running this again changes nothing, since the new name no longer matches.
  if (m_strName == "Marker") m_strName = "Enemy Marker";
  vl::InitAsEditorOnly(*this, MODEL_ENEMYMARKER, TEXTURE_ENEMYMARKER);
  return TRUE;
}
