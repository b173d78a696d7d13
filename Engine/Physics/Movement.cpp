// Moving entities each tick: forces, the velocity toward the desired one, the sweep through the world
// with the on-block modes, the ground under walkers, contents, and moving brushes that push.
#include <Engine/Base/Recorder.h>
#include <Engine/Math/Finite.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/World.h>
#include <Engine/World/WorldParams.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr FLOAT TRACE_EPSILON = 0.002f;
constexpr FLOAT WALKABLE_ENTITY_COS = 0.7071068f;  // the top of another entity's box is always flat
constexpr INDEX MAX_CLIPS = 5;

BOOL IsZero(const FLOAT3D &v) { return v(1) == 0 && v(2) == 0 && v(3) == 0; }

// Moves v toward vTarget by at most fStep.
FLOAT3D Approach(const FLOAT3D &v, const FLOAT3D &vTarget, FLOAT fStep) {
  const FLOAT3D vDelta = vTarget - v;
  const FLOAT fLen = vDelta.Length();
  if (!(fLen > fStep)) return vTarget;
  return v + vDelta * (fStep / fLen);
}

// The rotation matrix of the angles, as MakeRotationMatrixFast gives it; a turn about the heading alone
// (the common case of walkers) needs no sines and cosines of pitch and banking.
void RotationMatrix(FLOATmatrix3D &m, const ANGLE3D &a) {
  if (a(2) != 0 || a(3) != 0) {
    MakeRotationMatrixFast(m, a);
    return;
  }
  FLOAT sh, ch;
  SinCos(a(1), sh, ch);
  m(1, 1) = ch;
  m(1, 2) = 0;
  m(1, 3) = sh;
  m(2, 1) = 0;
  m(2, 2) = 1;
  m(2, 3) = 0;
  m(3, 1) = -sh;
  m(3, 2) = 0;
  m(3, 3) = ch;
}

BOOL IsNumber(const FLOATaabbox3D &box) {
  for (int i = 1; i <= 3; i++) {
    if (std::isnan(box.minvect(i)) || std::isnan(box.maxvect(i))) return FALSE;
  }
  return TRUE;
}

BOOL Inside(const FLOATaabbox3D &a, const FLOATaabbox3D &b) {
  for (int i = 1; i <= 3; i++) {
    if (a.minvect(i) < b.minvect(i) || a.maxvect(i) > b.maxvect(i)) return FALSE;
  }
  return TRUE;
}

struct MoveState {
  CPhysicsWorld *ms_ppw;
  CMovableEntity *ms_pen;
  ULONG ms_ulCollision;
  FLOAT3D ms_vHalf;
  FLOAT3D ms_vUp;
  // The world's buffers, reused from mover to mover.
  std::vector<CEntity *> &ms_apenTouched;
  std::vector<CTracePass> &ms_atpPasses;
  struct Impact {
    CEntityPointer penOther;
    FLOAT fSpeed = 0;
    FLOAT3D vPoint = FLOAT3D(0, 0, 0);
    FLOAT3D vNormal = FLOAT3D(0, 0, 0);
    BOOL bNoImpact = FALSE;
  };
  std::vector<Impact> ms_aiImpacts;
  // What lies around the whole move, gathered once for all of its sweeps, when the first one needs it
  // (a mover at rest sweeps nothing).
  std::vector<CGridItem *> &ms_apgiNear;
  FLOATaabbox3D ms_boxNear;
  BOOL ms_bNearGathered = FALSE;
  // Solids the near box does not reach in height are left out of it, as long as nothing moves them while
  // this mover moves (it pushes nothing) and every sweep's box is a number: such solids cannot meet it.
  BOOL ms_bHeights = FALSE;

  explicit MoveState(CPhysicsWorld *ppw)
      : ms_ppw(ppw), ms_apenTouched(ppw->pw_apenMoveTouched), ms_atpPasses(ppw->pw_atpMovePasses),
        ms_apgiNear(ppw->pw_apgiMoveNear) {
    ms_apenTouched.clear();
    ms_atpPasses.clear();
    ms_apgiNear.clear();
  }

  void GatherNear(const FLOATaabbox3D &box) {
    ms_boxNear = box;
    ms_apgiNear.clear();
    ms_bNearGathered = FALSE;
  }
  void Trace(const FLOAT3D &vFrom, const FLOAT3D &vDelta, CTraceHit &th, BOOL bPasses, CEntity *penIgnore = nullptr) {
    std::vector<CTracePass> &atp = ms_ppw->pw_atpScratch;
    atp.clear();
    FLOATaabbox3D boxSwept(vFrom - ms_vHalf, vFrom + ms_vHalf);
    boxSwept |= FLOATaabbox3D(vFrom + vDelta - ms_vHalf, vFrom + vDelta + ms_vHalf);
    boxSwept.Expand(0.01f);
    const BOOL bNear = !ms_boxNear.IsEmpty() && Inside(boxSwept, ms_boxNear);
    if (bNear && ms_bHeights && !IsNumber(boxSwept)) {
      ms_bHeights = FALSE;
      ms_bNearGathered = FALSE;
      ms_apgiNear.clear();
    }
    if (bNear && !ms_bNearGathered) {
      ms_ppw->Candidates(ms_boxNear, ms_apgiNear, ms_bHeights);
      ms_bNearGathered = TRUE;
    }
    ms_ppw->Trace(ms_pen, ms_ulCollision, vFrom, ms_vHalf, vDelta, th, bPasses ? &atp : nullptr, penIgnore,
                  bNear ? &ms_apgiNear : nullptr);
    if (!bPasses) return;
    // Only what the mover really reaches counts.
    for (const CTracePass &tp : atp) {
      if (tp.tp_fFraction <= th.th_fFraction) ms_atpPasses.push_back(tp);
    }
  }
};

