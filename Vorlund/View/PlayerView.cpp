#include <Vorlund/View/PlayerView.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/HudResources.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <algorithm>

VL_ENUM_DESCRIPTOR(ViewType, {VT_PLAYERDEATH, ""}, {VT_PLAYERREBIRTH, ""}, {VT_CAMERATARGET, ""},
                   {VT_3RDPERSONVIEW, ""}, {VT_PLAYERALTERNATIVE, ""});

VL_PROPERTIES(CPlayerView,
  VL_PROPERTY(ENTITYPTR, 1, m_penPlayer, "", 0, nullptr),
  VL_PROPERTY(INDEX, 2, m_eViewType, "", 0, VT_PLAYERDEATH),
  VL_PROPERTY(FLOAT, 3, m_fCameraDistance, "", 0, 1.0f),
  VL_PROPERTY(FLOAT3D, 4, m_vLookDirection, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 5, m_vAimPoint, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 6, m_bStayInPlace, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 7, m_fClearancePositive, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 8, m_fClearanceNegative, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 9, m_fSpareRangeA, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 10, m_fSpareRangeB, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 11, m_fClearanceFront, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 12, m_fProbeFanAngle, "", 0, 90.0f),
  VL_PROPERTY(ENTITYPTR, 255, m_penPredictionPair, "", 0, nullptr))
VL_COMPONENTS(CPlayerView,
  VL_COMPONENT(MODEL, CPlayerView::MODEL_MARKER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerView::TEXTURE_MARKER, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CPlayerView,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForEnd, 0x01930001),
  VL_STEP(DestroyView, 0x01930002))
VL_CLASS_RECORD(CPlayerView, vl::names::PlayerView, "")

template VL_API void ClearToDefault<EViewInit>(EViewInit &);
template VL_API void ClearToDefault<ViewType>(ViewType &);

namespace {

// Where each kind of view starts: the pitch added to the owner's view, how far behind the eyes the
// camera stands before the rays pull it in, and whether it turns to what the crosshair hits.
struct ViewStart {
  INDEX eViewType = VT_PLAYERDEATH;
  ANGLE aPitch = 0;
  FLOAT fDistance = 0;
  bool bLookAt = false;
};
constexpr ViewStart _avsStarts[] = {
    {.eViewType = VT_PLAYERDEATH, .fDistance = 3.5f},
    {.eViewType = VT_3RDPERSONVIEW, .aPitch = -12.0f, .fDistance = 4.2f, .bLookAt = true},
    {.eViewType = VT_PLAYERALTERNATIVE, .bLookAt = true},
};
// Nothing creates a view of the other kinds; it stays at the eyes without turning.
constexpr ViewStart _vsOther{};

// The camera stays this far short of what a ray meets, and further off a wall the more squarely the
// ray meets it.
constexpr FLOAT fHitMargin = 0.5f;
constexpr FLOAT fPlaneMargin = 0.25f;
// Closer to the aim point than this, the view has no direction of its own to look along.
constexpr FLOAT fLookAtNear = 0.01f;
// An up axis this close to the looking direction gives no side axis to turn by.
constexpr FLOAT fUpTooClose = 0.9f;

const ViewStart &StartOf(INDEX eViewType) {
  const auto it = std::find_if(std::begin(_avsStarts), std::end(_avsStarts),
                               [&](const ViewStart &vs) { return vs.eViewType == eViewType; });
  return it != std::end(_avsStarts) ? *it : _vsOther;
}

// The owner's own ray: it never meets the owner, and sees models by their boxes.
void Cast(CCastRay &cr, CEntity &penOwner) {
  cr.cr_bHitTranslucentPortals = FALSE;
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  penOwner.GetWorld()->CastRay(cr);
}

FLOAT3D Column(const FLOATmatrix3D &m, int iColumn) { return FLOAT3D(m(1, iColumn), m(2, iColumn), m(3, iColumn)); }

// How far the owner sees along its view turned by (heading, pitch).
FLOAT ProbeDistance(CEntity &penOwner, const CPlacement3D &plView, ANGLE aHeading, ANGLE aPitch) {
  CPlacement3D plProbe = plView;
  plProbe.pl_OrientationAngle(1) += aHeading;
  plProbe.pl_OrientationAngle(2) += aPitch;
  CCastRay cr(&penOwner, plProbe);
  Cast(cr, penOwner);
  return cr.cr_fHitDistance;
}

// How far a wall nearer than the clearance on one side pushes the view to the other: the positive side
// pushes by clearance − distance, the negative side by distance − clearance.
FLOAT Push(FLOAT fPositive, FLOAT fClearPositive, FLOAT fNegative, FLOAT fClearNegative) {
  if (fPositive < fClearPositive) return fClearPositive - fPositive;
  if (fNegative < fClearNegative) return fNegative - fClearNegative;
  return 0;
}

}  // namespace

