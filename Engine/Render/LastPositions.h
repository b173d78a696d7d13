#pragma once
// The positions an entity passed through, newest first, for trails. The record only keeps what it is
// given: whoever moves the entity adds its positions.
#include <Engine/Math/Vector.h>
#include <deque>

class ENGINE_API CLastPositions {
public:
  std::deque<FLOAT3D> lp_avPositions;  // [0] is the newest
  INDEX lp_ctMax = 0;
  INDEX lp_ctUsed = 0;                 // how many are recorded, 0..lp_ctMax

  explicit CLastPositions(INDEX ctMax = 0) { SetMax(ctMax); }
  // A smaller maximum drops the oldest positions; a larger one keeps all.
  void SetMax(INDEX ctMax);
  void AddPosition(const FLOAT3D &vPosition);
  // Position i, 0 the newest. Asked for more than were recorded it gives the oldest, and with none
  // recorded the origin, so a trail that has only begun draws nothing stray.
  const FLOAT3D &GetPosition(INDEX i) const;
  INDEX GetCount() const { return lp_ctUsed; }
};
