/*
 * Describes the route marker to the engine and sets it up as an object for the editor, holding
 * settings but no behaviour of its own. Main is its one state.
 */
#include <Vorlund/Movers/MovingBrushMarker.h>

// The -1 defaults mean "keep the brush's own", so 0 is a real setting for 'Wait time', 'Block
// damage' and 'Banking rotation speed': a wait of 0 replaces the brush's wait, while -1 leaves it.
// 'Speed' has to be above 0 to count, so 0 keeps the brush's value there.
VL_PROPERTIES(CMovingBrushMarker,
  VL_PROPERTY(BOOL, 1, m_bInverseRotate, "Inverse Rotate", 'R', FALSE),
  VL_PROPERTY(FLOAT, 2, m_fSpeed, "Speed", 'S', -1.0f),
  VL_PROPERTY(FLOAT, 3, m_fWaitTime, "Wait time", 'W', -1.0f),
  VL_PROPERTY(BOOL, 4, m_bStopMoving, "Stop moving", 'O', FALSE),
  VL_PROPERTY_ENUM(BoolEType, 6, m_betMoveOnTouch, "Move on touch", 'M', BET_IGNORE),
  VL_PROPERTY(FLOAT, 7, m_fBlockDamage, "Block damage", 'D', -1.0f),
  VL_PROPERTY(FLOAT, 8, m_fRotationSpeed, "Banking rotation speed", 0, -1.0f),
  VL_PROPERTY(BOOL, 9, m_bRotationClockwise, "Banking rotation clockwise", 0, TRUE),
  VL_PROPERTY(BOOL, 14, m_bNoRotation, "Don't use marker orientation", 0, FALSE),
  VL_PROPERTY_ENUM(EventEType, 10, m_eetMarkerEvent, "Marker Event - Type", 'J', EET_IGNORE),
  VL_PROPERTY(ENTITYPTR, 11, m_penMarkerEvent, "Marker Event - Target", 'K', nullptr),
  VL_PROPERTY_ENUM(EventEType, 16, m_eetTouchEvent, "Touch Event - Type", 'U', EET_IGNORE),
  VL_PROPERTY(ENTITYPTR, 17, m_penTouchEvent, "Touch Event - Target", 'I', nullptr),
  VL_PROPERTY(ENTITYPTR, 20, m_penSoundStart, "Sound start entity", 'Q', nullptr),
  VL_PROPERTY(ENTITYPTR, 21, m_penSoundStop, "Sound stop entity", 'Z', nullptr),
  VL_PROPERTY(ENTITYPTR, 22, m_penSoundFollow, "Sound follow entity", 'F', nullptr))
VL_COMPONENTS(CMovingBrushMarker,
  VL_COMPONENT(MODEL, CMovingBrushMarker::MODEL_MARKER, "EFNMModels\\Editor\\MovingBrushMarker.mdl"),
  VL_COMPONENT(TEXTURE, CMovingBrushMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\GravityMarker.tex"))
VL_STATES(CMovingBrushMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CMovingBrushMarker, vl::names::MovingBrushMarker, "Thumbnails\\MovingBrushMarker.tbn")

SLONG CMovingBrushMarker::GetUsedMemory() { return CMarker::GetUsedMemory() + 64; }

// A route of moving-brush markers grows marker by marker.
BOOL CMovingBrushMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  // The same helper and class file as in CMovingBrush::DropsMarker, so a marker added after this
  // one is again of the kind the brush can follow.
  return TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\MovingBrushMarker.ecl");
}

// Seen only in the editor; the brush that arrives reads it.
BOOL CMovingBrushMarker::Main(const CEntityEvent &__eeInput) {
  // Both constants are component IDs and need their rows in the table above; the model's is (102
  // << 8) + 1 = 26113.
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  // No wait and no next state is set here, so the marker runs no further step.
  return TRUE;
}