BOOL SameBits(const FLOAT3D &a, const FLOAT3D &b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// The sweep of a box exactly as Trace makes it (in line: the ground probe of every walker makes one).
[[gnu::always_inline]] inline FLOATaabbox3D SweptBox(const FLOAT3D &vFrom, const FLOAT3D &vHalf, const FLOAT3D &vDelta) {
  FLOATaabbox3D box(vFrom - vHalf, vFrom + vHalf);
  box |= FLOATaabbox3D(vFrom + vDelta - vHalf, vFrom + vDelta + vHalf);
  box.Expand(0.01f);
  return box;
}

const ULONG ulGoneOrHidden = ENF_DELETED | ENF_HIDDEN;

CGroundProbe::Met MetOf(const CEntity *pen, const CMovableEntity *pmen) {
  return {.m_pen = pen,
          .m_pmen = pmen,
          .m_ulCollision = pen->en_ulCollisionFlags,
          .m_ulFlags = pen->en_ulFlags & ulGoneOrHidden,
          .m_iRender = (INDEX)pen->en_RenderType,
          .m_penParent = pen->en_penParent,
          .m_penLauncher = pmen != nullptr ? pmen->en_penLauncher.ep_pen : nullptr};
}
BOOL SameMet(const CGroundProbe::Met &m) {
  const CGroundProbe::Met mNow = MetOf(m.m_pen, m.m_pmen);
  return mNow.m_ulCollision == m.m_ulCollision && mNow.m_ulFlags == m.m_ulFlags && mNow.m_iRender == m.m_iRender &&
         mNow.m_penParent == m.m_penParent && mNow.m_penLauncher == m.m_penLauncher;
}

// The walker's sweep down to its ground. A walker standing still sweeps from where it swept the tick before:
// that sweep is taken again where nothing it came from can have changed (CGroundProbe).
void ProbeGround(MoveState &ms, const FLOAT3D &vFrom, const FLOAT3D &vDelta, CTraceHit &th) {
  CPhysicsWorld &pw = *ms.ms_ppw;
  CMovableEntity *pen = ms.ms_pen;
  CPhysicsLink *ppl = pen->en_pplLink;
  if (ppl == nullptr || !pw.pw_bRestShortcut) {
    ms.Trace(vFrom, vDelta, th, FALSE);
    return;
  }
  if (ppl->pl_pgpGround == nullptr) ppl->pl_pgpGround = std::make_unique<CGroundProbe>();
  CGroundProbe &gp = *ppl->pl_pgpGround;
  const FLOATaabbox3D boxSwept = SweptBox(vFrom, ms.ms_vHalf, vDelta);
  // The ground is the entity it stands on, so it is still there to be asked; the grids are asked first.
  if (gp.gp_bKnown && gp.gp_th.th_penHit == pen->en_penReference.ep_pen && SameBits(gp.gp_vFrom, vFrom) &&
      SameBits(gp.gp_vDelta, vDelta) && SameBits(gp.gp_vHalf, ms.ms_vHalf) && gp.gp_ulCollision == ms.ms_ulCollision &&
      gp.gp_penParent == pen->en_penParent && gp.gp_penLauncher == pen->en_penLauncher.ep_pen &&
      pw.pw_sgStatic.LastChange(boxSwept) <= gp.gp_uqStatic && pw.pw_sgEntities.LastChange(boxSwept) <= gp.gp_uqEntities) {
    const CEntity *penGround = gp.gp_th.th_penHit;
    BOOL bSameMet = TRUE;
    for (INDEX i = 0; i < gp.gp_ctMet && bSameMet; i++) bSameMet = SameMet(gp.gp_am[i]);
    if (bSameMet && (penGround->en_ulFlags & ulGoneOrHidden) == gp.gp_ulGroundFlags &&
        penGround->en_ulCollisionFlags == gp.gp_ulGroundCollision && (INDEX)penGround->en_RenderType == gp.gp_iGroundRender &&
        penGround->en_penParent == gp.gp_penGroundParent) {
      th = gp.gp_th;
      pw.pw_ctRestingMoves++;
      return;
    }
  }
  gp.gp_bKnown = FALSE;
  ms.Trace(vFrom, vDelta, th, FALSE);
  // Remembered only when it met the solids of one entity and nothing else lay in its way: whatever else
  // could change what it meets then comes, goes or changes in the grids.
  if (!th.th_bHit || th.th_pbpoHit == nullptr) return;
  const INDEX iNow = _pTimer->tm_iTick;
  if (iNow < gp.gp_iNextLook) return;
  std::vector<CGridItem *> &apgi = pw.pw_apgiProbeScratch;
  apgi.clear();
  pw.Candidates(boxSwept, apgi, FALSE);
  gp.gp_ctMet = 0;
  for (const CGridItem *pgi : apgi) {
    if (pgi->gi_eKind == CGridItem::GI_SECTOR || pgi->gi_pen == pen || !pgi->gi_box.HasContactWith(boxSwept)) continue;
    if (pgi->gi_eKind == CGridItem::GI_SOLID && pgi->gi_pen == th.th_penHit) continue;
    // Another's box (not another brush, whose solids are more than the grids say) is remembered with it.
    const CEntity *penOther = pgi->gi_pen;
    if (penOther != nullptr && pgi->gi_eKind != CGridItem::GI_SOLID && gp.gp_ctMet < CGroundProbe::ctMet) {
      gp.gp_am[gp.gp_ctMet++] = MetOf(penOther, pgi->gi_pmen);
    } else {
      // Each miss in a row waits twice as long, up to about three seconds.
      gp.gp_ctMisses = std::min<INDEX>(gp.gp_ctMisses + 1, 6);
      gp.gp_iNextLook = iNow + (INDEX(1) << gp.gp_ctMisses);
      return;
    }
  }
  gp.gp_ctMisses = 0;
  const CEntity *penGround = th.th_penHit;
  gp.gp_vFrom = vFrom;
  gp.gp_vDelta = vDelta;
  gp.gp_vHalf = ms.ms_vHalf;
  gp.gp_ulCollision = ms.ms_ulCollision;
  gp.gp_penParent = pen->en_penParent;
  gp.gp_penLauncher = pen->en_penLauncher.ep_pen;
  gp.gp_ulGroundFlags = penGround->en_ulFlags & ulGoneOrHidden;
  gp.gp_ulGroundCollision = penGround->en_ulCollisionFlags;
  gp.gp_iGroundRender = (INDEX)penGround->en_RenderType;
  gp.gp_penGroundParent = penGround->en_penParent;
  gp.gp_uqStatic = pw.pw_sgStatic.Changes();
  gp.gp_uqEntities = pw.pw_sgEntities.Changes();
  gp.gp_th = th;
  gp.gp_bKnown = TRUE;
}

BOOL SurfaceWalkable(CWorld *pwo, CMovableEntity *pen, const CTraceHit &th, const FLOAT3D &vUp) {
  const FLOAT fCos = th.th_vNormal % vUp;
  // Sticky feet hold on to anything that faces up at all.
  if ((pen->en_ulPhysicsFlags & EPF_STICKYFEET) && fCos > 0.0f) return th.th_pbpoHit == nullptr || pen->AllowForGroundPolygon(th.th_pbpoHit);
  if (th.th_pbpoHit == nullptr) return fCos >= WALKABLE_ENTITY_COS;
  if (!pen->AllowForGroundPolygon(th.th_pbpoHit)) return FALSE;
  const CSurfaceType &st = pwo->GetTables().wt_astSurfaces[(size_t)Clamp(th.th_pbpoHit->bpo_iSurfaceType, 0, 255)];
  return fCos >= st.st_fClimbSlopeCos && fCos > 0.0f;
}

// What an entity moves at when something runs into it.
FLOAT3D VelocityOf(CEntity *pen) {
  CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(pen);
  return pmen != nullptr ? pmen->en_vCurrentTranslationAbsolute : FLOAT3D(0, 0, 0);
}

// vMover: the mover's velocity as it met the other.
void SendTouch(MoveState &ms, const CTraceHit &th, const FLOAT3D &vMover) {
  CEntity *penOther = th.th_penHit;
  for (CEntity *pen : ms.ms_apenTouched) if (pen == penOther) return;
  ms.ms_apenTouched.push_back(penOther);
  ETouch eMover;
  eMover.penOther = penOther;
  eMover.bThisMoved = TRUE;
  eMover.plCollision = FLOATplane3D(th.th_vNormal, th.th_fPlaneDistance);
  eMover.vVelocity = vMover;
  ms.ms_pen->SendEvent(eMover);
  // No touch names an editor model as the other entity.
  if (!RenderTypeIsEditorModel(ms.ms_pen->en_RenderType)) {
    ETouch eOther;
    eOther.penOther = ms.ms_pen;
    eOther.bThisMoved = FALSE;
    eOther.plCollision = FLOATplane3D(-th.th_vNormal, -th.th_fPlaneDistance);
    eOther.vVelocity = VelocityOf(penOther);
    penOther->SendEvent(eOther);
  }
}

// A projectile and its launcher ignore each other only until they first part: once their shapes no
// longer meet, the projectile forgets its launcher.
void PartFromLauncher(CMovableEntity *pen) {
  CEntity *penLauncher = pen->en_penLauncher.ep_pen;
  if (penLauncher == nullptr) return;
  FLOATaabbox3D box;
  if (penLauncher->IsDeleted() || penLauncher->en_pwoWorld != pen->en_pwoWorld || !WorldCollisionBox(pen, box) ||
      !box.HasContactWith(QueryBox(penLauncher))) {
    pen->en_penLauncher = nullptr;
  }
}

void NoteImpact(MoveState &ms, const CTraceHit &th, const FLOAT3D &v) {
  const FLOAT fSpeed = -(v % th.th_vNormal);
  CMovableEntity *pen = ms.ms_pen;
  if (!(fSpeed > pen->en_fCollisionSpeedLimit)) return;
  BOOL bNoImpact = (pen->en_ulPhysicsFlags & (EPF_NOIMPACT | EPF_NOIMPACTTHISTICK)) != 0 ||
                   (th.th_penHit->en_ulPhysicsFlags & (EPF_NOIMPACT | EPF_NOIMPACTTHISTICK)) != 0;
  if (th.th_pbpoHit != nullptr) {
    const CSurfaceType &st = ms.ms_ppw->pw_pwo->GetTables().wt_astSurfaces[(size_t)Clamp(th.th_pbpoHit->bpo_iSurfaceType, 0, 255)];
    if (st.st_ulFlags & STF_NOIMPACT) bNoImpact = TRUE;
  }
  ms.ms_aiImpacts.push_back({.penOther = th.th_penHit,
                             .fSpeed = fSpeed,
                             .vPoint = th.th_vContact,
                             .vNormal = th.th_vNormal,
                             .bNoImpact = bNoImpact});
}

void Slide(FLOAT3D &v, FLOAT3D &vRemain, const FLOAT3D &n) {
  const FLOAT fV = v % n;
  if (fV < 0) v -= n * fV;
  const FLOAT fR = vRemain % n;
  if (fR < 0) vRemain -= n * fR;
}

void Bounce(CMovableEntity *pen, FLOAT3D &v, FLOAT3D &vRemain, const FLOAT3D &n, FLOAT fStopSpeed) {
  auto Reflect = [&](FLOAT3D &x, BOOL bVelocity) {
    const FLOAT f = x % n;
    if (!(f < 0)) return;
    const FLOAT3D vN = n * f, vP = x - vN;
    FLOAT3D vNew = vP * pen->en_fBounceDampParallel - vN * pen->en_fBounceDampNormal;
    // Too slow to bounce: it comes to lie on the surface.
    if (bVelocity && !((vNew % n) > fStopSpeed)) vNew = vP * pen->en_fBounceDampParallel;
    x = vNew;
  };
  const FLOAT fWasRemain = vRemain % n;
  const FLOAT fOldSpeed = v.Length();
  Reflect(v, TRUE);
  if (fWasRemain < 0) {
    // The rest of the tick goes on with the new velocity.
    vRemain = fOldSpeed > 0 ? v * (vRemain.Length() / fOldSpeed) : FLOAT3D(0, 0, 0);
  }
}

// A walker blocked by something low steps up onto it: up, along, down onto walkable ground.
BOOL TryStep(MoveState &ms, CWorld *pwo, FLOAT3D &vCentre, FLOAT3D &vRemain, FLOAT fStep) {
  if (!(fStep > 0)) return FALSE;
  const FLOAT3D &vUp = ms.ms_vUp;
  const FLOAT3D vAlong = vRemain - vUp * (vRemain % vUp);
  if (vAlong.Length() < 1e-5f) return FALSE;
  CTraceHit th;
  ms.Trace(vCentre, vUp * fStep, th, FALSE);
  const FLOAT fRise = fStep * (FLOAT)th.th_fFraction;
  const FLOAT3D vRaised = vCentre + vUp * fRise;
  ms.Trace(vRaised, vAlong, th, FALSE);
  const FLOAT fGone = (FLOAT)th.th_fFraction;
  if (fGone * vAlong.Length() < 1e-4f) return FALSE;
  const FLOAT3D vForward = vRaised + vAlong * fGone;
  CTraceHit thDown;
  ms.Trace(vForward, -vUp * (fRise + 2 * TRACE_EPSILON), thDown, FALSE);
  if (!thDown.th_bHit || !SurfaceWalkable(pwo, ms.ms_pen, thDown, vUp)) return FALSE;
  const FLOAT3D vLanded = vForward - vUp * ((fRise + 2 * TRACE_EPSILON) * (FLOAT)thDown.th_fFraction);
  // What the step passed through counts too.
  CTraceHit thAll;
  ms.Trace(vCentre, vUp * fRise, thAll, TRUE);
  ms.Trace(vRaised, vAlong * fGone, thAll, TRUE);
  vCentre = vLanded;
  vRemain = FLOAT3D(0, 0, 0);
  return TRUE;
}

void UpdateContents(CPhysicsWorld &pw, CMovableEntity *pen) {
  const auto &act = pw.pw_pwo->GetTables().wt_actContents;
  if (pen->en_apbscSectors.empty() && !(act[0].ct_fDensity > 0)) {
    // Outside every sector, in a content that is not dense: whatever the box, nothing immerses it.
    pen->en_iDnContent = 0;
    pen->en_iUpContent = 0;
    pen->en_fImmersionFactor = 0.0f;
    return;
  }
  const FLOATaabbox3D box = pen->en_pplLink != nullptr ? pen->en_pplLink->gi_box : QueryBox(pen);
  const std::vector<CBrushSector *> &apbsc = pen->en_apbscSectors;
  const FLOAT3D c = box.Center();
  const FLOAT y0 = box.minvect(2), y1 = box.maxvect(2), h = y1 - y0;
  auto ContentAt = [&](FLOAT y) {
    CBrushSector *pbsc = CPhysicsWorld::Winner(apbsc, FLOAT3D(c(1), y, c(3)));
    return pbsc != nullptr ? pbsc->bsc_iContentType : 0;
  };
  auto Dense = [&](FLOAT y) { return act[(size_t)ContentAt(y)].ct_fDensity > 0; };
  pen->en_iDnContent = ContentAt(y0 + h * 0.25f);
  pen->en_iUpContent = ContentAt(y0 + h * 0.75f);
  if (!(h > 0)) {
    pen->en_fImmersionFactor = Dense(y0) ? 1.0f : 0.0f;
    return;
  }
  // Exact over the column through the centre: the height between sector bounds, piece by piece.
  FLOAT afLocal[34];
  std::vector<FLOAT> afMany;
  FLOAT *afY = afLocal;
  if (apbsc.size() > 16) {
    afMany.resize(apbsc.size() * 2 + 2);
    afY = afMany.data();
  }
  size_t ctY = 0;
  afY[ctY++] = y0;
  afY[ctY++] = y1;
  for (CBrushSector *pbsc : apbsc) {
    const FLOATaabbox3D &b = pbsc->bsc_boxBoundingBox;
    if (c(1) < b.minvect(1) || c(1) > b.maxvect(1) || c(3) < b.minvect(3) || c(3) > b.maxvect(3)) continue;
    if (b.minvect(2) > y0 && b.minvect(2) < y1) afY[ctY++] = b.minvect(2);
    if (b.maxvect(2) > y0 && b.maxvect(2) < y1) afY[ctY++] = b.maxvect(2);
  }
  // The box's own two heights are in order already (h > 0).
  if (ctY > 2) std::sort(afY, afY + ctY);
  FLOAT fIn = 0;
  for (size_t i = 0; i + 1 < ctY; i++) {
    if (afY[i + 1] > afY[i] && Dense((afY[i] + afY[i + 1]) * 0.5f)) fIn += afY[i + 1] - afY[i];
  }
  pen->en_fImmersionFactor = Clamp(fIn / h, 0.0f, 1.0f);
}

// What the contents and the ground deal a living entity: drowning (or suffocating, with gills), swim
// damage, death by immersion, and walk damage. Collected, to be dealt after the move.
struct ContentDamage {
  CEntityPointer penFrom;
  INDEX iType;
  FLOAT fAmount;
};

void ContentEffects(CPhysicsWorld &pw, CMovableEntity *pen, std::vector<ContentDamage> &acd) {
  const TIME tmNow = _pTimer->CurrentTick();
  const auto &act = pw.pw_pwo->GetTables().wt_actContents;
  const CContentType &ctUp = act[(size_t)Clamp(pen->en_iUpContent, 0, 255)];
  const CContentType &ctDn = act[(size_t)Clamp(pen->en_iDnContent, 0, 255)];
  auto SectorEntity = [&](INDEX iContent) -> CEntity * {
    for (CBrushSector *pbsc : pen->en_apbscSectors) if (pbsc->bsc_iContentType == iContent) return pbsc->GetEntity();
    return nullptr;
  };
  const BOOL bAlive = (pen->en_ulFlags & ENF_ALIVE) != 0;
  const ULONG ulPhys = pen->en_ulPhysicsFlags;
  if (ulPhys & (EPF_HASLUNGS | EPF_HASGILLS)) {
    const BOOL bAirHere = (ctUp.ct_ulFlags & CTF_BREATHABLE) != 0;
    const BOOL bBreathes = (ulPhys & EPF_HASLUNGS) ? bAirHere : !bAirHere;
    if (pen->en_tmLastBreathed < 0) pen->en_tmLastBreathed = tmNow;
    if (bBreathes) {
      if (pen->en_tmNextDrowning >= 0 || tmNow - pen->en_tmLastBreathed > CTimer::TickQuantum * 1.5) {
        EBreath eBreath;
        eBreath.fBreathDelay = (FLOAT)(tmNow - pen->en_tmLastBreathed);
        pen->SendEvent(eBreath);
      }
      pen->en_tmLastBreathed = tmNow;
      pen->en_tmNextDrowning = -1;
    } else if (bAlive && tmNow - pen->en_tmLastBreathed >= pen->en_tmMaxHoldBreath) {
      // Out of breath: the content it is in deals its drowning damage at its pace.
      if (pen->en_tmNextDrowning < 0) pen->en_tmNextDrowning = tmNow;
      if (tmNow + 1e-4 >= pen->en_tmNextDrowning) {
        if (ctUp.ct_fDrowningDamageAmount > 0) acd.push_back({SectorEntity(pen->en_iUpContent), DMT_DROWNING, ctUp.ct_fDrowningDamageAmount});
        pen->en_tmNextDrowning = tmNow + std::max(ctUp.ct_tmDrowningDamageFrequency, (FLOAT)CTimer::TickQuantum);
      }
    }
  }
  if (!bAlive) return;
  const FLOAT fImmersion = pen->en_fImmersionFactor;
  // Immersion counts only dense contents, so a content without density (a desert's heat) hurts
  // whoever is in it at its lower point.
  const BOOL bInDamaging = (fImmersion > 0 || ctDn.ct_fDensity <= 0) && ctDn.ct_fSwimDamageAmount > 0;
  if (bInDamaging) {
    if (pen->en_tmSwimEntered < 0) {
      pen->en_tmSwimEntered = tmNow;
      pen->en_tmNextSwimDamage = tmNow + std::max(ctDn.ct_tmSwimDamageDelay, 0.0f);
    }
    if (tmNow + 1e-4 >= pen->en_tmNextSwimDamage) {
      acd.push_back({SectorEntity(pen->en_iDnContent), ctDn.ct_iSwimDamageType, ctDn.ct_fSwimDamageAmount});
      pen->en_tmNextSwimDamage = tmNow + std::max(ctDn.ct_tmSwimDamageFrequency, (FLOAT)CTimer::TickQuantum);
    }
  } else {
    pen->en_tmSwimEntered = -1;
    pen->en_tmNextSwimDamage = -1;
  }
  if (ctDn.ct_fKillImmersion > 0 && fImmersion >= ctDn.ct_fKillImmersion) {
    acd.push_back({SectorEntity(pen->en_iDnContent), ctDn.ct_iKillDamageType, 100000.0f});
  }
  const CSurfaceType &st = pw.pw_pwo->GetTables().wt_astSurfaces[(size_t)Clamp(pen->en_iReferenceSurface, 0, 255)];
  if (pen->en_penReference.ep_pen != nullptr && HasBrushShape(pen->en_penReference.ep_pen) && st.st_fWalkDamageAmount > 0) {
    if (pen->en_tmWalkEntered < 0) {
      pen->en_tmWalkEntered = tmNow;
      pen->en_tmNextWalkDamage = tmNow + std::max(st.st_tmWalkDamageDelay, 0.0f);
    }
    if (tmNow + 1e-4 >= pen->en_tmNextWalkDamage) {
      acd.push_back({pen->en_penReference, st.st_iWalkDamageType, st.st_fWalkDamageAmount});
      pen->en_tmNextWalkDamage = tmNow + std::max(st.st_tmWalkDamageFrequency, (FLOAT)CTimer::TickQuantum);
    }
  } else {
    pen->en_tmWalkEntered = -1;
    pen->en_tmNextWalkDamage = -1;
  }
}

// Zero in every component, and a positive zero.
BOOL IsPositiveZero(const FLOAT3D &v) {
  for (int i = 1; i <= 3; i++) {
    if (v(i) != 0 || std::signbit(v(i))) return FALSE;
  }
  return TRUE;
}

// Whether this tick's move leaves the mover exactly as it is: nothing holds, forces, carries or hurts it,
// it neither wants to go nor to turn, it stands still to the sign of zero (so its new velocity is the
// same positive zero), and its position comes back from its box's centre as it was. What the full move
// would still do then is to set its turn speed, planned velocity and contents, and clear the tick's
// flags; the sweep, the ground, the breath and the events have nothing to work on.
BOOL RestsThisTick(const CMovableEntity *pen, const CForceStrength &fsField, BOOL bBox, const FLOAT3D &vOffset) {
  const FLOAT dt = (FLOAT)CTimer::TickQuantum;
  const ULONG ulPhys = pen->en_ulPhysicsFlags;
  if (ulPhys & (EPF_TRANSLATEDBYGRAVITY | EPF_ORIENTEDBYGRAVITY | EPF_HASLUNGS | EPF_HASGILLS)) return FALSE;
  if ((pen->en_ulFlags & ENF_ALIVE) || pen->en_penReference.ep_pen != nullptr || pen->en_penLauncher.ep_pen != nullptr) {
    return FALSE;
  }
  if (pen->en_mkKnobs.ForcesMove() || fsField.fs_fAcceleration > 0 || pen->en_fImmersionFactor > 0) return FALSE;
  // Rotate's test for no turn.
  const ANGLE3D aTurn = pen->en_aDesiredRotationRelative * dt;
  if (!IsZero(aTurn) && IsFinite(aTurn)) return FALSE;
  if (!IsPositiveZero(pen->en_vCurrentTranslationAbsolute)) return FALSE;
  // The velocity steered to, as NewVelocity takes it: the same zero, or it is a move.
  FLOAT3D vDesired = pen->en_vDesiredTranslationRelative;
  if (!IsFinite(vDesired)) vDesired = FLOAT3D(0, 0, 0);
  if (!(ulPhys & EPF_ABSOLUTETRANSLATE)) vDesired = pen->en_mRotation * vDesired;
  if (!IsPositiveZero(vDesired)) return FALSE;
  FLOAT3D c = pen->en_plPlacement.pl_PositionVector + vOffset;
  // Without a box the move adds its way, a zero one.
  if (!bBox) c += FLOAT3D(0, 0, 0) * dt;
  // The move places it anew unless this is its placement to the value.
  CPlacement3D pl = pen->en_plPlacement;
  pl.pl_PositionVector = c - vOffset;
  return IsFinite(pl.pl_PositionVector) && pl == pen->en_plPlacement;
}

// What the sector at the entity's centre answers for gravity and the force field; FALSE, with the
// defaults, when there is none to ask.
BOOL AskForces(CMovableEntity *pen, const FLOAT3D &vCentre, CForceStrength &fsGravity, CForceStrength &fsField) {
  fsGravity.fs_vDirection = FLOAT3D(0, -1, 0);
  fsGravity.fs_fAcceleration = 30.0f;
  fsGravity.fs_fVelocity = 70.0f;
  fsField.fs_vDirection = FLOAT3D(0, -1, 0);
  fsField.fs_fAcceleration = 0;
  fsField.fs_fVelocity = 0;
  CBrushSector *pbsc = pen->en_apbscSectors.empty() ? nullptr : CPhysicsWorld::Winner(pen->en_apbscSectors, vCentre);
  if (pbsc == nullptr || pbsc->GetEntity() == nullptr) return FALSE;
  pbsc->GetEntity()->GetForce(pbsc->GetForceType(), vCentre, fsGravity, fsField);
  return TRUE;
}

// Gravity and force field from what the sector answered.
void ApplyForces(CMovableEntity *pen, BOOL bAsked, CForceStrength fsGravity, CForceStrength &fsField) {
  if (!bAsked) {
    // Nothing asked: the defaults are unit vectors already, as normalising would leave them.
    pen->en_vGravityDir = fsGravity.fs_vDirection;
    pen->en_fGravityA = fsGravity.fs_fAcceleration;
    pen->en_fGravityV = fsGravity.fs_fVelocity;
    return;
  }
  FLOAT3D vDir = fsGravity.fs_vDirection;
  FLOAT fA = fsGravity.fs_fAcceleration, fV = fsGravity.fs_fVelocity;
  if (!IsFinite(vDir) || !std::isfinite(fA) || !std::isfinite(fV)) vDir = FLOAT3D(0, -1, 0), fA = 30.0f, fV = 70.0f;
  vDir.Normalize();
  // A force without a direction pulls nowhere.
  if (IsZero(vDir)) vDir = FLOAT3D(0, -1, 0), fA = 0;
  pen->en_vGravityDir = vDir;
  pen->en_fGravityA = fA;
  pen->en_fGravityV = fV;
  if (!IsFinite(fsField.fs_vDirection) || !std::isfinite(fsField.fs_fAcceleration) || !std::isfinite(fsField.fs_fVelocity)) {
    fsField.fs_fAcceleration = 0;
  }
  fsField.fs_vDirection.Normalize();
}

void OrientToGravity(CMovableEntity *pen, CPlacement3D &pl) {
  // Called before anything turned it this tick, so the entity's own matrix holds.
  const FLOATmatrix3D &m = pen->en_mRotation;
  const FLOAT3D vDown = -m.GetColumn(2);
  const FLOAT3D &g = pen->en_vGravityDir;
  const FLOAT fCos = Clamp(vDown % g, -1.0f, 1.0f);
  if (fCos > 0.99999f || pen->en_fGravityA <= 0) return;
  pen->en_ulPhysicsFlags |= EPF_ORIENTINGTOGRAVITY;
  FLOAT3D vAxis = vDown * g;
  if (vAxis.Length() < 1e-6f) vAxis = m.GetColumn(1);  // upside down: turn over the own x axis
  vAxis.Normalize();
  // Rodrigues: the rotation by the angle between them about the axis.
  const FLOAT c = fCos, s = Sqrt(1.0f - c * c), t = 1.0f - c;
  const FLOAT x = vAxis(1), y = vAxis(2), z = vAxis(3);
  FLOATmatrix3D r;
  r(1, 1) = t * x * x + c; r(1, 2) = t * x * y - s * z; r(1, 3) = t * x * z + s * y;
  r(2, 1) = t * x * y + s * z; r(2, 2) = t * y * y + c; r(2, 3) = t * y * z - s * x;
  r(3, 1) = t * x * z - s * y; r(3, 2) = t * y * z + s * x; r(3, 3) = t * z * z + c;
  DecomposeRotationMatrixNoSnap(pl.pl_OrientationAngle, r * m);
}

void Rotate(CMovableEntity *pen, CPlacement3D &pl, FLOAT dt) {
  const ANGLE3D a = pen->en_aDesiredRotationRelative * dt;
  pen->en_aCurrentRotationAbsolute = pen->en_aDesiredRotationRelative;
  if (IsZero(a) || !IsFinite(a)) return;
  ANGLE3D &o = pl.pl_OrientationAngle;
  if (a(2) == 0 && a(3) == 0 && o(2) == 0 && o(3) == 0) {
    // Upright and turning only: the heading adds up exactly.
    o(1) = NormalizeAngle(o(1) + a(1));
    return;
  }
  // About the entity's own axes; its matrix is that of its angles unless gravity just turned it.
  FLOATmatrix3D m;
  if (o == pen->en_plPlacement.pl_OrientationAngle) m = pen->en_mRotation;
  else MakeRotationMatrixFast(m, o);
  // A steady spin turns by the same angles every tick; the bits are compared, so a negative zero is
  // not taken for a positive one.
  if (!pen->en_bTickTurnKnown || std::memcmp(&pen->en_aTickTurn, &a, sizeof(a)) != 0) {
    MakeRotationMatrixFast(pen->en_mTickTurn, a);
    pen->en_aTickTurn = a;
    pen->en_bTickTurnKnown = TRUE;
  }
  DecomposeRotationMatrixNoSnap(o, m * pen->en_mTickTurn);
}

// ---- walkers at rest

// The mover's side of what its move reads, as bytes; FALSE when it has too many sectors to hold.
BOOL KeyOf(const CMovableEntity *pen, CMoverKey &mk) {
  std::memset(static_cast<void *>(&mk), 0, sizeof(mk));  // padding too, for the comparison
  const std::vector<CBrushSector *> &apbsc = pen->en_apbscSectors;
  if (apbsc.size() > (size_t)CMoverKey::ctSectors) return FALSE;
  mk.mk_pl = pen->en_plPlacement;
  mk.mk_mRotation = pen->en_mRotation;
  mk.mk_vDesired = pen->en_vDesiredTranslationRelative;
  mk.mk_aDesired = pen->en_aDesiredRotationRelative;
  mk.mk_vCurrent = pen->en_vCurrentTranslationAbsolute;
  mk.mk_aCurrent = pen->en_aCurrentRotationAbsolute;
  mk.mk_vPlanned = pen->en_vPlannedVelocity;
  mk.mk_vGravityDir = pen->en_vGravityDir;
  mk.mk_fGravityA = pen->en_fGravityA;
  mk.mk_fGravityV = pen->en_fGravityV;
  mk.mk_plReference = pen->en_plReference;
  mk.mk_fImmersion = pen->en_fImmersionFactor;
  mk.mk_iReferenceSurface = pen->en_iReferenceSurface;
  mk.mk_iUpContent = pen->en_iUpContent;
  mk.mk_iDnContent = pen->en_iDnContent;
  mk.mk_ulFlags = pen->en_ulFlags;
  mk.mk_ulPhysicsFlags = pen->en_ulPhysicsFlags;
  mk.mk_ulCollisionFlags = pen->en_ulCollisionFlags;
  mk.mk_iRender = (INDEX)pen->en_RenderType;
  mk.mk_apv[0] = pen->en_pwoWorld;
  mk.mk_apv[1] = pen->en_penReference.ep_pen;
  mk.mk_apv[2] = pen->en_penLauncher.ep_pen;
  mk.mk_apv[3] = pen->en_penParent;
  mk.mk_apv[4] = pen->en_pbrBrush;
  const FLOAT afParameters[] = {pen->en_fAcceleration,       pen->en_fDeceleration,     pen->en_fJumpControlMultiplier,
                                pen->en_fStepUpHeight,       pen->en_fStepDnHeight,     pen->en_fBounceDampParallel,
                                pen->en_fBounceDampNormal,   pen->en_fCollisionSpeedLimit, pen->en_fCollisionDamageFactor,
                                pen->en_fDensity};
  static_assert(sizeof(afParameters) == sizeof(mk.mk_afParameters));
  std::memcpy(mk.mk_afParameters, afParameters, sizeof(afParameters));
  mk.mk_tmMaxHoldBreath = pen->en_tmMaxHoldBreath;
  mk.mk_tmJumped = pen->en_tmJumped;
  mk.mk_tmControl = pen->en_tmControl;
  if (const CPhysicsLink *ppl = pen->en_pplLink) {
    mk.mk_boxOwn = ppl->pl_boxOwn;
    mk.mk_bHasBox = ppl->pl_bHasBox;
    mk.mk_bOwnKnown = ppl->pl_bOwnKnown;
  }
  mk.mk_ctSectors = (INDEX)apbsc.size();
  for (size_t i = 0; i < apbsc.size(); i++) {
    mk.mk_apbsc[i] = apbsc[i];
    mk.mk_aiContent[i] = apbsc[i]->bsc_iContentType;
  }
  return TRUE;
}

BOOL NoControl(const CMovableEntity *pen) {
  return pen->en_tmJumped >= 0 && _pTimer->CurrentTick() < pen->en_tmJumped + pen->en_tmControl;
}

BOOL SameForce(const CForceStrength &a, const CForceStrength &b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

void ContentDensities(const CPhysicsWorld &pw, const CMoverKey &mk, FLOAT *af) {
  const auto &act = pw.pw_pwo->GetTables().wt_actContents;
  for (INDEX i = 0; i < mk.mk_ctSectors; i++) af[i] = act[(size_t)Clamp(mk.mk_aiContent[i], 0, 255)].ct_fDensity;
  af[mk.mk_ctSectors] = act[0].ct_fDensity;
}

// Whether the walker's next move would leave it exactly as its last one did: nothing of it, of its ground,
// of the force and contents where it stands nor of anything around its sweep to the ground has changed, and
// the time has not given it back its control. The grids come before what they hold is read: an entity in
// them is still there.
[[gnu::noinline]] BOOL StillResting(CPhysicsWorld &pw, CMovableEntity *pen, const CRestingMove &rm) {
  CMoverKey mk;
  if (!KeyOf(pen, mk) || std::memcmp(&mk, &rm.rm_mk, sizeof(mk)) != 0 || pen->en_mkKnobs.ForcesMove()) return FALSE;
  const CEntity *penGround = pen->en_penReference.ep_pen;
  if ((penGround->en_ulFlags & ulGoneOrHidden) != rm.rm_ulGroundFlags || penGround->en_pwoWorld != pw.pw_pwo ||
      penGround->en_ulCollisionFlags != rm.rm_ulGroundCollision || (INDEX)penGround->en_RenderType != rm.rm_iGroundRender ||
      penGround->en_penParent != rm.rm_penGroundParent) {
    return FALSE;
  }
  // A grid that changed nowhere since changed nowhere near it either.
  auto Unchanged = [](const CSpaceGrid &sg, const CCellSpan &cs, UQUAD uq) { return sg.Changes() <= uq || sg.LastChange(cs) <= uq; };
  if (!Unchanged(pw.pw_sgStatic, rm.rm_csStatic, rm.rm_uqStatic) || !Unchanged(pw.pw_sgEntities, rm.rm_csEntities, rm.rm_uqEntities) ||
      !Unchanged(pw.pw_sgSectors, rm.rm_csSectors, rm.rm_uqSectors)) {
    return FALSE;
  }
  for (const CGroundProbe::Met &m : rm.rm_amMet) {
    if (!SameMet(m)) return FALSE;
  }
  if (NoControl(pen) != rm.rm_bNoControl) return FALSE;
  FLOAT afDensity[CMoverKey::ctSectors + 1];
  ContentDensities(pw, mk, afDensity);
  if (std::memcmp(afDensity, rm.rm_afContentDensity, sizeof(FLOAT) * (size_t)(mk.mk_ctSectors + 1)) != 0) return FALSE;
  const CTraceHit &th = rm.rm_thGround;
  if (th.th_pbpoHit->bpo_iSurfaceType != pen->en_iReferenceSurface) return FALSE;
  const CSurfaceType &st = pw.pw_pwo->GetTables().wt_astSurfaces[(size_t)Clamp(pen->en_iReferenceSurface, 0, 255)];
  if (std::memcmp(&st.st_fFriction, &rm.rm_fFriction, sizeof(FLOAT)) != 0) return FALSE;
  // The sector is asked, and the ground polygon judged, as often as the moves would.
  CForceStrength fsGravity, fsField;
  const BOOL bAsked = AskForces(pen, pen->en_plPlacement.pl_PositionVector + pen->en_pplLink->pl_boxOwn.Center(), fsGravity, fsField);
  if (bAsked != rm.rm_bForce || !SameForce(fsGravity, rm.rm_fsGravity) || !SameForce(fsField, rm.rm_fsField)) return FALSE;
  return SurfaceWalkable(pw.pw_pwo, pen, th, -pen->en_vGravityDir);
}

// All a resting walker's move would do: keep its breath and deal what its contents and ground deal. Out
// of line, as the rest of this file's rest, so that a move made in full is compiled as it was.
[[gnu::noinline]] void RestingMove(CPhysicsWorld &pw, CMovableEntity *pen) {
  pw.pw_ctRestingMoves++;
  std::vector<ContentDamage> acdContents;
  ContentEffects(pw, pen, acdContents);
  CWorld::Step step(pw.pw_pwo);
  for (const ContentDamage &cd : acdContents) {
    if (pen->IsDeleted()) break;
    pen->InflictDirectDamage(pen, cd.penFrom, cd.iType, cd.fAmount, pen->en_plPlacement.pl_PositionVector, FLOAT3D(0, 0, 0));
  }
}

// A walker that may come to rest in its move: how it stood before it, and the ground the move found.
struct RestCandidate {
  CMoverKey rc_mkBefore;
  BOOL rc_bGround = FALSE;
  CTraceHit rc_thGround;
  FLOATaabbox3D rc_boxSweep;
};

// After a full move of a walker: it rests from now on when the move left it as it was, standing still on a
// brush's polygon with nothing but its ground and boxes of others in its sweep down, and sent nothing.
[[gnu::noinline]] void NoteRest(CPhysicsWorld &pw, CMovableEntity *pen, const CMoverKey &mkBefore, const CTraceHit &thGround,
              const FLOATaabbox3D &boxSweep, BOOL bAsked, const CForceStrength &fsGravity, const CForceStrength &fsField) {
  CPhysicsLink *ppl = pen->en_pplLink;
  if (ppl->pl_prmRest == nullptr) ppl->pl_prmRest = std::make_unique<CRestingMove>();
  CRestingMove &rm = *ppl->pl_prmRest;
  rm.rm_bResting = FALSE;
  const INDEX iNow = _pTimer->tm_iTick;
  CMoverKey mkAfter;
  if (!KeyOf(pen, mkAfter) || std::memcmp(&mkAfter, &mkBefore, sizeof(CMoverKey)) != 0) return;
  const BOOL bQuiet = rm.rm_iStillAt == iNow - 1 && std::memcmp(&mkAfter, &rm.rm_mk, sizeof(CMoverKey)) == 0 &&
                      pw.pw_sgStatic.LastChange(rm.rm_csStatic) <= rm.rm_uqStatic &&
                      pw.pw_sgEntities.LastChange(rm.rm_csEntities) <= rm.rm_uqEntities &&
                      pw.pw_sgSectors.LastChange(rm.rm_csSectors) <= rm.rm_uqSectors;
  rm.rm_mk = mkAfter;
  rm.rm_csStatic = pw.pw_sgStatic.Span(boxSweep);
  rm.rm_csEntities = pw.pw_sgEntities.Span(boxSweep);
  rm.rm_csSectors = pw.pw_sgSectors.Span(ppl->gi_box);
  rm.rm_uqStatic = pw.pw_sgStatic.Changes();
  rm.rm_uqEntities = pw.pw_sgEntities.Changes();
  rm.rm_uqSectors = pw.pw_sgSectors.Changes();
  if (!bQuiet) {
    // Still a second time, but something changed around it meanwhile: a busy place.
    if (rm.rm_iStillAt == iNow - 1) {
      rm.rm_ctBroken = std::min<INDEX>(rm.rm_ctBroken + 1, 6);
      rm.rm_iNextTry = iNow + (INDEX(1) << rm.rm_ctBroken);
    }
    rm.rm_iStillAt = iNow;
    return;
  }
  rm.rm_iStillAt = iNow;
  rm.rm_amMet.clear();
  std::vector<CGridItem *> &apgi = pw.pw_apgiProbeScratch;
  apgi.clear();
  pw.Candidates(boxSweep, apgi, FALSE);
  for (const CGridItem *pgi : apgi) {
    if (pgi->gi_eKind == CGridItem::GI_SECTOR || pgi->gi_pen == pen || !pgi->gi_box.HasContactWith(boxSweep)) continue;
    if (pgi->gi_eKind == CGridItem::GI_SOLID && pgi->gi_pen == thGround.th_penHit) continue;
    if (pgi->gi_pen == nullptr) return;
    // Another brush's faces change only with its geometry, which the grids see; what else of it a sweep
    // reads is its entity's, as for a box.
    rm.rm_amMet.push_back(MetOf(pgi->gi_pen, pgi->gi_eKind == CGridItem::GI_SOLID ? nullptr : pgi->gi_pmen));
  }
  const CEntity *penGround = thGround.th_penHit;
  rm.rm_thGround = thGround;
  rm.rm_ulGroundFlags = penGround->en_ulFlags & ulGoneOrHidden;
  rm.rm_ulGroundCollision = penGround->en_ulCollisionFlags;
  rm.rm_iGroundRender = (INDEX)penGround->en_RenderType;
  rm.rm_penGroundParent = penGround->en_penParent;
  rm.rm_bForce = bAsked;
  rm.rm_fsGravity = fsGravity;
  rm.rm_fsField = fsField;
  ContentDensities(pw, rm.rm_mk, rm.rm_afContentDensity);
  rm.rm_fFriction = pw.pw_pwo->GetTables().wt_astSurfaces[(size_t)Clamp(pen->en_iReferenceSurface, 0, 255)].st_fFriction;
  rm.rm_bNoControl = NoControl(pen);
  rm.rm_iRestedAt = iNow;
  rm.rm_bResting = TRUE;
}

}  // namespace

// ---- the velocity

static FLOAT3D NewVelocity(CPhysicsWorld &pw, CMovableEntity *pen, const FLOATmatrix3D &m, const CForceStrength &fsField,
                           BOOL bGrounded, BOOL &bJumped) {
  const FLOAT dt = (FLOAT)CTimer::TickQuantum;
  const ULONG ulPhys = pen->en_ulPhysicsFlags;
  FLOAT3D v = pen->en_vCurrentTranslationAbsolute;
  if (!IsFinite(v)) v = FLOAT3D(0, 0, 0);
  bJumped = FALSE;

  FLOAT3D vDesired = pen->en_vDesiredTranslationRelative;
  if (!IsFinite(vDesired)) vDesired = FLOAT3D(0, 0, 0);
  if (!(ulPhys & EPF_ABSOLUTETRANSLATE)) vDesired = m * vDesired;
  const FLOAT fImmersion = pen->en_fImmersionFactor;
  const CContentType &ct = pw.pw_pwo->GetTables().wt_actContents[(size_t)Clamp(pen->en_iDnContent, 0, 255)];
  FLOAT fControl = 1.0f;
  if (fImmersion > 0) {
    vDesired *= Lerp(1.0f, ct.ct_fSpeedMultiplier, fImmersion);
    fControl = Lerp(1.0f, ct.ct_fControlMultiplier, fImmersion);
  }
  const BOOL bNoControl = pen->en_tmJumped >= 0 && _pTimer->CurrentTick() < pen->en_tmJumped + pen->en_tmControl;
  const FLOAT3D vUp = -pen->en_vGravityDir;
  const BOOL bWalker = (ulPhys & EPF_TRANSLATEDBYGRAVITY) != 0;
  const BOOL bFloating = bWalker && fImmersion >= 0.5f && !bGrounded;
  if (bFloating) pen->en_ulPhysicsFlags |= EPF_FLOATING;

  auto Steer = [&](FLOAT3D vNow, const FLOAT3D &vWanted, FLOAT fFactor) {
    if (!(fFactor > 0)) return vNow;
    if (ulPhys & EPF_NOACCELERATION) return vWanted;
    const FLOAT fRate = vWanted.Length() >= vNow.Length() ? pen->en_fAcceleration : pen->en_fDeceleration;
    return Approach(vNow, vWanted, fRate * fFactor * dt);
  };
  if (bWalker && !bFloating) {
    // Only the part across gravity is steered; the part along it is a jump, from the ground only.
    const FLOAT fDesiredUp = vDesired % vUp;
    const FLOAT3D vDesiredAcross = vDesired - vUp * fDesiredUp;
    const FLOAT fUp = v % vUp;
    FLOAT3D vAcross = v - vUp * fUp;
    FLOAT fFactor = bGrounded ? 1.0f : pen->en_fJumpControlMultiplier;
    if (bGrounded && pen->en_iReferenceSurface >= 0) {
      fFactor *= pw.pw_pwo->GetTables().wt_astSurfaces[(size_t)Clamp(pen->en_iReferenceSurface, 0, 255)].st_fFriction;
    }
    if (bNoControl) fFactor = 0;
    vAcross = Steer(vAcross, vDesiredAcross, fFactor * fControl);
    FLOAT fNewUp = fUp;
    if (bGrounded && !bNoControl && fDesiredUp > 0) {
      fNewUp = fDesiredUp;
      bJumped = TRUE;
    }
    v = vAcross + vUp * fNewUp;
  } else if (!bNoControl) {
    v = Steer(v, vDesired, fControl);
  }

  // Gravity, lessened (or turned over) by what the entity is immersed in.
  if (bWalker && pen->en_fGravityA > 0) {
    FLOAT fBuoyancy = 1.0f;
    if (fImmersion > 0) {
      fBuoyancy = pen->en_fDensity > 0 ? 1.0f - fImmersion * ct.ct_fDensity / pen->en_fDensity : 0.0f;
    }
    const FLOAT fA = pen->en_fGravityA * fBuoyancy, fV = pen->en_fGravityV;
    const FLOAT3D &g = pen->en_vGravityDir;
    const FLOAT fAlong = v % g;
    FLOAT fNew = fAlong;
    if (fA > 0 && fAlong < fV) fNew = std::min(fAlong + fA * dt, fV);
    if (fA < 0 && fAlong > -fV) fNew = std::max(fAlong + fA * dt, -fV);
    if (bGrounded && !bJumped && fNew > 0) fNew = 0;  // the ground holds it
    v += g * (fNew - fAlong);
  }
  if (fsField.fs_fAcceleration > 0) {
    const FLOAT fAlong = v % fsField.fs_vDirection;
    if (fAlong < fsField.fs_fVelocity) {
      v += fsField.fs_vDirection * (std::min(fAlong + fsField.fs_fAcceleration * dt, fsField.fs_fVelocity) - fAlong);
      pen->en_ulPhysicsFlags |= EPF_FORCEADDED;
    }
  }
  if (fImmersion > 0 && ct.ct_fFluidFriction > 0) v *= std::max(0.0f, 1.0f - ct.ct_fFluidFriction * fImmersion * dt);
  if (!IsFinite(v)) v = FLOAT3D(0, 0, 0);
  return v;
}

// ---- moving brushes

static BOOL ClipAgainstSolid(const CBrushSolid &bso, const FLOAT3D &vCentre, const FLOAT3D &vHalf, const FLOAT3D &vDelta,
                             DOUBLE &fFraction, FLOAT3D &vNormal) {
  // The same sweep as for movers, one solid at a time.
  const DOUBLE p0[3] = {vCentre(1), vCentre(2), vCentre(3)};
  const DOUBLE p1[3] = {p0[0] + vDelta(1), p0[1] + vDelta(2), p0[2] + vDelta(3)};
  DOUBLE fIn = -1, fOut = 1;
  INDEX iBest = -1;
  BOOL bStartOut = FALSE;
  const size_t ct = bso.bso_abpoPolygons.size();
  for (size_t i = 0; i < ct + (bso.bso_bAxisAligned ? 0 : 6); i++) {
    FLOAT3D n;
    DOUBLE d;
    if (i < ct) {
      n = bso.bso_abpoPolygons[i].bpo_plPlane.Normal();
      d = bso.bso_abpoPolygons[i].bpo_plPlane.pl_distance;
    } else {
      const int a = (int)(i - ct) / 2 + 1;
      const BOOL bMax = ((i - ct) % 2) == 0;
      n = FLOAT3D(0, 0, 0);
      n(a) = bMax ? 1.0f : -1.0f;
      d = bMax ? bso.bso_boxBoundingBox.maxvect(a) : -bso.bso_boxBoundingBox.minvect(a);
    }
    d += std::fabs(n(1)) * vHalf(1) + std::fabs(n(2)) * vHalf(2) + std::fabs(n(3)) * vHalf(3);
    const DOUBLE s0 = n(1) * p0[0] + n(2) * p0[1] + n(3) * p0[2] - d;
    const DOUBLE s1 = n(1) * p1[0] + n(2) * p1[1] + n(3) * p1[2] - d;
    const BOOL bOut0 = s0 > -TRACE_EPSILON * 0.5;
    if (bOut0) bStartOut = TRUE;
    if (bOut0 && (s1 >= TRACE_EPSILON || s1 >= s0)) return FALSE;
    if (!bOut0 && s1 <= -TRACE_EPSILON * 0.5) continue;
    if (s0 > s1) {
      const DOUBLE f = std::max(0.0, (s0 - TRACE_EPSILON) / (s0 - s1));
      if (f > fIn) {
        fIn = f;
        iBest = (INDEX)i;
        vNormal = n;
      }
    } else {
      fOut = std::min(fOut, (s0 + TRACE_EPSILON) / (s0 - s1));
    }
  }
  if (!bStartOut || iBest < 0 || !(fIn < fOut)) return FALSE;
  fFraction = fIn;
  return TRUE;
}

// Moves a pushed entity by the way given, as far as it goes; the fraction it went.
static DOUBLE PushEntity(CPhysicsWorld &pw, CMovableEntity *penPushed, const FLOAT3D &vDelta, CEntity *penPusher) {
  FLOATaabbox3D box;
  if (!WorldCollisionBox(penPushed, box)) return 1.0;
  CTraceHit th;
  pw.Trace(penPushed, penPushed->en_ulCollisionFlags, box.Center(), box.Size() / 2.0f, vDelta, th, nullptr, penPusher);
  CPlacement3D pl = penPushed->en_plPlacement;
  pl.pl_PositionVector += vDelta * (FLOAT)th.th_fFraction;
  if (IsFinite(pl.pl_PositionVector)) penPushed->SetPlacement(pl);
  return th.th_bHit ? th.th_fFraction : 1.0;
}

static BOOL OverlapsSolids(CBrush &br, const FLOATaabbox3D &box) {
  const FLOAT3D c = box.Center(), h = box.Size() / 2.0f;
  for (const CBrushSolid &bso : br.br_abso) {
    if (!bso.bso_bCollides || !bso.bso_boxBoundingBox.HasContactWith(box)) continue;
    BOOL bInside = TRUE;
    for (const CBrushPolygon &bpo : bso.bso_abpoPolygons) {
      const FLOAT3D &n = bpo.bpo_plPlane.Normal();
      const FLOAT fR = std::fabs(n(1)) * h(1) + std::fabs(n(2)) * h(2) + std::fabs(n(3)) * h(3);
      if (bpo.bpo_plPlane.PointDistance(c) >= fR - TRACE_EPSILON * 0.5f) { bInside = FALSE; break; }
    }
    if (bInside) return TRUE;
  }
  return FALSE;
}

static void MoveBrush(CPhysicsWorld &pw, CMovableEntity *pen, const CForceStrength &fsField) {
  const FLOAT dt = (FLOAT)CTimer::TickQuantum;
  CBrush &br = *pen->en_pbrBrush;
  CPlacement3D plOld = pen->en_plPlacement;
  BOOL bJumped;
  const FLOAT3D v = NewVelocity(pw, pen, pen->en_mRotation, fsField, FALSE, bJumped);
  pen->en_vPlannedVelocity = v;
  FLOAT3D d = v * dt;
  CPlacement3D plNew = plOld;
  Rotate(pen, plNew, dt);
  const BOOL bTurns = plNew.pl_OrientationAngle != plOld.pl_OrientationAngle;
  if (IsZero(d) && !bTurns) {
    pen->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, 0);
    return;
  }
  // Everything the brush could meet on its way.
  FLOATaabbox3D boxBrush;
  for (const CBrushSolid &bso : br.br_abso) boxBrush |= bso.bso_boxBoundingBox;
  FLOATaabbox3D boxSwept = boxBrush;
  boxSwept |= FLOATaabbox3D(boxBrush.minvect + d, boxBrush.maxvect + d);
  if (bTurns) boxSwept.Expand(boxBrush.Size().Length() * 0.5f);
  boxSwept.Expand(0.05f);
  std::vector<CEntity *> apenNear;
  // Only what has a box can ride or be met; in ID order, as they are told.
  auto Meetable = [pen](CEntity *penOther) {
    return penOther != pen && !penOther->IsDeleted() && !(penOther->en_ulFlags & ENF_HIDDEN) && HasBoxShape(penOther);
  };
  pw.EntitiesInBox(boxSwept, apenNear, {.bq_etTest = Meetable});
  std::vector<CMovableEntity *> apenRiders;
  std::vector<CEntity *> apenMet;
  for (CEntity *penOther : apenNear) {
    CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(penOther);
    if (pmen != nullptr && pmen->en_penReference.ep_pen == pen) apenRiders.push_back(pmen);
    if (ResponseBetween(pen->en_ulCollisionFlags, penOther->en_ulCollisionFlags, penOther->en_RenderType) == CollisionResponse::Block) {
      apenMet.push_back(penOther);
    }
  }
  auto Pushable = [](CEntity *penOther) -> CMovableEntity * {
    CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(penOther);
    const ULONG ul = penOther->en_ulPhysicsFlags;
    return pmen != nullptr && (ul & EPF_PUSHABLE) && (ul & EPF_MOVABLE) ? pmen : nullptr;
  };
  auto Meet = [&](CEntity *penOther, const FLOAT3D &n, const FLOAT3D &vAt, BOOL bBlocked) {
    ETouch eTouch;
    eTouch.penOther = pen;
    eTouch.bThisMoved = FALSE;
    eTouch.plCollision = FLOATplane3D(n, vAt);
    eTouch.vVelocity = VelocityOf(penOther);
    penOther->SendEvent(eTouch);
    if (bBlocked) {
      EBlock eBlock;
      eBlock.penOther = penOther;
      eBlock.plCollision = FLOATplane3D(-n, vAt);
      pen->SendEvent(eBlock);
    }
  };
  std::vector<CEntity *> apenPushed;
  FLOAT fAllowed = 1.0f;
  if (!IsZero(d)) {
    for (CEntity *penOther : apenMet) {
      FLOATaabbox3D box;
      if (!WorldCollisionBox(penOther, box)) continue;
      DOUBLE fHit = 1.0;
      FLOAT3D n;
      BOOL bHit = FALSE;
      for (const CBrushSolid &bso : br.br_abso) {
        if (!bso.bso_bCollides) continue;
        DOUBLE f;
        FLOAT3D nSolid;
        if (ClipAgainstSolid(bso, box.Center(), box.Size() / 2.0f, -d, f, nSolid) && f < fHit) {
          fHit = f;
          n = nSolid;
          bHit = TRUE;
        }
      }
      if (!bHit) continue;
      CMovableEntity *pmen = Pushable(penOther);
      BOOL bBlocked = TRUE;
      if (pmen != nullptr) {
        const FLOAT3D vPush = d * (FLOAT)(1.0 - fHit);
        const DOUBLE fWent = PushEntity(pw, pmen, vPush, pen);
        apenPushed.push_back(penOther);
        bBlocked = fWent < 0.999;
        if (bBlocked) fAllowed = std::min(fAllowed, (FLOAT)(fHit + (1.0 - fHit) * fWent));
      } else {
        fAllowed = std::min(fAllowed, (FLOAT)fHit);
      }
      Meet(penOther, n, box.Center(), bBlocked);
    }
  }
  plNew.pl_PositionVector = plOld.pl_PositionVector + d * fAllowed;
  if (bTurns) {
    br.Place(plNew);
    BOOL bStuck = FALSE;
    for (CEntity *penOther : apenMet) {
      FLOATaabbox3D box;
      if (!WorldCollisionBox(penOther, box) || !OverlapsSolids(br, box)) continue;
      CMovableEntity *pmen = Pushable(penOther);
      if (pmen != nullptr) {
        // Carried with the point of the brush it is at.
        CPlacement3D plAt(box.Center(), ANGLE3D(0, 0, 0));
        plAt.AbsoluteToRelativeSmooth(plOld);
        plAt.RelativeToAbsoluteSmooth(plNew);
        PushEntity(pw, pmen, plAt.pl_PositionVector - box.Center(), pen);
        WorldCollisionBox(penOther, box);
        if (!OverlapsSolids(br, box)) {
          Meet(penOther, FLOAT3D(0, 1, 0), box.Center(), FALSE);
          apenPushed.push_back(penOther);
          continue;
        }
      }
      bStuck = TRUE;
      Meet(penOther, FLOAT3D(0, 1, 0), box.Center(), TRUE);
    }
    if (bStuck) plNew.pl_OrientationAngle = plOld.pl_OrientationAngle;
  }
  // What stands on the brush goes with it.
  for (CMovableEntity *pmen : apenRiders) {
    if (std::find(apenPushed.begin(), apenPushed.end(), pmen) != apenPushed.end() || pmen->IsDeleted()) continue;
    CPlacement3D plAt(pmen->en_plPlacement.pl_PositionVector, ANGLE3D(0, 0, 0));
    plAt.AbsoluteToRelativeSmooth(plOld);
    plAt.RelativeToAbsoluteSmooth(plNew);
    PushEntity(pw, pmen, plAt.pl_PositionVector - pmen->en_plPlacement.pl_PositionVector, pen);
  }
  pen->SetPlacement(plNew);
  pen->en_vCurrentTranslationAbsolute = (plNew.pl_PositionVector - plOld.pl_PositionVector) / dt;
}

// ---- one mover, one tick

void CPhysicsWorld::MoveEntity(CMovableEntity *pen) {
  const FLOAT dt = (FLOAT)CTimer::TickQuantum;
  CPhysicsLink *pplRest = pen->en_pplLink;
  if (pw_bRestShortcut && pplRest != nullptr && pplRest->pl_prmRest != nullptr && pplRest->pl_prmRest->rm_bResting) {
    if (StillResting(*this, pen, *pplRest->pl_prmRest)) {
      RestingMove(*this, pen);
      return;
    }
    CRestingMove &rm = *pplRest->pl_prmRest;
    rm.rm_bResting = FALSE;
    const INDEX iNow = _pTimer->tm_iTick;
    if (iNow - rm.rm_iRestedAt <= 1) {
      rm.rm_ctBroken = std::min<INDEX>(rm.rm_ctBroken + 1, 6);
      rm.rm_iNextTry = iNow + (INDEX(1) << rm.rm_ctBroken);
    } else {
      rm.rm_ctBroken = 0;
    }
  }
  // A walker standing still on its ground, wanting nothing, may come to rest in this move: how it stood
  // before it. (One that goes or wants to cannot come out of its move as it went in.)
  std::optional<RestCandidate> orc;
  if (pw_bRestShortcut && pplRest != nullptr && pplRest->pl_bOwnKnown && (pen->en_ulPhysicsFlags & EPF_TRANSLATEDBYGRAVITY) &&
      pen->en_penReference.ep_pen != nullptr && IsPositiveZero(pen->en_vCurrentTranslationAbsolute) &&
      IsZero(pen->en_vDesiredTranslationRelative) && IsZero(pen->en_aDesiredRotationRelative) &&
      (pplRest->pl_prmRest == nullptr || _pTimer->tm_iTick >= pplRest->pl_prmRest->rm_iNextTry)) {
    orc.emplace();
    if (!KeyOf(pen, orc->rc_mkBefore)) orc.reset();
  }
  pen->en_ulPhysicsFlags &= ~(EPF_FORCEADDED | EPF_FLOATING | EPF_ONSTEEPSLOPE | EPF_ORIENTINGTOGRAVITY);
  CEntity *penRef = pen->en_penReference.ep_pen;
  if (penRef != nullptr && (penRef->IsDeleted() || (penRef->en_ulFlags & ENF_HIDDEN) || penRef->en_pwoWorld != pw_pwo)) {
    pen->en_penReference = nullptr;
  }

  // The box as the index knows it (looked at again at the start of each tick).
  FLOATaabbox3D boxOwn;
  const CPhysicsLink *ppl = pen->en_pplLink;
  const BOOL bBox = ppl != nullptr && ppl->pl_bOwnKnown ? ppl->pl_bHasBox : pen->GetOwnCollisionBox(boxOwn);
  if (ppl != nullptr && ppl->pl_bOwnKnown) boxOwn = ppl->pl_boxOwn;
  const FLOAT3D vOffset = bBox ? boxOwn.Center() : FLOAT3D(0, 0, 0);
  CPlacement3D pl = pen->en_plPlacement;
  CForceStrength fsGravityAsked, fsFieldAsked;
  const BOOL bForceAsked = AskForces(pen, pl.pl_PositionVector + vOffset, fsGravityAsked, fsFieldAsked);
  CForceStrength fsField = fsFieldAsked;
  ApplyForces(pen, bForceAsked, fsGravityAsked, fsField);

  if (HasBrushShape(pen)) {
    MoveBrush(*this, pen, fsField);
    pen->en_ulPhysicsFlags &= ~EPF_NOIMPACTTHISTICK;
    return;
  }
  if (pw_bRestShortcut && RestsThisTick(pen, fsField, bBox, vOffset)) {
    pw_ctRestingMoves++;
    pen->en_aCurrentRotationAbsolute = pen->en_aDesiredRotationRelative;
    pen->en_vPlannedVelocity = FLOAT3D(0, 0, 0);
    UpdateContents(*this, pen);
    pen->en_ulPhysicsFlags &= ~EPF_NOIMPACTTHISTICK;
    return;
  }

  const ULONG ulMode = pen->en_ulPhysicsFlags & EPF_ONBLOCK_MASK;
  MoveState ms(this);
  ms.ms_bHeights = ulMode != EPF_ONBLOCK_PUSH;
  ms.ms_pen = pen;
  ms.ms_ulCollision = pen->en_ulCollisionFlags;
  ms.ms_vHalf = boxOwn.Size() / 2.0f;
  ms.ms_vUp = -pen->en_vGravityDir;
  const BOOL bWalker = (pen->en_ulPhysicsFlags & EPF_TRANSLATEDBYGRAVITY) != 0 && pen->en_fGravityA > 0;
  // A walker that rests on ground (placed there, or come to rest) stands on it before it could fall.
  // (Something falling faster than gravity gives in two ticks is not resting anywhere.)
  const FLOAT fUpSpeed = pen->en_vCurrentTranslationAbsolute % ms.ms_vUp;
  if (bBox && bWalker && pen->en_penReference.ep_pen == nullptr && !(fUpSpeed > 0.01f) &&
      !(fUpSpeed < -2 * pen->en_fGravityA * dt)) {
    CTraceHit th;
    ms.Trace(pl.pl_PositionVector + vOffset, pen->en_vGravityDir * (4 * TRACE_EPSILON), th, FALSE);
    if (th.th_bHit && SurfaceWalkable(pw_pwo, pen, th, ms.ms_vUp)) {
      pen->en_penReference = th.th_penHit;
      pen->en_plReference = FLOATplane3D(th.th_vNormal, th.th_fPlaneDistance);
      pen->en_iReferenceSurface = th.th_pbpoHit != nullptr ? th.th_pbpoHit->bpo_iSurfaceType : 0;
    }
  }
  // Forced ground counts for this tick's move as well.
  ApplyMovementKnobs(pen);
  const BOOL bWasGrounded = pen->en_penReference.ep_pen != nullptr;

  if (pen->en_ulPhysicsFlags & EPF_ORIENTEDBYGRAVITY) OrientToGravity(pen, pl);
  // A spin that can fade dies down while the entity lies on something.
  if ((pen->en_ulPhysicsFlags & EPF_CANFADESPINNING) && bWasGrounded) {
    ANGLE3D &a = pen->en_aDesiredRotationRelative;
    a *= 0.75f;
    if (a.MaxNorm() < 0.5f) a = ANGLE3D(0, 0, 0);
  }
  Rotate(pen, pl, dt);
  FLOATmatrix3D mNew = pen->en_mRotation;
  if (pl.pl_OrientationAngle != pen->en_plPlacement.pl_OrientationAngle) RotationMatrix(mNew, pl.pl_OrientationAngle);

  BOOL bJumped;
  FLOAT3D v = NewVelocity(*this, pen, mNew, fsField, bWasGrounded, bJumped);
  pen->en_vPlannedVelocity = v;
  if (bJumped) {
    // A jump from the ground: the class reads when it started; it is steered as before.
    pen->en_penReference = nullptr;
    pen->en_tmJumped = _pTimer->CurrentTick();
    pen->en_tmControl = 0;
  }
  FLOAT3D vRemain = v * dt;
  if (bBox) {
    // Around the move, the step up and the ground below it.
    const FLOAT3D c0 = pl.pl_PositionVector + vOffset;
    FLOATaabbox3D boxNear(c0 - ms.ms_vHalf, c0 + ms.ms_vHalf);
    boxNear |= FLOATaabbox3D(c0 + vRemain - ms.ms_vHalf, c0 + vRemain + ms.ms_vHalf);
    // Up and down along gravity only; sideways the move already covers it.
    const FLOAT fReach = std::max(pen->en_fStepUpHeight, 0.0f) + 0.1f;
    for (int i = 1; i <= 3; i++) {
      const FLOAT fAlong = std::fabs(ms.ms_vUp(i)) * fReach + 0.05f;
      boxNear.minvect(i) -= fAlong;
      boxNear.maxvect(i) += fAlong;
    }
    ms.GatherNear(boxNear);
  }
  // Walking goes along the ground it stands on, so a ramp is walked up, not bumped into.
  if (bWasGrounded && !bJumped) {
    const FLOAT3D &nGround = pen->en_plReference.Normal();
    const FLOAT fInto = vRemain % nGround;
    if (fInto < 0 && (nGround % ms.ms_vUp) > 0) vRemain -= nGround * fInto;
  }
  const FLOAT3D vStart = pl.pl_PositionVector + vOffset;
  FLOAT3D c = vStart;

  if (!bBox) {
    // Without a shape nothing is in its way.
    c += vRemain;
  } else {
    for (INDEX iClip = 0; iClip < MAX_CLIPS && vRemain.Length() > 1e-6f; iClip++) {
      CTraceHit th;
      ms.Trace(c, vRemain, th, TRUE);
      c += vRemain * (FLOAT)th.th_fFraction;
      if (!th.th_bHit) break;
      vRemain *= (FLOAT)(1.0 - th.th_fFraction);
      NoteImpact(ms, th, v);
      SendTouch(ms, th, v);
      const FLOAT3D &n = th.th_vNormal;
      if (ulMode == EPF_ONBLOCK_STOP) {
        c = vStart;
        v = FLOAT3D(0, 0, 0);
        ms.ms_atpPasses.clear();
        break;
      }
      if (ulMode == EPF_ONBLOCK_STOPEXACT) {
        v = FLOAT3D(0, 0, 0);
        break;
      }
      if (ulMode == EPF_ONBLOCK_BOUNCE) {
        Bounce(pen, v, vRemain, n, std::max(2.0f * pen->en_fGravityA * dt, 0.1f));
        continue;
      }
      if (ulMode == EPF_ONBLOCK_CLIMBORSLIDE && bWalker && bWasGrounded && !bJumped && (n % ms.ms_vUp) < WALKABLE_ENTITY_COS) {
        FLOAT fStep = pen->en_fStepUpHeight;
        if (th.th_pbpoHit != nullptr) {
          fStep = std::min(fStep, pw_pwo->GetTables().wt_astSurfaces[(size_t)Clamp(th.th_pbpoHit->bpo_iSurfaceType, 0, 255)].st_fStairsHeight);
        }
        if (TryStep(ms, pw_pwo, c, vRemain, fStep)) break;
      }
      // A slope too steep for a walker is a wall to it: it does not slide up it.
      FLOAT3D nSlide = n;
      if (ulMode == EPF_ONBLOCK_CLIMBORSLIDE && bWalker) {
        const FLOAT fUp = n % ms.ms_vUp;
        if (fUp > 0 && !SurfaceWalkable(pw_pwo, pen, th, ms.ms_vUp)) {
          FLOAT3D nAcross = n - ms.ms_vUp * fUp;
          if (nAcross.Length() > 1e-4f) nSlide = nAcross.Normalize();
        }
      }
      if (ulMode == EPF_ONBLOCK_PUSH) {
        CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(th.th_penHit);
        if (pmen != nullptr && (pmen->en_ulPhysicsFlags & EPF_PUSHABLE) && (pmen->en_ulPhysicsFlags & EPF_MOVABLE)) {
          if (PushEntity(*this, pmen, vRemain, pen) > 0.999) continue;
        }
      }
      Slide(v, vRemain, nSlide);
    }
  }

  // The ground: keep to it down steps and slopes, stand on it, or refuse to walk off an edge.
  if (bBox && bWalker) {
    const FLOAT3D vDown = pen->en_vGravityDir;
    // Going up a ramp is not rising; only what left the ground can rise.
    const BOOL bRising = (!bWasGrounded || bJumped) && (v % ms.ms_vUp) > 0.01f;
    const BOOL bKeep = bWasGrounded && !bJumped && !bRising;
    const FLOAT fProbe = bKeep ? std::max(pen->en_fStepUpHeight, 0.0f) + 2 * TRACE_EPSILON : 4 * TRACE_EPSILON;
    CTraceHit th;
    ProbeGround(ms, c, vDown * fProbe, th);
    const BOOL bGround = th.th_bHit && !bRising && SurfaceWalkable(pw_pwo, pen, th, ms.ms_vUp);
    if (orc && bGround && th.th_pbpoHit != nullptr) {
      orc->rc_bGround = TRUE;
      orc->rc_thGround = th;
      orc->rc_boxSweep = SweptBox(c, ms.ms_vHalf, vDown * fProbe);
    }
    if (bGround) {
      // Down a step or a slope; a box resting on its ground stays exactly where it is.
      const FLOAT fSnap = fProbe * (FLOAT)th.th_fFraction;
      if (fSnap > TRACE_EPSILON) c += vDown * fSnap;
      pen->en_penReference = th.th_penHit;
      pen->en_plReference = FLOATplane3D(th.th_vNormal, th.th_fPlaneDistance);
      pen->en_iReferenceSurface = th.th_pbpoHit != nullptr ? th.th_pbpoHit->bpo_iSurfaceType : 0;
      const FLOAT fDown = v % vDown;
      if (fDown > 0) v -= vDown * fDown;
    } else {
      if (th.th_bHit && (th.th_vNormal % ms.ms_vUp) > 0) pen->en_ulPhysicsFlags |= EPF_ONSTEEPSLOPE;
      BOOL bStay = FALSE;
      // A negative height, like a huge one, refuses no edge.
      if (bKeep && pen->en_fStepDnHeight >= 0 && pen->en_fStepDnHeight < 1e6f) {
        CTraceHit thDeep;
        ms.Trace(c, vDown * pen->en_fStepDnHeight, thDeep, FALSE);
        if (!thDeep.th_bHit) {
          EWouldFall eFall;
          FLOAT3D vDir = c - vStart;
          vDir -= ms.ms_vUp * (vDir % ms.ms_vUp);
          eFall.vDirection = vDir.Normalize();
          pen->SendEvent(eFall);
          bStay = TRUE;
        }
      }
      if (bStay) {
        // Back where it stood, still on its ground.
        c = vStart;
        v = FLOAT3D(0, 0, 0);
        ms.ms_atpPasses.clear();
      } else {
        pen->en_penReference = nullptr;
      }
    }
  } else {
    pen->en_penReference = nullptr;
  }

  pl.pl_PositionVector = c - vOffset;
  if (!IsFinite(pl.pl_PositionVector)) pl.pl_PositionVector = vStart - vOffset;
  if (!IsFinite(v)) v = FLOAT3D(0, 0, 0);
  pen->en_vCurrentTranslationAbsolute = v;
  if (pl != pen->en_plPlacement) pen->SetPlacement_internal(pl, mNew, TRUE);
  PartFromLauncher(pen);
  UpdateContents(*this, pen);
  // Forced contents before what they do (drowning, swim damage) is worked out.
  ApplyMovementKnobs(pen);
  std::vector<ContentDamage> acdContents;
  ContentEffects(*this, pen, acdContents);

  // Passes, once per entity, in ID order.
  std::vector<CEntity *> apenPassed;
  std::stable_sort(ms.ms_atpPasses.begin(), ms.ms_atpPasses.end(), [](const CTracePass &a, const CTracePass &b) {
    return a.tp_uqKey < b.tp_uqKey;
  });
  for (const CTracePass &tp : ms.ms_atpPasses) {
    if (std::find(apenPassed.begin(), apenPassed.end(), tp.tp_pen) != apenPassed.end()) continue;
    apenPassed.push_back(tp.tp_pen);
    if (tp.tp_bOtherPasses) {
      EPass ePass;
      ePass.penOther = pen;
      ePass.bThisMoved = FALSE;
      tp.tp_pen->SendEvent(ePass);
    }
    if (tp.tp_bMoverPasses) {
      EPass ePass;
      ePass.penOther = tp.tp_pen;
      ePass.bThisMoved = TRUE;
      pen->SendEvent(ePass);
    }
  }
  pen->en_ulPhysicsFlags &= ~EPF_NOIMPACTTHISTICK;
  if (orc && bBox && bWalker && orc->rc_bGround && !bJumped && IsPositiveZero(v) && ms.ms_apenTouched.empty() &&
      ms.ms_aiImpacts.empty() && apenPassed.empty() && !pen->IsDeleted() && pen->en_fImmersionFactor == 0 &&
      !pen->en_mkKnobs.ForcesMove() && pen->en_penLauncher.ep_pen == nullptr) {
    NoteRest(*this, pen, orc->rc_mkBefore, orc->rc_thGround, orc->rc_boxSweep, bForceAsked, fsGravityAsked, fsFieldAsked);
  }

  // The impacts wait until the touches of this move are handled (a move outside any step has them dealt
  // when this one ends); the contents hurt at once, last, as a class's ReceiveDamage may end the entity.
  CWorld::Step step(pw_pwo);
  for (const MoveState::Impact &imp : ms.ms_aiImpacts) {
    if (imp.bNoImpact) continue;
    const FLOAT fDamage = (imp.fSpeed - pen->en_fCollisionSpeedLimit) * pen->en_fCollisionDamageFactor;
    if (fDamage > 0) pw_pwo->QueueImpact({pen, imp.penOther, fDamage, imp.vPoint, -imp.vNormal});
  }
  for (const ContentDamage &cd : acdContents) {
    if (pen->IsDeleted()) break;
    pen->InflictDirectDamage(pen, cd.penFrom, cd.iType, cd.fAmount, pen->en_plPlacement.pl_PositionVector, FLOAT3D(0, 0, 0));
  }
}

// ---- the movable entity's own operations

void CMovableEntity::PreMoving() {
  if (en_iWantedCollisionBox >= 0 && ChangeCollisionBoxIndexNow(en_iWantedCollisionBox)) en_iWantedCollisionBox = -1;
}

void CMovableEntity::DoMoving() {
  if (en_pwoWorld == nullptr || IsDeleted() || !(en_ulPhysicsFlags & EPF_MOVABLE)) return;
  PhysicsOf(en_pwoWorld).MoveEntity(this);
  ApplyMovementKnobs(this);
}

void CMovableEntity::PostMoving() { ApplyMovementKnobs(this); }

// ---- forced movement state (tests)

void ApplyMovementKnobs(CMovableEntity *pen) {
  const CMovementKnobs &mk = pen->en_mkKnobs;
  // Rows stay inside the tables, as the physics' own values do.
  if (mk.mk_oiDnContent) pen->en_iDnContent = Clamp(*mk.mk_oiDnContent, 0, 255);
  if (mk.mk_oiUpContent) pen->en_iUpContent = Clamp(*mk.mk_oiUpContent, 0, 255);
  if (mk.mk_ofImmersionFactor) {
    const FLOAT f = *mk.mk_ofImmersionFactor;
    pen->en_fImmersionFactor = std::isfinite(f) ? Clamp(f, 0.0f, 1.0f) : 0.0f;
  }
  if (mk.mk_openReference) {
    CEntity *penGround = mk.mk_openReference->ep_pen;
    if (penGround != nullptr && penGround->IsDeleted()) penGround = nullptr;
    pen->en_penReference = penGround;
    if (penGround != nullptr) {
      // Level ground at the feet.
      const FLOAT3D vUp = -pen->en_vGravityDir;
      pen->en_plReference = FLOATplane3D(vUp, vUp % pen->en_plPlacement.pl_PositionVector);
    }
  }
  if (mk.mk_oiReferenceSurface) pen->en_iReferenceSurface = Clamp(*mk.mk_oiReferenceSurface, 0, 255);
}

void CMovableEntity::SetMovementKnobs(const CMovementKnobs &mk) {
  en_mkKnobs = mk;
  ApplyMovementKnobs(this);
}

// penBy: the entity whose handler launches it.
static void RecordLaunch(CMovableEntity *pen, CMovableEntity *penLauncher, BOOL bPropelled, const CEntity *penBy) {
  _pRecorder->rec_alLaunches.push_back({.iTick = _pTimer->tm_iTick,
                                        .slID = (SLONG)pen->en_ulID,
                                        .strClass = CTString(pen->GetClassName()),
                                        .slLauncher = penLauncher != nullptr ? (SLONG)penLauncher->en_ulID : -1,
                                        .slBy = penBy != nullptr ? (SLONG)penBy->en_ulID : -1,
                                        .bPropelled = bPropelled,
                                        .vVelocity = pen->en_vCurrentTranslationAbsolute,
                                        .sqOrder = _pRecorder->NextOrder()});
  if (_pRecorder->rec_pLaunchSink) _pRecorder->rec_pLaunchSink(_pRecorder->rec_alLaunches.back());
}

void CMovableEntity::LaunchAsFreeProjectile(const FLOAT3D &vSpeedRelative, CMovableEntity *penLauncher) {
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, en_plPlacement.pl_OrientationAngle);
  en_vCurrentTranslationAbsolute = IsFinite(vSpeedRelative) ? m * vSpeedRelative : FLOAT3D(0, 0, 0);
  en_vPlannedVelocity = en_vCurrentTranslationAbsolute;
  en_vDesiredTranslationRelative = FLOAT3D(0, 0, 0);
  // Nothing steers a free projectile: it flies as thrown, falling as its flags ask.
  en_fAcceleration = 0;
  en_fDeceleration = 0;
  en_penLauncher = penLauncher;
  en_penReference = nullptr;
  ApplyMovementKnobs(this);
  AddToMovers();
  RecordLaunch(this, penLauncher, FALSE, en_pwoWorld != nullptr ? en_pwoWorld->wo_penCurrentHandler : nullptr);
}

