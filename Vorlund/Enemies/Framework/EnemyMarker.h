#pragma once
// A stop on an enemy's route. Markers chain through "Target"; an enemy walking the chain takes over each
// marker's settings on the way: how near it must come, whether it runs, patrols or waits there, and
// whether it turns blind, deaf or starts its tactics. The marker itself only holds them.
#include <Vorlund/World/Marker.h>

class VL_API CEnemyMarker : public CMarker {
  VL_ENTITY_CLASS(CEnemyMarker, CMarker, 302)
  static constexpr SLONG MODEL_ENEMYMARKER = 0x12E01;
  static constexpr SLONG TEXTURE_ENEMYMARKER = 0x12E02;

  FLOAT m_fWaitTime;          // how long the enemy stands here; nothing waits at 0 or less
  FLOAT m_fMarkerRange;       // the enemy's goal lies this far from the marker at most
  FLOAT m_fPatrolAreaInner;
  FLOAT m_fPatrolAreaOuter;
  FLOAT m_fPatrolTime;        // no patrol at 0 or less
  BoolEType m_betRunToMarker; // only "True" runs
  BoolEType m_betFly;         // shown in the editor; nothing reads it
  BoolEType m_betBlind;
  BoolEType m_betDeaf;
  BOOL m_bStartTactics;       // wins over "Blind" and "Deaf": the enemy sees and hears again
  BoolEType m_betImportant;   // shown in the editor; nothing reads it

  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  VL_MAIN();
};
