#pragma once
// The cut-scene camera as the player meets it while watching: the entity the player triggers instead of
// leaving the view, and what the player's view reads of it (its field of view, frame and fade). The
// camera's runs, paths and editor model come with the cut scenes.
#include <Vorlund/Common/Global.h>

class VL_API CCamera : public CMovableModelEntity {
  VL_ENTITY_CLASS(CCamera, CMovableModelEntity, 220)
  FLOAT m_fFOV;
  // The field of view of the tick before: the watching view zooms from it to m_fFOV between ticks.
  FLOAT m_fLastFOV;
  CEntityPointer m_penOnBreak;
  BOOL m_bWideScreen;
  // The path segment running now: the fade goes from the first colour to the second over it.
  FLOAT m_tmSegmentStart;
  FLOAT m_fSegmentDuration;
  COLOR m_colFade1;
  COLOR m_colFade2;
  VL_MAIN();
  VL_WAIT_FOREVER(0x7fff);
};