void CPlayerView::SetCameraPosition() {
  auto *ppl = vl::DerivedOf<CPlayer>(m_penPlayer.ep_pen);
  if (ppl == nullptr || ppl->GetWorld() == nullptr) return;
  CPlayer &pl = *ppl;
  const ViewStart &vs = StartOf(m_eViewType);

  CPlacement3D plStart = pl.en_plViewpoint;
  plStart.pl_OrientationAngle(2) += vs.aPitch;
  plStart.pl_OrientationAngle(3) = 0;
  plStart.RelativeToAbsolute(pl.GetPlacement());
  FLOAT fDistance = vs.fDistance;

  FLOAT3D vBase;
  const auto *pei = static_cast<const EntityInfo *>(pl.GetEntityInfo());
  GetEntityInfoPosition(&pl, pei != nullptr ? pei->eil_afSourceOffset : nullptr, vBase);

  if (m_eViewType == VT_PLAYERALTERNATIVE) {
    CPlacement3D plView = pl.en_plViewpoint;
    plView.RelativeToAbsolute(pl.GetPlacement());
    const ANGLE aHalf = m_fProbeFanAngle / 2;
    const FLOAT fLeft = ProbeDistance(pl, plView, +aHalf, 0);
    const FLOAT fFront = ProbeDistance(pl, plView, 0, 0);
    const FLOAT fRight = ProbeDistance(pl, plView, -aHalf, 0);
    const FLOAT fUp = ProbeDistance(pl, plView, 0, +aHalf);
    const FLOAT fDown = ProbeDistance(pl, plView, 0, -aHalf);
    // The vertical clearances are their own (9 up, 10 down), as a player parenter hands them over, not
    // the horizontal ones again: a designer's distances up and down would go unused.
    const FLOAT fX = Push(fLeft, m_fClearancePositive, fRight, m_fClearanceNegative);
    const FLOAT fY = -Push(fUp, m_fSpareRangeA, fDown, m_fSpareRangeB);
    const FLOAT fZ = fFront < m_fClearanceFront ? m_fClearanceFront - fFront : 0.0f;
    CPlacement3D plBase(FLOAT3D(fX, fY, fZ), ANGLE3D(0, 0, 0));
    plBase.RelativeToAbsolute(plView);
    vBase = plBase.pl_PositionVector;
  }

  FLOATmatrix3D mStart;
  MakeRotationMatrixFast(mStart, plStart.pl_OrientationAngle);
  const FLOAT3D vX = Column(mStart, 1), vY = Column(mStart, 2), vZ = Column(mStart, 3);
  const FLOAT3D vEnd = vBase + vZ * fDistance;
  FLOAT fPlaneTerm = 0;
  for (const FLOAT3D &vTarget : {vEnd + vY, vEnd - vY, vEnd + vX, vEnd - vX, vEnd}) {
    CCastRay cr(&pl, vBase, vTarget);
    Cast(cr, pl);
    if (cr.cr_penHit == nullptr) continue;
    fDistance = std::min(fDistance, cr.cr_fHitDistance - fHitMargin);
    if (cr.cr_pbpoBrushPolygon != nullptr) {
      const FLOAT3D vAlong = FLOAT3D(vTarget - vBase).Normalize();
      const FLOAT3D vNormal = cr.cr_pbpoBrushPolygon->bpo_plPlane.Normal();
      fPlaneTerm = std::max(fPlaneTerm, Abs(vNormal % vAlong) * fPlaneMargin);
    }
  }
  fDistance = std::max(fDistance - fPlaneTerm, 0.0f);
  m_fCameraDistance = fDistance;
  const FLOAT3D vCamera = vBase + vZ * fDistance;

  FLOATmatrix3D mFinal = mStart;
  CPlacement3D plNew(vCamera, plStart.pl_OrientationAngle);
  const CPlayerWeapons *ppw = pl.GetPlayerWeapons();
  if (vs.bLookAt && ppw != nullptr) {
    const FLOAT3D vToCamera = vCamera - ppw->m_vTargetHitPoint;
    const FLOAT3D vF = vToCamera.Length() > fLookAtNear ? FLOAT3D(vToCamera).Normalize() : FLOAT3D(0, 1, 0);
    m_vLookDirection = vF;
    FLOAT3D vU = vY;
    if (Abs(vU % vF) > fUpTooClose) vU = -vZ;
    const FLOAT3D vR = FLOAT3D(vU * vF).Normalize();
    vU = FLOAT3D(vF * vR).Normalize();
    for (int i = 1; i <= 3; i++) {
      mFinal(i, 1) = vR(i);
      mFinal(i, 2) = vU(i);
      mFinal(i, 3) = vF(i);
    }
    DecomposeRotationMatrixNoSnap(plNew.pl_OrientationAngle, mFinal);
  }
  if (m_bStayInPlace) {
    plNew = CPlacement3D(GetPlacement().pl_PositionVector, ANGLE3D(0, -90, 0));
    MakeRotationMatrixFast(mFinal, plNew.pl_OrientationAngle);
    m_fCameraDistance = (plNew.pl_PositionVector - pl.GetPlacement().pl_PositionVector).Length();
  }
  SetPlacement_internal(plNew, mFinal, TRUE);
}

