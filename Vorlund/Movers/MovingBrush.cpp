/*
 * Describes the moving brush to the engine through descriptors, a property table, components and
 * states, and answers the editor's questions about its text and its route. The defaults in the
 * property table matter at run time too, since BlowUp ends by calling SetDefaultProperties: health
 * goes back to -1, which ReceiveDamage takes as indestructible. A state's code joins class number
 * 101 (0x65) in the upper half to the number given in the class's VL_STATE line, so StartUpWait,
 * number 20, is 0x00650014. A new state therefore needs a number of its own and an entry in both
 * places.
 */
#include <Vorlund/Movers/MovingBrush.h>

// HandleBlock gives these values their meaning once the block damage is dealt. BA_NONE does
// nothing more, BA_BOUNCE reverses the motion and calls the 0.2 second pause, and BA_SKIPMARKER
// returns bInLeg, so a block that reaches the main loop skips no marker.
VL_ENUM_DESCRIPTOR(BlockAction, {BA_NONE, "None"}, {BA_BOUNCE, "Bounce"}, {BA_SKIPMARKER, "Skip marker"});
// An explicit instantiation makes the compiler emit the function for this type here, so that code
// seeing only its declaration can link to it. C++ allows one such definition per type in the whole
// program, so don't repeat these lines in another source.
template VL_API void ClearToDefault<BlockAction>(BlockAction &);
// Both paths send the same touch event to the same target and both ask AcceptsToucher first, so
// with 'Players Only' set, damage from anything but a living player sends nothing. HandleTouch
// passes no causer, while ReceiveDamage passes the inflictor. With 'Move on damage' set,
// ReceiveDamage returns before it looks at this value.
VL_ENUM_DESCRIPTOR(TouchOrDamageEvent, {TDE_TOUCHONLY, "Touch Only"}, {TDE_DAMAGEONLY, "Damage Only"}, {TDE_BOTH, "Both"});
template VL_API void ClearToDefault<TouchOrDamageEvent>(TouchOrDamageEvent &);
// EHit carries code 0x00650000, number 0 of class 101. ReceiveDamage sends it in place of taking
// the damage when 'Move on damage' is set, so such a brush loses no health.
template VL_API void ClearToDefault<EHit>(EHit &);
// BlowUp sends this event to the brush's children before it resets the properties and hides the
// brush.
template VL_API void ClearToDefault<EBrushDestroyed>(EBrushDestroyed &);

