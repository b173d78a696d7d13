/*
 * Runs a teleport box as a loop of states: WaitLoop leads to WaitForPass, which handles events
 * until a pass really moves somebody, and Rest, Resting and RestOver then lead back to WaitLoop.
 * Both the moving of a passer and the gathering of players are refused while m_bActive is FALSE,
 * and activation events write that same property. The target matters only to passers; gathering
 * uses the teleport's own placement and works without a target.
 */
#include <Vorlund/Logic/Teleport.h>
#include <Vorlund/World/Marker.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr ULONG colTargetLink = 0x8C2717FFu;
constexpr TIME tmRest = 0.1f;
}  // namespace

VL_PROPERTIES(CTeleport,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Teleport")),
  VL_PROPERTY(STRING, 3, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penTarget, "Target", 'T', colTargetLink, 0, nullptr),
  VL_PROPERTY(FLOAT, 4, m_fWidth, "Width", 'W', 2.0f),
  VL_PROPERTY(FLOAT, 5, m_fHeight, "Height", 'H', 3.0f),
  VL_PROPERTY(BOOL, 6, m_bActive, "Active", 'A', TRUE),
  VL_PROPERTY(BOOL, 7, m_bPlayersOnly, "Players only", 'P', TRUE),
  VL_PROPERTY(BOOL, 8, m_bForceStop, "Force stop", 'F', FALSE))
VL_COMPONENTS(CTeleport,
  VL_COMPONENT(MODEL, CTeleport::MODEL_TELEPORT, "EFNMModels\\Editor\\Teleport.mdl"),
  VL_COMPONENT(TEXTURE, CTeleport::TEXTURE_TELEPORT, "EFNMModels\\Editor\\Teleport.tex"),
  VL_COMPONENT(CLASS, CTeleport::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
VL_STATES(CTeleport,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForPass, 0x00db0000),
  VL_STEP(Rest, 0x00db0001),
  VL_STEP(Resting, 0x00db0002),
  VL_STEP(RestOver, 0x00db0003),
  VL_STEP(WaitLoop, 0x00db0004))
VL_CLASS_RECORD(CTeleport, vl::names::Teleport, "Thumbnails\\Teleport.tbn")

SLONG CTeleport::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CTeleport) - sizeof(CRationalEntity));
  // The sizeof difference counts the string objects themselves; their characters are added here.
  return slUsed + m_strName.Length() + m_strDescription.Length();
}

const CTString &CTeleport::GetDescription() const { return CMarker::DescribeTarget(m_strDescription, m_penTarget); }

// One number serves all three axes, so the flash is stretched evenly: a passer 1 wide, 2 high and
// 0.5 deep gets 2 * 2 = 4 on each.
ESpawnEffect CTeleport::FlashFor(const FLOATaabbox3D &boxPasser) {
  const FLOAT3D vSize = boxPasser.Size();
  const FLOAT fSize = 2.0f * std::max({std::fabs(vSize(1)), std::fabs(vSize(2)), std::fabs(vSize(3))});
  ESpawnEffect eFlash;
  eFlash.betType = BEF_TELEPORT;
  eFlash.vNormal = FLOAT3D(0, 1, 0);
  eFlash.vStretch = FLOAT3D(fSize, fSize, fSize);
  eFlash.colMuliplier = 0xFFFFFFFFu;
  return eFlash;
}

BOOL CTeleport::TeleportPasser(CEntity *penPasser) {
  if (m_penTarget == nullptr || !m_bActive || penPasser == nullptr) return FALSE;
  if (m_bPlayersOnly && !penPasser->IsOfClass(vl::names::Player)) return FALSE;
  // Read once, so the passer and the flash are given the same placement.
  const CPlacement3D plTarget = m_penTarget->GetPlacement();
  penPasser->Teleport(plTarget, TRUE);
  // The flash is sized by the passer where it arrived.
  FLOATaabbox3D boxPasser;
  penPasser->GetBoundingBox(boxPasser);
  CEntity *penFlash = CreateEntity(plTarget, CLASS_BASIC_EFFECT);
  penFlash->Initialize(FlashFor(boxPasser));
  // An entity that fails the flag or the cast is still teleported, just not stopped, and the
  // result is TRUE all the same.
  if (m_bForceStop && (penPasser->GetPhysicsFlags() & EPF_MOVABLE)) {
    if (auto *pmen = dynamic_cast<CMovableEntity *>(penPasser)) pmen->ForceFullStop();
  }
  return TRUE;
}

// Each player at its own random spot within a unit of the teleport, facing as it faces; the two draws per
// player in this order.
void CTeleport::GatherPlayers() {
  // The players are collected first and moved afterwards, so nothing changes place while the
  // world's entities are being walked.
  std::vector<CEntity *> apenPlayers;
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen->IsDerivedFromClass(vl::names::Player) && (pen->GetFlags() & ENF_ALIVE)) apenPlayers.push_back(pen);
  });
  for (CEntity *pen : apenPlayers) {
    // A fresh copy for each player, so the offsets do not add up from one to the next. Component
    // 2, the height, is left as it is.
    CPlacement3D pl = GetPlacement();
    pl.pl_PositionVector(1) += FRnd();
    pl.pl_PositionVector(3) += FRnd();
    pen->Teleport(pl, FALSE);
  }
}

BOOL CTeleport::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_TOUCHMODEL);
  // The box is never lower than it is wide: width 2 and height 1 give height 2. The property
  // itself is changed, not just the model.
  m_fHeight = std::max(m_fHeight, m_fWidth);
  GetModelObject()->StretchModel(FLOAT3D(m_fWidth, m_fHeight, m_fWidth));
  SetModel(MODEL_TELEPORT);
  ModelChangeNotify();
  SetModelMainTexture(TEXTURE_TELEPORT);
  return vl::GoOn(*this, stWaitLoop);
}

BOOL CTeleport::WaitLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitForPass); }

BOOL CTeleport::WaitForPass(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EActivate>()) m_bActive = TRUE;
  else if (__eeInput.Is<EDeactivate>()) m_bActive = FALSE;
  else if (__eeInput.Is<ETrigger>()) {
    // A trigger leaves the state waiting, so unlike a teleport it is followed by no rest.
    if (m_bActive) GatherPlayers();
  } else if (__eeInput.Is<EPass>()) {
    // A pass that was refused falls through and the box goes on waiting without a rest.
    if (TeleportPasser(__eeInput.As<EPass>().penOther)) {
      UnsetTimer();
      return vl::GoOn(*this, stRest);
    }
  }
  return TRUE;
}

BOOL CTeleport::Rest(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmRest, stResting); }
// Passes during the rest are lost.
BOOL CTeleport::Resting(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRestOver); }
BOOL CTeleport::RestOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWaitLoop); }
