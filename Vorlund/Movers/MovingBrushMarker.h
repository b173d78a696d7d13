#pragma once
// A stop on a moving brush's route. It does nothing by itself: the brush that arrives at it reads its
// settings (leg time, wait, rotation, banking, events, sounds), which override the brush's own.
#include <Vorlund/Common/Global.h>
#include <Vorlund/World/Marker.h>

class VL_API CMovingBrushMarker : public CMarker {
  VL_ENTITY_CLASS(CMovingBrushMarker, CMarker, 102)
  static constexpr SLONG MODEL_MARKER = (102 << 8) + 1;
  static constexpr SLONG TEXTURE_MARKER = (102 << 8) + 2;

  // A value below its threshold (-1 by default) leaves the brush's own.
  BOOL m_bInverseRotate;
  FLOAT m_fSpeed;      // above 0
  FLOAT m_fWaitTime;   // 0 or above
  BOOL m_bStopMoving;
  BoolEType m_betMoveOnTouch;
  FLOAT m_fBlockDamage;             // 0 or above
  FLOAT m_fRotationSpeed;           // 0 or above
  BOOL m_bRotationClockwise;
  BOOL m_bNoRotation;
  EventEType m_eetMarkerEvent;
  CEntityPointer m_penMarkerEvent;
  EventEType m_eetTouchEvent;
  CEntityPointer m_penTouchEvent;   // when set, replaces the brush's touch target and type
  CEntityPointer m_penSoundStart;   // each one set replaces the brush's
  CEntityPointer m_penSoundStop;
  CEntityPointer m_penSoundFollow;

  SLONG GetUsedMemory() override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;

  VL_MAIN();
};