// The rows stand in the order of the class's table, which is not the order of their IDs. "Move on touch"
// and "Mirror 0" share their shortcut, as do "Sound stop entity" and "Zoning".
VL_PROPERTIES(CMovingBrush,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Moving Brush")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 3, m_penTarget, "Target", 'T', 0x0000FFFFu, 0, nullptr),
  VL_PROPERTY(BOOL, 4, m_bAutoStart, "Auto start", 'A', FALSE),
  VL_PROPERTY(FLOAT, 5, m_fSpeed, "Speed", 'S', 1.0f),
  VL_PROPERTY(FLOAT, 6, m_fWaitTime, "Wait time", 'W', 0.0f),
  VL_PROPERTY(BOOL, 7, m_bMoveOnTouch, "Move on touch", 'M', FALSE),
  VL_PROPERTY_ENUM(BlockAction, 8, m_ebaAction, "Block action", 'B', BA_NONE),
  VL_PROPERTY(FLOAT, 9, m_fBlockDamage, "Block damage", 'D', 10.0f),
  VL_PROPERTY(BOOL, 10, m_bPlayersOnly, "Players Only", 'P', TRUE),
  VL_PROPERTY(BOOL, 11, m_bDynamicShadows, "Dynamic shadows", 0, FALSE),
  VL_PROPERTY(BOOL, 12, m_bVeryBigBrush, "Very Big Brush", 0, FALSE),
  VL_PROPERTY_ENUM(EventEType, 13, m_eetTouchEvent, "Touch Event - Type", 'U', EET_IGNORE),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 14, m_penTouchEvent, "Touch Event - Target", 'I', 0x007F7FFFu, 0, nullptr),
  VL_PROPERTY_ENUM(TouchOrDamageEvent, 19, m_tdeSendEventOnDamage, "Send touch event on damage", 0, TDE_TOUCHONLY),
  VL_PROPERTY(ENTITYPTR, 15, m_penSwitch, "Switch", 0, nullptr),
  VL_PROPERTY_ENUM(EventEType, 16, m_eetKeptEvent, "", 0, EET_IGNORE),
  VL_PROPERTY(ENTITYPTR, 17, m_penKeptTarget, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 18, m_fRotationSpeed, "Banking rotation speed", 0, 0.0f),
  VL_PROPERTY(BOOL, 20, m_bMoving, "", 0, FALSE),
  VL_PROPERTY(BOOL, 78, m_bRotating, "", 0, FALSE),
  VL_PROPERTY(BOOL, 79, m_bForceStop, "", 0, FALSE),
  VL_PROPERTY(BOOL, 80, m_bNoRotation, "", 0, FALSE),
  VL_PROPERTY(FLOAT3D, 21, m_vDesiredTranslation, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ANGLE3D, 22, m_aDesiredRotation, "", 0, ANGLE3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 23, m_bInverseRotate, "", 0, FALSE),
  VL_PROPERTY(BOOL, 24, m_bStopMoving, "", 0, FALSE),
  VL_PROPERTY(BOOL, 25, m_bMoveToMarker, "", 0, FALSE),
  VL_PROPERTY(BOOL, 26, m_bSkipMarker, "", 0, FALSE),
  VL_PROPERTY(BOOL, 27, m_bValidMarker, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 30, m_fSignX, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 31, m_fSignY, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 32, m_fSignZ, "", 0, 0.0f),
  VL_PROPERTY(ANGLE, 33, m_aSignH, "", 0, 0.0f),
  VL_PROPERTY(ANGLE, 34, m_aSignP, "", 0, 0.0f),
  VL_PROPERTY(ANGLE, 35, m_aSignB, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 40, m_vKeptTranslation, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ANGLE3D, 41, m_aKeptRotation, "", 0, ANGLE3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 42, m_fKeptValue, "", 0, 0.0f),
  VL_PROPERTY(ANGLE, 43, m_aKeptH, "", 0, 0.0f),
  VL_PROPERTY(ANGLE, 44, m_aKeptP, "", 0, 0.0f),
  VL_PROPERTY(ANGLE, 45, m_aKeptB, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 50, m_penSoundStart, "Sound start entity", 'Q', nullptr),
  VL_PROPERTY(ENTITYPTR, 51, m_penSoundStop, "Sound stop entity", 'Z', nullptr),
  VL_PROPERTY(ENTITYPTR, 52, m_penSoundFollow, "Sound follow entity", 'F', nullptr),
  VL_PROPERTY(SOUNDOBJECT, 53, m_soStart, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 54, m_soStop, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 55, m_soFollow, "", 0),
  VL_PROPERTY_ARRAY(ENTITYPTR, 60, m_penMirror, "Mirror", 'M', 5, nullptr),
  VL_PROPERTY(FLOAT, 65, m_fHealth, "Health", 'H', -1.0f),
  VL_PROPERTY(BOOL, 66, m_bBlowupByBull, "Blowup by Bull", 0, FALSE),
  VL_PROPERTY_ENUM(EventEType, 67, m_eetBlowupEvent, "Blowup Event - Type", 0, EET_IGNORE),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 68, m_penBlowupEvent, "Blowup Event - Target", 0, 0x000000FFu, 0, nullptr),
  VL_PROPERTY(BOOL, 69, m_bZoning, "Zoning", 'Z', FALSE),
  VL_PROPERTY(BOOL, 70, m_bMoveOnDamage, "Move on damage", 0, FALSE),
  VL_PROPERTY(FLOAT, 71, m_fTouchDamage, "Touch damage", 0, 0.0f),
  VL_PROPERTY(COLOR, 72, m_colDebrises, "Color of debrises", 0, 0xFFFFFF00u),
  VL_PROPERTY(INDEX, 74, m_ctDebrises, "Debris count", 0, 12),
  VL_PROPERTY(FLOAT, 75, m_fDebrisBlowPower, "Debris blow power", 0, 0.0f),
  VL_PROPERTY(FLOAT, 76, m_fCubeFactor, "Cube factor", 0, 1.0f),
  VL_PROPERTY(BOOL, 77, m_bBlowupByDamager, "Blowup by Damager", 0, FALSE),
  VL_PROPERTY_FLAGS(ClasificationBits, 81, m_cbClassificationBits, "Clasification bits", 'C', 0u),
  VL_PROPERTY_FLAGS(VisibilityBits, 82, m_vbVisibilityBits, "Visibility bits", 'V', 0u))
// The basic effect is listed and used by nothing.
VL_COMPONENTS(CMovingBrush,
  VL_COMPONENT(MODEL, CMovingBrush::MODEL_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.mdl"),
  VL_COMPONENT(TEXTURE, CMovingBrush::TEXTURE_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.tex"),
  VL_COMPONENT(CLASS, CMovingBrush::CLASS_DEBRIS, "EFNMClasses\\Debris.ecl"),
  VL_COMPONENT(CLASS, CMovingBrush::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
// 0x00650000 and 0x00650001 are the codes of EHit and EBrushDestroyed, not states.
VL_STATES(CMovingBrush,
  VL_PROCEDURE(Main, 1),
  VL_STEP(StartUpWait, 0x00650014),
  VL_STEP(ReadFirstMarker, 0x00650015),
  VL_STEP(MainLoop, 0x00650016),
  VL_STEP(EndMain, 0x00650017),
  VL_PROCEDURE(MoveToMarker, 0x00650002),
  VL_STEP(WaitForArrival, 0x00650003),
  VL_STEP(AfterArrival, 0x00650004),
  VL_PROCEDURE(BouncePause, 0x00650005),
  VL_STEP(WaitBouncing, 0x00650006),
  VL_STEP(ResumeAfterBounce, 0x00650007),
  VL_PROCEDURE(RunRoute, 0x00650008),
  VL_STEP(WaitAtMarker, 0x00650009),
  VL_STEP(AfterWait, 0x0065000a),
  VL_STEP(WaitOver, 0x0065000b),
  VL_STEP(LaunchLeg, 0x0065000c),
  VL_STEP(DecideWait, 0x0065000d),
  VL_STEP(RunLeg, 0x0065000e),
  VL_STEP(EndLeg, 0x0065000f),
  VL_STEP(ReadReachedMarker, 0x00650010),
  VL_STEP(NextMarker, 0x00650011),
  VL_STEP(EndRun, 0x00650012),
  VL_PROCEDURE(TeleportToStop, 0x00650013))
VL_CLASS_RECORD(CMovingBrush, vl::names::MovingBrush, "Thumbnails\\MovingBrush.tbn")

SLONG CMovingBrush::GetUsedMemory() {
  return CMovableBrushEntity::GetUsedMemory() + 1032 + m_strName.Length() + m_strDescription.Length();
}

// The text is rebuilt on each call, so it follows changes of the target. The result refers to the
// member itself, which is mutable so that a const method can write it: the next call on the same
// brush overwrites it, and a caller who needs the old text must copy it.
const CTString &CMovingBrush::GetDescription() const {
  // The null test must come before GetName, as a brush may have no target. A target named "Lift1"
  // gives "->Lift1".
  if (m_penTarget != nullptr) m_strDescription.PrintF("->%s", m_penTarget->GetName().c_str());
  else m_strDescription.PrintF("-><none>");
  return m_strDescription;
}

// The brush is no marker itself but shares the markers' static helper, so both give the editor the
// same kind of answer. The string is passed on by reference for the helper to fill.
BOOL CMovingBrush::MovesByTargetedRoute(CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(strTargetProperty);
}

// The editor may drop a new marker into 'Target'.
BOOL CMovingBrush::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  // CMovingBrushMarker::DropsMarker names the same class file, so the brush begins a chain that
  // its markers continue. Change the two together: TeleportToStop follows only targets that are
  // moving-brush markers and stops at the first that is not.
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\MovingBrushMarker.ecl");
}