void CMovableEntity::LaunchAsPropelledProjectile(const FLOAT3D &vSpeedRelative, CMovableEntity *penLauncher) {
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, en_plPlacement.pl_OrientationAngle);
  const FLOAT3D vSpeed = IsFinite(vSpeedRelative) ? vSpeedRelative : FLOAT3D(0, 0, 0);
  en_vCurrentTranslationAbsolute = m * vSpeed;
  en_vPlannedVelocity = en_vCurrentTranslationAbsolute;
  // It keeps its desired speed, so the engine holds it at that speed.
  en_vDesiredTranslationRelative = (en_ulPhysicsFlags & EPF_ABSOLUTETRANSLATE) ? m * vSpeed : vSpeed;
  en_penLauncher = penLauncher;
  en_penReference = nullptr;
  ApplyMovementKnobs(this);
  AddToMovers();
  RecordLaunch(this, penLauncher, TRUE, en_pwoWorld != nullptr ? en_pwoWorld->wo_penCurrentHandler : nullptr);
}

void CMovableEntity::GiveImpulseTranslationAbsolute(const FLOAT3D &vImpulse) {
  if (!IsFinite(vImpulse)) return;
  const CEntity *penBy = en_pwoWorld != nullptr ? en_pwoWorld->wo_penCurrentHandler : nullptr;
  _pRecorder->rec_aiImpulses.push_back({.iTick = en_pwoWorld != nullptr ? en_pwoWorld->wo_iTick : _pTimer->tm_iTick,
                                        .slID = (SLONG)en_ulID,
                                        .slBy = penBy != nullptr ? (SLONG)penBy->en_ulID : -1,
                                        .vImpulse = vImpulse,
                                        .sqOrder = _pRecorder->NextOrder()});
  en_vCurrentTranslationAbsolute += vImpulse;
  if ((vImpulse % -en_vGravityDir) > 0) en_penReference = nullptr;
  ApplyMovementKnobs(this);
  AddToMovers();
}

