#include <Vorlund/Logic/Copier.h>
#include <Vorlund/World/Marker.h>
#include <algorithm>
#include <cmath>

namespace {
constexpr ULONG colTargetLink = 0x8C2717FFu;
constexpr TIME tmRest = 0.1f;
// The copy is made far out of the level, so that nothing it would meet on the way in is touched, and
// only then moved in.
constexpr FLOAT fParkingSpread = 200.0f;
constexpr FLOAT fParkingCorner = -32000.0f;
// The copy stands this far above the copier along its up axis, clear of the floor it stands on.
constexpr FLOAT fLift = 0.05f;
}  // namespace

VL_PROPERTIES(CCopier,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Copier")),
  VL_PROPERTY(STRING, 3, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penTarget, "Target", 'T', colTargetLink, 0, nullptr),
  VL_PROPERTY(BOOL, 4, m_bSpawnEffect, "Spawn Effect", 'X', TRUE),
  VL_PROPERTY(BOOL, 5, m_bTelefrag, "Telefrag", 'F', TRUE))
VL_COMPONENTS(CCopier,
  VL_COMPONENT(MODEL, CCopier::MODEL_COPIER, "EFNMModels\\Editor\\Copier.mdl"),
  VL_COMPONENT(TEXTURE, CCopier::TEXTURE_COPIER, "EFNMModels\\Editor\\Copier.tex"),
  VL_COMPONENT(CLASS, CCopier::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
VL_STATES(CCopier,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForTrigger, 0x00e10000),
  VL_STEP(Rest, 0x00e10001),
  VL_STEP(Resting, 0x00e10002),
  VL_STEP(RestOver, 0x00e10003),
  VL_STEP(WaitLoop, 0x00e10004))
VL_CLASS_RECORD(CCopier, vl::names::Copier, "Thumbnails\\Copier.tbn")

SLONG CCopier::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CCopier) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strDescription.Length();
}

const CTString &CCopier::GetDescription() const { return CMarker::DescribeTarget(m_strDescription, m_penTarget); }

void CCopier::CopyTarget() {
  if (m_penTarget == nullptr || m_penTarget->IsDeleted()) return;
  // Each draw in its own statement: the order of the draws is part of the behaviour.
  const FLOAT fX = FRnd() * fParkingSpread + fParkingCorner;
  const FLOAT fY = FRnd() * fParkingSpread + fParkingCorner;
  const CPlacement3D plParking(FLOAT3D(fX, fY, 0), ANGLE3D(0, 0, 0));
  CEntity *penCopy = GetWorld()->CopyEntityInWorld(*m_penTarget, plParking, TRUE);

  CPlacement3D plDestination = GetPlacement();
  const FLOATmatrix3D &m = GetRotationMatrix();
  plDestination.pl_PositionVector += FLOAT3D(m(1, 2), m(2, 2), m(3, 2)) * fLift;
  penCopy->Teleport(plDestination, m_bTelefrag);

  if (!m_bSpawnEffect) return;
  FLOATaabbox3D boxCopy;
  penCopy->GetBoundingBox(boxCopy);
  const FLOAT3D vSize = boxCopy.Size();
  const FLOAT fSize = 2.0f * std::max({std::fabs(vSize(1)), std::fabs(vSize(2)), std::fabs(vSize(3))});
  ESpawnEffect eFlash;
  eFlash.betType = BEF_TELEPORT;
  eFlash.vNormal = FLOAT3D(0, 1, 0);
  eFlash.vStretch = FLOAT3D(fSize, fSize, fSize);
  eFlash.colMuliplier = 0xFFFFFFFFu;
  // The flash stands at the copier itself, not where the copy was lifted to.
  CEntity *penFlash = CreateEntity(GetPlacement(), CLASS_BASIC_EFFECT);
  penFlash->Initialize(eFlash);
}

BOOL CCopier::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_TOUCHMODEL);
  SetModel(MODEL_COPIER);
  SetModelMainTexture(TEXTURE_COPIER);
  return vl::GoOn(*this, stWaitLoop);
}

BOOL CCopier::WaitLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitForTrigger); }

// Everything but a trigger is taken and dropped.
BOOL CCopier::WaitForTrigger(const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<ETrigger>()) return TRUE;
  CopyTarget();
  UnsetTimer();
  return vl::GoOn(*this, stRest);
}

BOOL CCopier::Rest(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmRest, stResting); }
// Triggers during the rest are lost.
BOOL CCopier::Resting(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRestOver); }
BOOL CCopier::RestOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWaitLoop); }
