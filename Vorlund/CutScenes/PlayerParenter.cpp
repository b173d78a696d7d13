#include <Vorlund/CutScenes/PlayerParenter.h>

VL_PROPERTIES(CPlayerParenter,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Player Parenter")),
  VL_PROPERTY(FLOAT, 2, m_fOffsetX, "X Offset", 0, 0.0f),
  VL_PROPERTY(FLOAT, 3, m_fOffsetY, "Y Offset", 0, 0.0f),
  VL_PROPERTY(FLOAT, 4, m_fOffsetZ, "Z Offset", 0, 0.0f),
  VL_PROPERTY(BOOL, 5, m_bTeleportToPlayer, "Teleport to player", 0, TRUE),
  VL_PROPERTY(BOOL, 6, m_bCopyEntity, "Copy Entity", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 7, m_penEntityToParent, "Entity to Parent", 0, nullptr),
  VL_PROPERTY(BOOL, 8, m_bAbsoluteOffset, "Absolute Offset", 0, FALSE),
  VL_PROPERTY(BOOL, 9, m_bAdjustRotation, "Adjust Rotation", 0, TRUE),
  VL_PROPERTY(FLOAT, 10, m_fHeadingOffset, "Heading Offset", 0, 0.0f),
  VL_PROPERTY(FLOAT, 11, m_fPitchOffset, "Pitch Offset", 0, 0.0f),
  VL_PROPERTY(FLOAT, 12, m_fBankingOffset, "Banking Offset", 0, 0.0f),
  VL_PROPERTY(BOOL, 13, m_bParentPlayerToEntity, "Parent Player to Entity", 0, FALSE))
VL_COMPONENTS(CPlayerParenter,
  VL_COMPONENT(MODEL, CPlayerParenter::MODEL_PARENTER, "EFNMModelsMP\\Editor\\PlayerParenter.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerParenter::TEXTURE_PARENTER, "EFNMModelsMP\\Editor\\PlayerParenter.tex"))
// The moving brush has the same class ID: these IDs are this class's own rows.
VL_STATES(CPlayerParenter,
  VL_PROCEDURE(Main, 1),
  VL_STEP(OrdersLoop, 0x00650002),
  VL_STEP(WaitForOrders, 0x00650000),
  VL_STEP(NextWait, 0x00650001),
  VL_RESERVED_STEP(0x00650003))
VL_CLASS_RECORD(CPlayerParenter, vl::names::PlayerParenter, "Thumbnails\\PlayerParenter.tbn")

static_assert(vl_unit_CPlayerParenter::ctProperties == 13 && vl_unit_CPlayerParenter::ctStates == 5);

namespace {

// Where the child goes: its own placement, turned like the parent and moved to the parent plus the
// offset, as the parenter's switches say.
CPlacement3D ChildPlacement(const CPlayerParenter &en, const CEntity &enChild, const CEntity &enParent) {
  CPlacement3D pl = enChild.GetPlacement();
  const CPlacement3D &plParent = enParent.GetPlacement();
  if (en.m_bAdjustRotation) {
    pl.pl_OrientationAngle = plParent.pl_OrientationAngle + ANGLE3D(en.m_fHeadingOffset, en.m_fPitchOffset, en.m_fBankingOffset);
  }
  if (en.m_bTeleportToPlayer) {
    FLOAT3D vOffset(en.m_fOffsetX, en.m_fOffsetY, en.m_fOffsetZ);
    if (!en.m_bAbsoluteOffset) {
      // Turned by the parent's orientation alone, so the offset follows its facing.
      CPlacement3D plOffset(vOffset, ANGLE3D(0, 0, 0));
      plOffset.RelativeToAbsolute(CPlacement3D(FLOAT3D(0, 0, 0), plParent.pl_OrientationAngle));
      vOffset = plOffset.pl_PositionVector;
    }
    pl.pl_PositionVector = plParent.pl_PositionVector + vOffset;
  }
  return pl;
}

}  // namespace

void CPlayerParenter::Attach(CEntity *penCaused) {
  CEntity *penChild = m_penEntityToParent.ep_pen;
  CEntity *penParent = penCaused;
  if (penChild == nullptr || penParent == nullptr) return;
  if (m_bParentPlayerToEntity) std::swap(penChild, penParent);
  const CPlacement3D pl = ChildPlacement(*this, *penChild, *penParent);
  // A copy of a player would be a second body for one player's slot: a player child is never copied.
  if (m_bCopyEntity && !penChild->IsDerivedFromClass(vl::names::PlayerEntity)) {
    // Made far from the level, each axis its own draw in this order.
    const FLOAT fX = FRnd() * 200.0f - 32000.0f;
    const FLOAT fY = FRnd() * 200.0f - 32000.0f;
    penChild = GetWorld()->CopyEntityInWorld(*penChild, CPlacement3D(FLOAT3D(fX, fY, 0), ANGLE3D(0, 0, 0)));
  }
  penChild->Teleport(pl, FALSE);
  penChild->SetParent(penParent);
}

void CPlayerParenter::Detach(CEntity *penCaused) {
  if (penCaused == nullptr) return;
  if (m_bParentPlayerToEntity) {
    penCaused->SetParent(nullptr);
    return;
  }
  // Everything riding on that player goes, whoever attached it.
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen->GetParent() == penCaused) pen->SetParent(nullptr);
  });
}

BOOL CPlayerParenter::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_PARENTER, TEXTURE_PARENTER);
  return vl::GoOn(*this, stOrdersLoop);
}

BOOL CPlayerParenter::OrdersLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitForOrders); }

BOOL CPlayerParenter::WaitForOrders(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    Attach(__eeInput.As<ETrigger>().penCaused);
    return TRUE;
  }
  if (__eeInput.Is<EStart>()) {
    Detach(__eeInput.As<EStart>().penCaused);
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stNextWait);
}

BOOL CPlayerParenter::NextWait(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stOrdersLoop); }
