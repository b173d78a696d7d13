#include <Vorlund/Effects/StainFitting.h>
#include <algorithm>
#include <bit>
#include <cmath>

namespace vl::stain {

namespace {

// The direction of the gravity that the entity owning the sector's brush gives at the point.
FLOAT3D SectorGravity(const CBrushSector &bsc, const FLOAT3D &vPoint, const FLOAT3D &vGravity) {
  CEntity *penBrush = bsc.GetEntity();
  if (penBrush == nullptr) return vGravity;
  CForceStrength fsGravity, fsField;
  penBrush->GetForce(bsc.GetForceType(), vPoint, fsGravity, fsField);
  return fsGravity.fs_vDirection;
}

// The largest extent of the model's box as it is drawn. The engine's box already carries the model's
// stretch (a mirrored axis keeps its extent), so it is not stretched again here.
FLOAT ModelSize(CModelObject &mo) {
  FLOATaabbox3D box;
  mo.GetCurrentFrameBBox(box);
  const FLOAT3D vExtent = box.maxvect - box.minvect;
  return std::max({std::fabs(vExtent(1)), std::fabs(vExtent(2)), std::fabs(vExtent(3))});
}

// Equal to the bit, so that a negative zero or a NaN counts as a change.
BOOL SameBits(const FLOAT3D &a, const FLOAT3D &b) {
  for (INDEX i = 1; i <= 3; i++) {
    if (std::bit_cast<ULONG>(a(i)) != std::bit_cast<ULONG>(b(i))) return FALSE;
  }
  return TRUE;
}

}  // namespace

void FitToNearestPolygon(CEntity &enEffect, BasicEffectType betType, FLOAT3D &vStretch, FLOAT3D &vGravity,
                         BOOL bBoxLinked) {
  const FLOAT3D vPosition = enEffect.GetPlacement().pl_PositionVector;
  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fEdge = 0.0f;
  CBrushPolygon *pbpo = enEffect.GetNearestPolygon(vPoint, plPlane, fEdge);
  // The hit spray falls along the wall's sector's gravity even where the stain itself cannot lie.
  if (pbpo != nullptr && IsBulletStain(betType) && pbpo->GetSector() != nullptr) {
    vGravity = SectorGravity(*pbpo->GetSector(), vPosition, vGravity);
  }
  CModelObject *pmo = enEffect.GetModelObject();
  if (pbpo == nullptr || (pbpo->bpo_ulFlags & BPOF_INVISIBLE) || pmo == nullptr) {
    enEffect.SwitchToEditorModel();
    return;
  }
  const FLOAT3D d = vPoint - vPosition;
  // Exactly the reach still fits.
  if (std::fabs(d(1)) + std::fabs(d(2)) + std::fabs(d(3)) > STAIN_REACH) {
    enEffect.SwitchToEditorModel();
    return;
  }
  // A stain may reach out from the point the length of its room to the edge on either side.
  const FLOAT fRoom = 2.0f * fEdge;
  const FLOAT fSize = ModelSize(*pmo);
  if (fSize * STAIN_LEAST_SCALE > fRoom) {
    enEffect.SwitchToEditorModel();
    return;
  }
  // A model without extent needs no room: it keeps its scale rather than dividing by nothing.
  const FLOAT fScale = fSize > 0.0f ? std::min(fRoom / fSize, 1.0f) : 1.0f;
  vStretch = pmo->mo_Stretch * fScale;
  // Most stains fit whole and keep their stretch: then the model and its box are as they were, and an
  // index that has taken them already is not told again.
  if (!bBoxLinked || !SameBits(LimitedStretch(vStretch), pmo->mo_Stretch)) {
    pmo->StretchSingleModel(vStretch);
    enEffect.ModelChangeNotify();
  }
  enEffect.SetParent(pbpo->GetEntity());
}

void GravityFromOwnSector(CEntity &enEffect, FLOAT3D &vGravity) {
  // An effect made this tick may not have been filed yet: the engine finds its sectors on demand.
  if (enEffect.en_apbscSectors.empty()) enEffect.FindSectorsAroundEntity();
  if (enEffect.en_apbscSectors.empty()) return;
  vGravity = SectorGravity(*enEffect.en_apbscSectors[0], enEffect.GetPlacement().pl_PositionVector, vGravity);
}

}  // namespace vl::stain
