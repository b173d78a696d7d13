#include <Vorlund/CutScenes/PlayerBlocker.h>
#include <cstdint>
#include <iterator>

VL_PROPERTIES(CPlayerBlocker,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Blocker")),
  VL_PROPERTY(BOOL, 2, m_bBlockPlayers, "Block Players", 'P', TRUE),
  VL_PROPERTY(BOOL, 3, m_bBlockEnemies, "Block Enemies", 0, FALSE),
  VL_PROPERTY(BOOL, 4, m_bActive, "Active", 'A', TRUE),
  VL_PROPERTY(ANGLE3D, 5, m_aForceDirection, "Force Direction", 0, ANGLE3D(0, 0, 0)),
  VL_PROPERTY(RANGE, 6, m_rFalloff, "Force Falloff", 0, 20.0f),
  VL_PROPERTY(FLOAT, 7, m_fStrength, "Strength", 0, 5.0f),
  VL_PROPERTY(BOOL, 8, m_bCentralForce, "Central Force", 0, TRUE),
  VL_PROPERTY(BOOL, 9, m_bInverted, "Inverted", 0, FALSE),
  VL_PROPERTY(BOOL, 10, m_bBlockMovables, "Block Movable Entities", 0, FALSE))
VL_COMPONENTS(CPlayerBlocker,
  VL_COMPONENT(MODEL, CPlayerBlocker::MODEL_BLOCKER, "EFNMModelsMP\\Editor\\PlayerBlocker.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerBlocker::TEXTURE_BLOCKER, "EFNMTexturesMP\\Detail\\White.tex"))
VL_STATES(CPlayerBlocker,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeBlocking, 0x56540000),
  VL_STEP(Block, 0x56540001),
  VL_STEP(WaitNextPass, 0x56540002))
VL_CLASS_RECORD(CPlayerBlocker, vl::names::Blocker, "Thumbnails\\PlayerBlocker.tbn")

static_assert(vl_unit_CPlayerBlocker::ctProperties == 10 && vl_unit_CPlayerBlocker::ctStates == 4);

namespace {

constexpr TIME tmBeforeBlocking = 0.5;
constexpr TIME tmPass = 0.05;

// The kinds of entity a blocker acts on, each tested on its own and in this order: an entity of two kinds
// (a player is a movable entity too) gets an impulse for each.
struct BlockedKind {
  BOOL CPlayerBlocker::*bk_pbBlocks;  // the switch that turns the kind on
  const char *bk_strClass;            // tested with its derived classes
  bool bk_bDividedByDistance = false;  // outside the inverted field the push grows toward the centre
};
const BlockedKind _abkKinds[] = {
  {.bk_pbBlocks = &CPlayerBlocker::m_bBlockPlayers, .bk_strClass = vl::names::Player},
  {.bk_pbBlocks = &CPlayerBlocker::m_bBlockEnemies, .bk_strClass = vl::names::EnemyBase, .bk_bDividedByDistance = true},
  {.bk_pbBlocks = &CPlayerBlocker::m_bBlockMovables, .bk_strClass = vl::names::MovableEntity, .bk_bDividedByDistance = true},
};
// The movable entities' row: what any kind's impulse needs the entity to be.
constexpr ULONG ulMovable = 1ul << 2;

}  // namespace

void CPlayerBlocker::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) { m_rFalloff *= fStretch; }

ULONG CPlayerBlocker::KindsOf(const CEntity &en) {
  const CDLLEntityClass *pdec = en.GetClass();
  KindsOfClass &koc = m_akocClasses[(reinterpret_cast<uintptr_t>(pdec) >> 4) % std::size(m_akocClasses)];
  if (koc.koc_pdec != pdec || pdec == nullptr) {
    koc.koc_pdec = pdec;
    koc.koc_ulKinds = 0;
    for (size_t i = 0; i < std::size(_abkKinds); i++) {
      if (en.IsDerivedFromClass(_abkKinds[i].bk_strClass)) koc.koc_ulKinds |= 1ul << i;
    }
  }
  return koc.koc_ulKinds;
}

void CPlayerBlocker::PushAll() {
  if (!m_bActive) return;
  ULONG ulKindsOn = 0;
  for (size_t i = 0; i < std::size(_abkKinds); i++) {
    if (this->*_abkKinds[i].bk_pbBlocks) ulKindsOn |= 1ul << i;
  }
  FLOAT3D vFixed;
  AnglesToDirectionVector(m_aForceDirection, vFixed);
  const FLOAT3D vCentre = GetPlacement().pl_PositionVector;
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    const ULONG ulOf = KindsOf(*pen);
    const ULONG ulKinds = ulOf & ulKindsOn;
    // Only a movable entity takes an impulse (a stand-in that took a player's name may not be one).
    if (ulKinds == 0 || (ulOf & ulMovable) == 0) return;
    auto *pmen = static_cast<CMovableEntity *>(pen);
    const FLOAT3D vAt = pen->GetPlacement().pl_PositionVector;
    const FLOAT fDistance = (vCentre - vAt).Length();
    // Exactly at the centre there is no direction out and nothing to divide by: no push.
    if (fDistance == 0.0f) return;
    // On the radius itself an entity is on neither side.
    const bool bWrongSide = m_bInverted ? fDistance > m_rFalloff : fDistance < m_rFalloff;
    if (!bWrongSide) return;
    const FLOAT3D vOut = (vAt - vCentre) / fDistance;
    const FLOAT3D vDirection = !m_bCentralForce ? vFixed : m_bInverted ? -vOut : vOut;
    // Each kind on its own, in the rows' order.
    for (size_t i = 0; i < std::size(_abkKinds); i++) {
      if ((ulKinds & (1ul << i)) == 0) continue;
      const FLOAT fDivisor = _abkKinds[i].bk_bDividedByDistance && !m_bInverted ? fDistance : 1.0f;
      pmen->GiveImpulseTranslationAbsolute(vDirection * (m_fStrength / fDivisor));
    }
  });
}

BOOL CPlayerBlocker::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_TOUCHMODEL);
  SetModel(MODEL_BLOCKER);
  SetModelMainTexture(TEXTURE_BLOCKER);
  ModelChangeNotify();
  return vl::WaitFor(*this, tmBeforeBlocking, stWaitBeforeBlocking);
}

BOOL CPlayerBlocker::WaitBeforeBlocking(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stBlock); }

BOOL CPlayerBlocker::Block(const CEntityEvent &__eeInput) {
  PushAll();
  return vl::WaitFor(*this, tmPass, stWaitNextPass);
}

// The switches take effect from the next pass on; the wait goes on.
BOOL CPlayerBlocker::WaitNextPass(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EActivate>()) {
    m_bActive = TRUE;
    return TRUE;
  }
  if (__eeInput.Is<EDeactivate>()) {
    m_bActive = FALSE;
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stBlock);
}
