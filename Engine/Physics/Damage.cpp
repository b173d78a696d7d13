// Damage reaches its target through the target's ReceiveDamage; every amount dealt is recorded.
#include <Engine/Base/Recorder.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <cmath>

// penBy: the entity whose handler deals it.
static void RecordDamage(BOOL bRange, CEntity *penInflictor, CEntity *penTarget, INDEX dmtType, FLOAT fAmount,
                         const CEntity *penBy) {
  _pRecorder->rec_adDamage.push_back({_pTimer->tm_iTick, bRange,
                                      penInflictor != nullptr ? (SLONG)penInflictor->en_ulID : -1,
                                      (SLONG)penTarget->en_ulID, dmtType, fAmount,
                                      penBy != nullptr ? (SLONG)penBy->en_ulID : -1});
}

void CEntity::InflictDirectDamage(CEntity *penToDamage, CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount,
                                  const FLOAT3D &vHitPoint, const FLOAT3D &vDirection) {
  if (penToDamage == nullptr || penToDamage->IsDeleted() || !std::isfinite(fDamageAmmount)) return;
  RecordDamage(FALSE, penInflictor, penToDamage, dmtType, fDamageAmmount,
               penToDamage->en_pwoWorld != nullptr ? penToDamage->en_pwoWorld->wo_penCurrentHandler : nullptr);
  CWorld::Step step(penToDamage->en_pwoWorld);
  penToDamage->ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

// The distance from the centre to an entity is to the nearest point of its box (of its solids' boxes for
// a brush). Every entity with a shape and a collision word is hit, the inflictor too; walls do not shield.
void CEntity::InflictRangeDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vCenter,
                                 FLOAT fHotSpotRange, FLOAT fFallOffRange) {
  if (en_pwoWorld == nullptr || !std::isfinite(fDamageAmmount) || !std::isfinite(fHotSpotRange) || !std::isfinite(fFallOffRange)) return;
  if (!std::isfinite(vCenter(1)) || !std::isfinite(vCenter(2)) || !std::isfinite(vCenter(3))) return;
  const FLOAT fHot = std::max(fHotSpotRange, 0.0f);
  const FLOAT fRange = std::max(fHot, fFallOffRange);
  FLOATaabbox3D boxRange(vCenter);
  boxRange.Expand(fRange);
  std::vector<CEntity *> apen;
  CPhysicsWorld &pw = PhysicsOf(en_pwoWorld);
  pw.EntitiesInBox(boxRange, apen);
  CWorld::Step step(en_pwoWorld);
  for (CEntity *pen : apen) {
    if (pen->IsDeleted() || pen->en_ulCollisionFlags == 0 || (pen->en_ulFlags & ENF_HIDDEN)) continue;
    if (!HasBoxShape(pen) && !HasBrushShape(pen)) continue;
    FLOAT3D vNearest, vTowards;
    FLOAT fDistance = 3e38f;
    if (HasBrushShape(pen)) {
      for (const CBrushSolid &bso : pen->en_pbrBrush->br_abso) {
        FLOAT3D v;
        for (int i = 1; i <= 3; i++) v(i) = Clamp(vCenter(i), bso.bso_boxBoundingBox.minvect(i), bso.bso_boxBoundingBox.maxvect(i));
        const FLOAT f = (v - vCenter).Length();
        if (f < fDistance) {
          fDistance = f;
          vNearest = v;
          vTowards = bso.bso_boxBoundingBox.Center();
        }
      }
    } else {
      FLOATaabbox3D box;
      if (pen->en_pplLink != nullptr) box = pen->en_pplLink->gi_box;
      else WorldCollisionBox(pen, box);
      for (int i = 1; i <= 3; i++) vNearest(i) = Clamp(vCenter(i), box.minvect(i), box.maxvect(i));
      fDistance = (vNearest - vCenter).Length();
      vTowards = box.Center();
    }
    FLOAT fAmount;
    if (fDistance <= fHot) fAmount = fDamageAmmount;
    else if (fDistance >= fRange) continue;
    else fAmount = fDamageAmmount * (fRange - fDistance) / (fRange - fHot);
    if (fAmount == 0) continue;
    FLOAT3D vDirection = vTowards - vCenter;
    vDirection.Normalize();
    RecordDamage(TRUE, penInflictor, pen, dmtType, fAmount, en_pwoWorld->wo_penCurrentHandler);
    pen->ReceiveDamage(penInflictor, dmtType, fAmount, vNearest, vDirection);
  }
}