void CMovableEntity::GiveImpulseTranslationRelative(const FLOAT3D &vImpulse) {
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, en_plPlacement.pl_OrientationAngle);
  GiveImpulseTranslationAbsolute(m * vImpulse);
}

void CMovableEntity::FakeJump(FLOAT3D &vOrgSpeed, const FLOAT3D &vDirection, FLOAT fStrength, FLOAT fParallelMultiplier,
                              FLOAT fNormalMultiplier, FLOAT fMaxExitSpeed, TIME tmControl) {
  FLOAT3D vDir = vDirection;
  vDir.Normalize();
  const FLOAT3D vOrg = IsFinite(vOrgSpeed) ? vOrgSpeed : FLOAT3D(0, 0, 0);
  const FLOAT3D vNormal = vDir * (vOrg % vDir);
  const FLOAT3D vParallel = vOrg - vNormal;
  FLOAT3D v = vDir * fStrength + vNormal * fNormalMultiplier + vParallel * fParallelMultiplier;
  const FLOAT fLen = v.Length();
  if (fMaxExitSpeed >= 0 && fLen > fMaxExitSpeed) v *= fMaxExitSpeed / fLen;
  if (!IsFinite(v)) v = FLOAT3D(0, 0, 0);
  vOrgSpeed = v;
  en_vCurrentTranslationAbsolute = v;
  en_penReference = nullptr;
  en_tmJumped = _pTimer->CurrentTick();
  en_tmControl = tmControl > 0 ? tmControl : 0;
  ApplyMovementKnobs(this);
  AddToMovers();
  _pRecorder->rec_ajJumps.push_back({.iTick = _pTimer->tm_iTick, .slID = (SLONG)en_ulID, .vVelocity = v, .sqOrder = _pRecorder->NextOrder()});
}

ANGLE CMovableEntity::GetRelativeHeading(const FLOAT3D &vDirection) {
  const FLOAT3D v = vDirection * en_mRotation;  // into the own frame
  if (!(std::fabs(v(1)) + std::fabs(v(3)) > 0) || !IsFinite(v)) return 0.0f;
  return NormalizeAngle(ATan2(-v(1), -v(3))) + 0.0f;
}

ANGLE CMovableEntity::GetRelativePitch(const FLOAT3D &vDirection) {
  const FLOAT3D v = vDirection * en_mRotation;
  if (IsZero(v) || !IsFinite(v)) return 0.0f;
  return ATan2(v(2), Sqrt(v(1) * v(1) + v(3) * v(3))) + 0.0f;
}

FLOAT3D CMovableEntity::GetHeadingDirection(ANGLE aH) {
  FLOAT s, c;
  SinCos(aH, s, c);
  return en_mRotation * FLOAT3D(-s, 0, -c);
}
