// The physics an entity asks about itself: boxes and geometry, sizes, nearest polygons, sectors,
// touching, teleporting and collision box changes; and the world's rays.
#include <Engine/Base/Recorder.h>
#include <Engine/Math/Finite.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT NEAREST_POLYGON_RANGE = 8.0f;

BOOL Reading(const CEntity *pen) { return pen->en_pwoWorld == nullptr || pen->en_pwoWorld->IsReadingEntities(); }

// Makes sure the brush's world-space data follows the entity's placement.
void EnsurePlaced(CEntity *pen) {
  CBrush *pbr = pen->en_pbrBrush;
  if (pbr == nullptr) return;
  pbr->br_penEntity = pen;
  if (!pbr->br_bPlaced || pbr->br_plPlaced != pen->en_plPlacement) pbr->Place(pen->en_plPlacement);
}

// Whether two shapes overlap; faces that only touch count when bTouching.
BOOL BoxesMeet(const FLOATaabbox3D &a, const FLOATaabbox3D &b, BOOL bTouching) {
  for (int i = 1; i <= 3; i++) {
    if (bTouching ? (a.maxvect(i) < b.minvect(i) || a.minvect(i) > b.maxvect(i))
                  : !(a.maxvect(i) > b.minvect(i) && a.minvect(i) < b.maxvect(i))) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOL BoxMeetsBrush(const FLOATaabbox3D &box, CBrush &br) {
  const FLOAT3D c = box.Center(), h = box.Size() / 2.0f;
  for (const CBrushSolid &bso : br.br_abso) {
    if (!BoxesMeet(box, bso.bso_boxBoundingBox, TRUE)) continue;
    BOOL bInside = TRUE;
    for (const CBrushPolygon &bpo : bso.bso_abpoPolygons) {
      const FLOAT3D &n = bpo.bpo_plPlane.Normal();
      const FLOAT fR = std::fabs(n(1)) * h(1) + std::fabs(n(2)) * h(2) + std::fabs(n(3)) * h(3);
      if (bpo.bpo_plPlane.PointDistance(c) > fR + 0.01f) { bInside = FALSE; break; }
    }
    if (bInside) return TRUE;
  }
  return FALSE;
}

BOOL ShapesMeet(CEntity *a, CEntity *b) {
  FLOATaabbox3D boxA, boxB;
  const BOOL bBoxA = WorldCollisionBox(a, boxA), bBoxB = WorldCollisionBox(b, boxB);
  if (bBoxA && bBoxB) return BoxesMeet(boxA, boxB, TRUE);
  if (bBoxA && HasBrushShape(b)) return BoxMeetsBrush(boxA, *b->en_pbrBrush);
  if (bBoxB && HasBrushShape(a)) return BoxMeetsBrush(boxB, *a->en_pbrBrush);
  return FALSE;
}

}  // namespace

// ---- boxes and geometry

void CEntity::SetCollisionBox(const FLOATaabbox3D &boxOwn) { SetCollisionBoxes({boxOwn}); }

void CEntity::SetCollisionBoxes(const std::vector<FLOATaabbox3D> &aboxOwn) {
  en_aboxCollision.clear();
  for (const FLOATaabbox3D &box : aboxOwn) {
    if (!box.IsEmpty() && IsFinite(box.minvect) && IsFinite(box.maxvect)) en_aboxCollision.push_back(box);
  }
  NotifyCollisionChanged();
}

void CEntity::NotifyCollisionChanged() {
  if (Reading(this) || IsDeleted()) return;
  PhysicsOf(en_pwoWorld).EntityChanged(this);
}

void CEntity::BoxMayHaveChanged() {
  if (Reading(this) || IsDeleted() || !en_pwoWorld->wo_pphWorld) return;
  en_pwoWorld->wo_pphWorld->BoxMayHaveChanged(this);
}

void CEntity::AdoptModels() {
  if (en_pmoModelObject != nullptr) en_pmoModelObject->mo_boOwner.bo_pen = this;
  if (en_pmiModelInstance != nullptr) en_pmiModelInstance->mi_boOwner.bo_pen = this;
  BoxMayHaveChanged();
}

void CBoxOwner::Changed() const {
  if (bo_pen != nullptr) bo_pen->BoxMayHaveChanged();
}

void CEntity::SetBrush(CBrush *pbr) {
  if (pbr == en_pbrBrush) return;
  if (en_pwoWorld != nullptr && en_pwoWorld->wo_pphWorld) en_pwoWorld->wo_pphWorld->EntityRemoved(this);
  delete en_pbrBrush;
  en_pbrBrush = pbr;
  if (pbr != nullptr) {
    pbr->br_penEntity = this;
    pbr->AddImplicitSector();
    pbr->Place(en_plPlacement);
  }
  NotifyCollisionChanged();
}

void CEntity::GetSize(FLOATaabbox3D &box) {
  if (HasBrushShape(this)) {
    box = en_pbrBrush->LocalBounds();
    if (!box.IsEmpty()) return;
  }
  if (GetOwnCollisionBox(box)) return;
  box = FLOATaabbox3D(FLOAT3D(0, 0, 0));
}

FLOAT3D CEntity::GetSize() {
  FLOATaabbox3D box;
  GetSize(box);
  return box.Size();
}

void CEntity::GetBoundingBox(FLOATaabbox3D &box) {
  if (HasBrushShape(this)) {
    EnsurePlaced(this);
    box = FLOATaabbox3D();
    for (const CBrushSolid &bso : en_pbrBrush->br_abso) box |= bso.bso_boxBoundingBox;
    if (!box.IsEmpty()) return;
  }
  if (WorldCollisionBox(this, box)) return;
  box = FLOATaabbox3D(en_plPlacement.pl_PositionVector);
}

void CEntity::GetEntityPointRatio(const FLOAT3D &vRatio, FLOAT3D &vAbsPoint, BOOL bLerped) {
  FLOATaabbox3D box;
  GetSize(box);
  FLOAT3D vLocal;
  for (int i = 1; i <= 3; i++) vLocal(i) = box.minvect(i) + (box.maxvect(i) - box.minvect(i)) * vRatio(i);
  const CPlacement3D pl = bLerped ? GetLerpedPlacement() : en_plPlacement;
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  vAbsPoint = pl.pl_PositionVector + m * vLocal;
  if (!IsFinite(vAbsPoint)) vAbsPoint = pl.pl_PositionVector;
}

// ---- where it is

void CEntity::FindSectorsAroundEntity() {
  en_apbscSectors.clear();
  if (en_pwoWorld == nullptr || IsDeleted()) return;
  PhysicsOf(en_pwoWorld).FindSectorsAround(this, QueryBox(this));
}

CBrushSector *CEntity::GetSectorFromPoint(const FLOAT3D &vPoint) {
  if (en_pwoWorld == nullptr || !IsFinite(vPoint)) return nullptr;
  return PhysicsOf(en_pwoWorld).SectorAt(vPoint);
}

namespace {

// Farther than any rounding of a face's distance, which is a few millionths of a metre at this range.
constexpr FLOAT NEAREST_POLYGON_MARGIN = 1e-3f;
// Most asks lie a hand's breadth off a wall: the solids this near are asked for first.
constexpr FLOAT NEAREST_POLYGON_FIRST_REACH = 0.5f;

// The faces of shown brushes that look at the point, in the solids' order, with their planes' distances.
template <class F> void ForEachFaceLookingAt(const std::vector<CBrushSolid *> &apbso, const FLOAT3D &p, F fnFace) {
  for (CBrushSolid *pbso : apbso) {
    const CEntity *pen = pbso->bso_pbrBrush->br_penEntity;
    if (pen->en_RenderType != RT_BRUSH || (pen->en_ulFlags & ENF_HIDDEN)) continue;
    for (CBrushPolygon &bpo : pbso->bso_abpoPolygons) {
      if (bpo.bpo_ulFlags & BPOF_PORTAL) continue;
      const FLOAT fPlane = bpo.bpo_plPlane.PointDistance(p);
      if (!(fPlane < -0.01f)) fnFace(bpo, fPlane);
    }
  }
}

// How near the point a face may be, from its box; nothing for a face of fewer than three corners, whose
// nearest point is taken on its plane.
FLOAT LeastDistance(const CBrushPolygon &bpo, const FLOAT3D &p) {
  if (bpo.bpo_avVertices.size() < 3) return 0.0f;
  const FLOATaabbox3D &box = bpo.bpo_boxBoundingBox;
  FLOAT f2 = 0.0f;
  for (INDEX i = 1; i <= 3; i++) {
    const FLOAT d = std::max({box.minvect(i) - p(i), 0.0f, p(i) - box.maxvect(i)});
    f2 += d * d;
  }
  return std::sqrt(f2);
}

struct NearestFace {
  CBrushPolygon *pbpo = nullptr;
  FLOAT3D vOn;
  FLOAT fDistance = 0.0f;
};

// The face a walk over every face in the solids' order finds: the first nearest that looks at the point,
// a face passed over once one nearer than its plane has been found. A face whose box stays farther than
// the margin beyond a face already measured is left out: whatever rounding does to the distances, it
// could neither be chosen nor change which of the nearer faces is, so the answer is the whole walk's.
NearestFace NearestAmong(const std::vector<CBrushSolid *> &apbso, const FLOAT3D &p) {
  // First a bound: the face whose box comes nearest, measured.
  NearestFace nfFirst;
  FLOAT fLeast = NEAREST_POLYGON_RANGE;
  ForEachFaceLookingAt(apbso, p, [&](CBrushPolygon &bpo, FLOAT fPlane) {
    if (fPlane > NEAREST_POLYGON_RANGE) return;
    const FLOAT f = LeastDistance(bpo, p);
    if (f < fLeast) {
      fLeast = f;
      nfFirst.pbpo = &bpo;
    }
  });
  FLOAT fBound = NEAREST_POLYGON_RANGE;
  if (nfFirst.pbpo != nullptr) {
    nfFirst.vOn = nfFirst.pbpo->NearestPoint(p);
    nfFirst.fDistance = (nfFirst.vOn - p).Length();
    fBound = std::min(fBound, nfFirst.fDistance);
  }
  NearestFace nfBest;
  FLOAT fBest = NEAREST_POLYGON_RANGE;
  ForEachFaceLookingAt(apbso, p, [&](CBrushPolygon &bpo, FLOAT fPlane) {
    if (fPlane > fBest || LeastDistance(bpo, p) > fBound + NEAREST_POLYGON_MARGIN) return;
    const BOOL bMeasured = &bpo == nfFirst.pbpo;
    const FLOAT3D vOn = bMeasured ? nfFirst.vOn : bpo.NearestPoint(p);
    const FLOAT f = bMeasured ? nfFirst.fDistance : (vOn - p).Length();
    fBound = std::min(fBound, f);
    if (f < fBest) {
      fBest = f;
      nfBest = {.pbpo = &bpo, .vOn = vOn, .fDistance = f};
    }
  });
  return nfBest;
}

}  // namespace

CBrushPolygon *CEntity::GetNearestPolygon(FLOAT3D &vPoint, FLOATplane3D &plPlane, FLOAT &fDistanceToEdge) {
  if (en_pwoWorld == nullptr) return nullptr;
  const FLOAT3D p = en_plPlacement.pl_PositionVector;
  if (!IsFinite(p)) return nullptr;
  // Every stain's fit asks this: nothing is allocated once the list has grown.
  static thread_local std::vector<CBrushSolid *> apbso;
  NearestFace nf;
  for (const FLOAT fReach : {NEAREST_POLYGON_FIRST_REACH, NEAREST_POLYGON_RANGE}) {
    FLOATaabbox3D box(p);
    box.Expand(fReach);
    apbso.clear();
    PhysicsOf(en_pwoWorld).SolidsInBox(box, apbso);
    nf = NearestAmong(apbso, p);
    // A solid outside the near box is farther than the reach, so the margin clear of the face found.
    if (nf.pbpo != nullptr && nf.fDistance + NEAREST_POLYGON_MARGIN <= fReach) break;
  }
  if (nf.pbpo == nullptr) return nullptr;
  vPoint = nf.vOn;
  plPlane = nf.pbpo->bpo_plPlane;
  fDistanceToEdge = nf.pbpo->DistanceToEdge(nf.vOn);
  return nf.pbpo;
}

CEntity *CEntity::TouchingEntity(BOOL (*pTouchFilter)(CEntity *pen), CEntity *penHint) {
  if (en_pwoWorld == nullptr || IsDeleted()) return nullptr;
  EnsurePlaced(this);
  // A projectile and its launcher do not meet until they have parted.
  auto LauncherOf = [](CEntity *pen) -> CEntity * {
    CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(pen);
    return pmen != nullptr ? pmen->en_penLauncher.ep_pen : nullptr;
  };
  // What may touch, as far as can be told without placing anything.
  auto MayTouch = [&](CEntity *pen) -> BOOL {
    if (pen == nullptr || pen == this || pen->IsDeleted() || pen->en_pwoWorld != en_pwoWorld) return FALSE;
    if (pen->en_ulFlags & ENF_HIDDEN) return FALSE;
    if (pen == LauncherOf(this) || LauncherOf(pen) == this) return FALSE;
    return ResponseBetween(en_ulCollisionFlags, pen->en_ulCollisionFlags) != CollisionResponse::Ignore;
  };
  auto Takes = [&](CEntity *pen) -> BOOL {
    if (!MayTouch(pen)) return FALSE;
    EnsurePlaced(pen);
    if (!ShapesMeet(this, pen)) return FALSE;
    return pTouchFilter == nullptr || pTouchFilter(pen) ? TRUE : FALSE;
  };
  if (Takes(penHint)) return penHint;
  FLOATaabbox3D box = QueryBox(this);
  box.Expand(0.01f);
  std::vector<CEntity *> apen;
  // The first in ID order is the one.
  PhysicsOf(en_pwoWorld).EntitiesInBox(box, apen, {.bq_etTest = MayTouch});
  for (CEntity *pen : apen) {
    if (pen != penHint && Takes(pen)) return pen;
  }
  return nullptr;
}

// ---- moving at once

void CEntity::Teleport(const CPlacement3D &plNew, BOOL bTelefrag) {
  if (!IsFinite(plNew.pl_PositionVector) || !IsFinite(plNew.pl_OrientationAngle)) return;
  CWorld::Step step(en_pwoWorld);
  SetPlacement(plNew);
  en_plLastPlacement = plNew;
  if (CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(this)) {
    pmen->en_penReference = nullptr;
    ApplyMovementKnobs(pmen);
  }
  if (en_pwoWorld == nullptr) return;
  const CEntity *penBy = en_pwoWorld->wo_penCurrentHandler;
  _pRecorder->rec_atTeleports.push_back({.iTick = en_pwoWorld->wo_iTick,
                                         .slID = (SLONG)en_ulID,
                                         .slBy = penBy != nullptr ? (SLONG)penBy->en_ulID : -1,
                                         .vPosition = plNew.pl_PositionVector,
                                         .sqOrder = _pRecorder->NextOrder()});
  if (bTelefrag) {
    FLOATaabbox3D box;
    if (WorldCollisionBox(this, box)) {
      std::vector<CEntity *> apen;
      PhysicsOf(en_pwoWorld).EntitiesInBox(box, apen);
      for (CEntity *pen : apen) {
        if (pen == this || pen->IsDeleted() || !(pen->en_ulFlags & ENF_ALIVE)) continue;
        FLOATaabbox3D boxOther;
        if (!WorldCollisionBox(pen, boxOther) || !BoxesMeet(box, boxOther, FALSE)) continue;
        if (ResponseBetween(en_ulCollisionFlags, pen->en_ulCollisionFlags, pen->en_RenderType) != CollisionResponse::Block) continue;
        InflictDirectDamage(pen, this, DMT_TELEFRAG, 100000.0f, pen->en_plPlacement.pl_PositionVector, FLOAT3D(0, 0, 0));
      }
    }
  }
  SendEvent(ETeleport());
}

// ---- collision boxes of movers

BOOL CMovableEntity::ChangeCollisionBoxIndexNow(INDEX iNewBox) {
  const INDEX ct = GetCollisionBoxCount();
  iNewBox = Clamp(iNewBox, 0, ct - 1);
  if (iNewBox == en_iCollisionBox) return TRUE;
  const std::optional<BOOL> &obFits = en_mkKnobs.mk_obCollisionBoxFits;
  if (obFits && !*obFits) return FALSE;
  FLOATaabbox3D box;
  if (!obFits && en_pwoWorld != nullptr && GetOwnCollisionBox(box, iNewBox)) {
    box.minvect += en_plPlacement.pl_PositionVector;
    box.maxvect += en_plPlacement.pl_PositionVector;
    if (PhysicsOf(en_pwoWorld).FirstOverlap(this, en_ulCollisionFlags, box, TRUE) != nullptr) return FALSE;
  }
  en_iCollisionBox = iNewBox;
  NotifyCollisionChanged();
  return TRUE;
}

void CMovableEntity::ChangeCollisionBoxIndexWhenPossible(INDEX iNewBox) {
  if (ChangeCollisionBoxIndexNow(iNewBox)) en_iWantedCollisionBox = -1;
  else en_iWantedCollisionBox = iNewBox;
}

void CMovableEntity::ForceCollisionBoxIndexChange(INDEX iNewBox) {
  en_iCollisionBox = Clamp(iNewBox, 0, GetCollisionBoxCount() - 1);
  en_iWantedCollisionBox = -1;
  NotifyCollisionChanged();
}

BOOL CMovableEntity::CheckForCollisionNow(INDEX iBox, CEntity **ppenObstacle) {
  if (ppenObstacle != nullptr) *ppenObstacle = nullptr;
  FLOATaabbox3D box;
  if (en_pwoWorld == nullptr || !GetOwnCollisionBox(box, iBox)) return FALSE;
  box.minvect += en_plPlacement.pl_PositionVector;
  box.maxvect += en_plPlacement.pl_PositionVector;
  CEntity *pen = PhysicsOf(en_pwoWorld).FirstOverlap(this, en_ulCollisionFlags, box, FALSE);
  if (ppenObstacle != nullptr) *ppenObstacle = pen;
  return pen != nullptr;
}

// ---- rays

void CWorld::CastRay(CCastRay &cr) { PhysicsOf(this).CastRay(cr, FALSE); }
void CWorld::ContinueCast(CCastRay &cr) { PhysicsOf(this).CastRay(cr, TRUE); }
