// Damage reaches its target through the target's ReceiveDamage; every amount dealt is recorded.
#include <Engine/Base/Recorder.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <cmath>

// penBy: the entity whose handler deals it; penFrom: the entity whose operation deals it.
static void RecordDamage(BOOL bRange, CEntity *penInflictor, CEntity *penTarget, INDEX dmtType, FLOAT fAmount,
                         const CEntity *penBy, const CEntity *penFrom) {
  _pRecorder->rec_adDamage.push_back({.iTick = _pTimer->tm_iTick,
                                      .bRange = bRange,
                                      .slInflictor = penInflictor != nullptr ? (SLONG)penInflictor->en_ulID : -1,
                                      .slTarget = (SLONG)penTarget->en_ulID,
                                      .dmtType = dmtType,
                                      .fAmount = fAmount,
                                      .slBy = penBy != nullptr ? (SLONG)penBy->en_ulID : -1,
                                      .slFrom = (SLONG)penFrom->en_ulID,
                                      .sqOrder = _pRecorder->NextOrder()});
}

void CEntity::InflictDirectDamage(CEntity *penToDamage, CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount,
                                  const FLOAT3D &vHitPoint, const FLOAT3D &vDirection) {
  if (penToDamage == nullptr || penToDamage->IsDeleted() || !std::isfinite(fDamageAmmount)) return;
  RecordDamage(FALSE, penInflictor, penToDamage, dmtType, fDamageAmmount,
               penToDamage->en_pwoWorld != nullptr ? penToDamage->en_pwoWorld->wo_penCurrentHandler : nullptr, this);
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
  CPhysicsWorld &pw = PhysicsOf(en_pwoWorld);
  // The world's buffer, taken for the time of this damage: a target's answer may deal damage of its own.
  std::vector<CEntity *> apen;
  apen.swap(pw.pw_apenRangeScratch);
  apen.clear();
  pw.EntitiesInBox(boxRange, apen);
  {
    CWorld::Step step(en_pwoWorld);
    for (CEntity *pen : apen) {
      if (pen->IsDeleted() || pen->en_ulCollisionFlags == 0 || (pen->en_ulFlags & ENF_HIDDEN)) continue;
      const BOOL bBrush = HasBrushShape(pen);
      if (!bBrush && !HasBoxShape(pen)) continue;
      FLOAT3D vNearest, vTowards;
      FLOAT fDistance2 = 3e38f;
      auto Nearest = [&](const FLOATaabbox3D &box) {
        FLOAT3D v;
        for (int i = 1; i <= 3; i++) v(i) = Clamp(vCenter(i), box.minvect(i), box.maxvect(i));
        const FLOAT3D d = v - vCenter;
        const FLOAT f2 = d % d;
        if (f2 < fDistance2) {
          fDistance2 = f2;
          vNearest = v;
          vTowards = box.Center();
        }
      };
      if (bBrush) {
        for (const CBrushSolid &bso : pen->en_pbrBrush->br_abso) Nearest(bso.bso_boxBoundingBox);
      } else if (pen->en_pplLink != nullptr) {
        Nearest(pen->en_pplLink->gi_box);
      } else {
        FLOATaabbox3D box;
        WorldCollisionBox(pen, box);
        Nearest(box);
      }
      const FLOAT fDistance = std::sqrt(fDistance2);
      FLOAT fAmount;
      if (fDistance <= fHot) fAmount = fDamageAmmount;
      else if (fDistance >= fRange) continue;
      else fAmount = fDamageAmmount * (fRange - fDistance) / (fRange - fHot);
      if (fAmount == 0) continue;
      FLOAT3D vDirection = vTowards - vCenter;
      const FLOAT fLength2 = vDirection % vDirection;
      // One root and no division for the lengths a level has; Normalize takes care of the others.
      if (fLength2 > 1e-30f && fLength2 < 1e30f) vDirection *= 1.0f / std::sqrt(fLength2);
      else vDirection.Normalize();
      RecordDamage(TRUE, penInflictor, pen, dmtType, fAmount, en_pwoWorld->wo_penCurrentHandler, this);
      pen->ReceiveDamage(penInflictor, dmtType, fAmount, vNearest, vDirection);
    }
  }
  apen.clear();
  if (pw.pw_apenRangeScratch.capacity() < apen.capacity()) pw.pw_apenRangeScratch.swap(apen);
}
