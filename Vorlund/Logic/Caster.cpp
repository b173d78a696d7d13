#include <Vorlund/Logic/Caster.h>
#include <Vorlund/Common/ActiveProcedures.h>
#include <Vorlund/World/Marker.h>

// The description stands second although its ID ends in 3; the target has a link colour of its own.
VL_PROPERTIES(CCaster,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Ray Caster")),
  VL_PROPERTY(STRING, 3, m_strDescription, "", 0, CTString()),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penTarget, "Target", 'T', 0x8C2717FFu, 0, nullptr),
  VL_PROPERTY(BOOL, 4, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(FLOAT, 5, m_fRange, "Range", 0, 50.0f),
  VL_PROPERTY(FLOAT3D, 6, m_vHitPos, "Hit Pos", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 7, m_fDistanceFromHit, "Distance from Hit", 0, 0.0f),
  VL_PROPERTY(BOOL, 8, m_bStored, "", 0, TRUE),
  VL_PROPERTY(ENTITYPTR, 9, m_penHitTarget, "Hit Target", 0, nullptr))
VL_COMPONENTS(CCaster,
  VL_COMPONENT(MODEL, CCaster::MODEL_CASTER, "EFNMModels\\Editor\\SpotLight.mdl"),
  VL_COMPONENT(TEXTURE, CCaster::TEXTURE_CASTER, "EFNMModels\\Editor\\SpotLight.tex"))
VL_STATES(CCaster,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForStart, 0x58150000),
  VL_STEP(AfterStart, 0x58150001),
  VL_STEP(WaitForCast, 0x58150002),
  VL_STEP(AfterCast, 0x58150003),
  VL_STEP(NextCast, 0x58150004),
  VL_STEP(EndMain, 0x58150005))
VL_CLASS_RECORD(CCaster, vl::names::RayCaster, "Thumbnails\\RayCaster.tbn")

SLONG CCaster::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CCaster) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strDescription.Length();
}

const CTString &CCaster::GetDescription() const { return CMarker::DescribeTarget(m_strDescription, m_penTarget); }

// Without a hit the ray ends at the range, and what it hit before is still remembered.
void CCaster::Cast() {
  if (!m_bActive || m_penTarget == nullptr) return;
  CCastRay cr(this, GetPlacement());
  cr.cr_bHitPortals = FALSE;
  cr.cr_bHitTranslucentPortals = TRUE;
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  cr.cr_bPhysical = FALSE;
  CWorld &wo = *GetWorld();
  wo.CastRay(cr);
  for (INDEX ctContinues = 0; ctContinues < ctMostContinues && cr.cr_penHit != nullptr; ctContinues++) {
    const BOOL bNearBrush = cr.cr_penHit->GetRenderType() == RT_BRUSH && cr.cr_fHitDistance < fNearBrush;
    // A target the ray can meet (a model) stands where the last cast put it: met, it would be put short
    // of itself and creep back toward the caster at every cast.
    const BOOL bOwnTarget = cr.cr_penHit == m_penTarget.ep_pen;
    if (!bNearBrush && !bOwnTarget) break;
    wo.ContinueCast(cr);
  }
  FLOAT fDistance = m_fRange;
  if (cr.cr_penHit != nullptr) {
    m_penHitTarget = cr.cr_penHit;
    fDistance = ClampUp(cr.cr_fHitDistance, m_fRange);
  }
  // Along the caster's forward axis, its negative z.
  CPlacement3D plNew(FLOAT3D(0, 0, m_fDistanceFromHit - fDistance), ANGLE3D(0, 0, 0));
  plNew.RelativeToAbsolute(GetPlacement());
  plNew.pl_OrientationAngle = m_penTarget->GetPlacement().pl_OrientationAngle;
  m_penTarget->SetPlacement(plNew);
  m_vHitPos = plNew.pl_PositionVector;
}

BOOL CCaster::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_CASTER, TEXTURE_CASTER);
  return vl::WaitFor(*this, 0.1, stWaitForStart);
}

BOOL CCaster::WaitForStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAfterStart); }

BOOL CCaster::AfterStart(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNextCast); }

BOOL CCaster::NextCast(const CEntityEvent &__eeInput) {
  Cast();
  return vl::WaitFor(*this, tmCastPeriod, stWaitForCast);
}

// Activation changes only whether the casts work: the loop goes on either way.
BOOL CCaster::WaitForCast(const CEntityEvent &__eeInput) {
  if (vl::active::Switched(*this, __eeInput)) return TRUE;
  vl::OnTimer(*this, __eeInput, stAfterCast);
  return TRUE;
}

BOOL CCaster::AfterCast(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNextCast); }

BOOL CCaster::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }
