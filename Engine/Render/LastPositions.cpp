/*
 * Bounds a deque history: additions enter at the front, surplus leaves at the back, and both
 * mutators then refresh the count.
 */
#include <Engine/Render/LastPositions.h>

void CLastPositions::SetMax(INDEX ctMax) {
  lp_ctMax = ctMax < 0 ? 0 : ctMax;
  while ((INDEX)lp_avPositions.size() > lp_ctMax) lp_avPositions.pop_back();
  lp_ctUsed = (INDEX)lp_avPositions.size();
}

void CLastPositions::AddPosition(const FLOAT3D &vPosition) {
  if (lp_ctMax == 0) return;
  lp_avPositions.push_front(vPosition);
  if ((INDEX)lp_avPositions.size() > lp_ctMax) lp_avPositions.pop_back();
  lp_ctUsed = (INDEX)lp_avPositions.size();
}

const FLOAT3D &CLastPositions::GetPosition(INDEX i) const {
  // Static, since the caller receives a reference that must outlive this call.
  static const FLOAT3D vOrigin(0, 0, 0);
  if (lp_avPositions.empty()) return vOrigin;
  if (i < 0) i = 0;
  // With 3 recorded, index 7 becomes 2.
  if (i >= (INDEX)lp_avPositions.size()) i = (INDEX)lp_avPositions.size() - 1;
  return lp_avPositions[i];
}