// A prediction copy of the engine (flag 0x20000) is drawn at the first lerp factor, the view of a
// real player at the second.
CPlacement3D CPlayerView::GetLerpedPlacement() const {
  const FLOAT fLerp = (GetFlags() & ENF_PREDICTOR) ? _pTimer->GetLerpFactor() : _pTimer->GetLerpFactor2();
  return LerpPlacementsPrecise(en_plLastPlacement, GetPlacement(), fLerp);
}

// Seen through, the view shows the level's particles as the player's own eyes would.
void CPlayerView::RenderParticles() {
  if (Particle_GetViewer() == this) Particles_ViewerLocal(this);
}

void CPlayerView::AddDependentsToPrediction() {
  if (m_penPlayer != nullptr) m_penPlayer->AddToPrediction();
}

void PrecachePlayerView() {
  CDLLEntityClass &dec = CPlayerView::ClassRecord();
  dec.PrecacheModel(CPlayerView::MODEL_MARKER);
  dec.PrecacheTexture(CPlayerView::TEXTURE_MARKER);
}

BOOL CPlayerView::Main(const CEntityEvent &__eeInput) {
  const EViewInit &eInit = vl::InitEvent<EViewInit>(__eeInput);
  m_penPlayer = eInit.penPlayer;
  m_eViewType = eInit.eViewType;
  m_bStayInPlace = eInit.bStayInPlace;
  InitAsEditorModel();
  SetFlags(GetFlags() | ENF_CROSSESLEVELS);
  SetPhysicsFlags(EPF_MOVABLE);
  SetCollisionFlags(ECF_IMMATERIAL);
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  if (m_eViewType == VT_PLAYERDEATH) AddToMovers();
  SendEvent(EStart());
  return vl::WaitForEvents(*this, stWaitForEnd);
}

// Every event but EStart and EEnd is taken and dropped.
BOOL CPlayerView::WaitForEnd(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStart>()) {
    SetCameraPosition();
    en_plLastPlacement = GetPlacement();
    CPlayer *ppl = vl::DerivedOf<CPlayer>(m_penPlayer.ep_pen);
    if (const CPlayerWeapons *ppw = ppl != nullptr ? ppl->GetPlayerWeapons() : nullptr) m_vAimPoint = ppw->m_vTargetHitPoint;
    return TRUE;
  }
  if (__eeInput.Is<EEnd>()) {
    UnsetTimer();
    return vl::GoOn(*this, stDestroyView);
  }
  return TRUE;
}

BOOL CPlayerView::DestroyView(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}
