#include <Vorlund/CutScenes/AdvancedPlayerParenter.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Logic/Reminder.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/PlayerView.h>

VL_PROPERTIES(CAdvancedPlayerParenter,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("AdvancedPlayerParenter")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_PTR(CCyclicReminder, 3, m_penReminder, "", 0),
  VL_PROPERTY(FLOAT, 4, m_fOffsetX, "Offset X", 0, 0.0f),
  VL_PROPERTY(FLOAT, 5, m_fOffsetY, "Offset Y", 0, 0.0f),
  VL_PROPERTY(FLOAT, 6, m_fOffsetZ, "Offset Z", 0, 0.0f),
  VL_PROPERTY(FLOAT, 7, m_fAngleH, "Angle H", 0, 0.0f),
  VL_PROPERTY(FLOAT, 8, m_fAngleP, "Angle P", 0, 0.0f),
  VL_PROPERTY(FLOAT, 9, m_fAngleB, "Angle B", 0, 0.0f),
  VL_PROPERTY_PTR(CPlayer, 10, m_penPlayer, "", 0),
  VL_PROPERTY_PTR(CPlayerView, 11, m_penAltView, "", 0),
  VL_PROPERTY(ENTITYPTR, 12, m_penTarget, "Target", 0, nullptr),
  VL_PROPERTY(FLOAT, 13, m_fMinDistLeft, "Min dist X left", 0, 1.0f),
  VL_PROPERTY(FLOAT, 14, m_fMinDistRight, "Min dist X right", 0, 1.0f),
  VL_PROPERTY(FLOAT, 15, m_fMinDistUp, "Min dist Y up", 0, 2.0f),
  VL_PROPERTY(FLOAT, 16, m_fMinDistDown, "Min dist Y down", 0, 2.0f),
  VL_PROPERTY(FLOAT, 17, m_fMinDistFront, "Min dist Z", 0, 2.0f))
VL_COMPONENTS(CAdvancedPlayerParenter,
  VL_COMPONENT(MODEL, CAdvancedPlayerParenter::MODEL_PARENTER, "ModelsMP\\Editor\\EnvironmentParticlesHolder.mdl"),
  VL_COMPONENT(TEXTURE, CAdvancedPlayerParenter::TEXTURE_PARENTER, "Models\\Editor\\GravityMarker.tex"),
  VL_COMPONENT(CLASS, CAdvancedPlayerParenter::CLASS_ALTERNATIVE_VIEW, "Classes\\PlayerViewAlternative.ecl"))
VL_STATES(CAdvancedPlayerParenter,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForOrders, 0x7d640000),
  VL_STEP(EndMain, 0x7d640001))
VL_CLASS_RECORD(CAdvancedPlayerParenter, vl::names::AdvancedPlayerParenter, "Thumbnails\\ModelHolder.tbn")

namespace {
// The engine counts the entity; the class adds its own fields and a state-stack entry per level.
constexpr SLONG slOwnMemory = (SLONG)(sizeof(CAdvancedPlayerParenter) - sizeof(CRationalEntity));
constexpr SLONG slPerStackLevel = (SLONG)sizeof(CStateStackEntry);

// A pointer to an entity that has been destroyed since is as good as none.
CEntity *Live(const CEntityPointer &pen) { return pen != nullptr && !pen->IsDeleted() ? pen.ep_pen : nullptr; }
}  // namespace

SLONG CAdvancedPlayerParenter::GetUsedMemory() {
  return CEntity::GetUsedMemory() + slOwnMemory + slPerStackLevel * (SLONG)en_stslStateStack.size() +
         m_strName.Length() + m_strDescription.Length();
}

void CAdvancedPlayerParenter::FindPlayer() {
  CWorld *pwo = GetWorld();
  if (pwo == nullptr) return;
  pwo->ForEachEntity([&](CEntity *pen) {
    if (pen->IsOfClass(vl::names::Player)) m_penPlayer = pen;
  });
}

CPlayerView *CAdvancedPlayerParenter::CreateAlternativeView(CPlayer &pl) {
  auto *ppv = vl::DerivedOf<CPlayerView>(CreateEntity(pl.GetPlacement(), CLASS_ALTERNATIVE_VIEW));
  if (ppv == nullptr) return nullptr;
  m_penAltView = ppv;
  pl.m_penViewEntity = ppv;
  EViewInit eInit;
  eInit.penPlayer = &pl;
  eInit.penOther = nullptr;
  eInit.eViewType = VT_PLAYERALTERNATIVE;
  eInit.bStayInPlace = FALSE;
  ppv->Initialize(eInit);
  // In the order left, right, up, down, ahead: the view reads each as the clearance of its own side.
  ppv->m_fClearancePositive = m_fMinDistLeft;
  ppv->m_fClearanceNegative = m_fMinDistRight;
  ppv->m_fSpareRangeA = m_fMinDistUp;
  ppv->m_fSpareRangeB = m_fMinDistDown;
  ppv->m_fClearanceFront = m_fMinDistFront;
  ppv->m_fProbeFanAngle = _pShell->GetFLOAT("plr_fFOV");
  return ppv;
}

// A destroyed target is left alone: taken as a child, it would stay in the view's children after it is freed.
void CAdvancedPlayerParenter::RideTarget() {
  CEntity *penTarget = Live(m_penTarget);
  if (penTarget == nullptr || m_penAltView == nullptr) return;
  penTarget->SetParent(m_penAltView);
  CPlacement3D plTarget(FLOAT3D(m_fOffsetX, m_fOffsetY, m_fOffsetZ), ANGLE3D(m_fAngleH, m_fAngleP, m_fAngleB));
  plTarget.RelativeToAbsolute(m_penAltView->GetPlacement());
  penTarget->Teleport(plTarget, FALSE);
}

void CAdvancedPlayerParenter::UpdateAlternativeView() {
  auto *ppl = vl::DerivedOf<CPlayer>(m_penPlayer.ep_pen);
  if (ppl == nullptr) return;
  CPlayer &pl = *ppl;
  // The player went over to another view (its death or third-person view): this one is not its any more.
  if (pl.m_penViewEntity != m_penAltView && m_penAltView != nullptr) m_penAltView = nullptr;
  // Still looking through this view, with the target on it.
  if (m_penAltView != nullptr) return;
  if (pl.m_penViewEntity != nullptr) {
    // Another kind of view waits until the player's view changes.
    const CPlayerView *ppv = vl::DerivedOf<CPlayerView>(pl.m_penViewEntity.ep_pen);
    if (ppv == nullptr || ppv->m_eViewType != VT_PLAYERALTERNATIVE) return;
    m_penAltView = pl.m_penViewEntity;
  } else if (CreateAlternativeView(pl) == nullptr) {
    return;
  }
  RideTarget();
}

void CAdvancedPlayerParenter::SwitchOn() {
  if (m_penReminder == nullptr) m_penReminder = SpawnCyclicReminder(this, (FLOAT)tmCheckPeriod, 0);
}

// The target stays where it is; the view stays the player's.
void CAdvancedPlayerParenter::SwitchOff() {
  if (m_penReminder != nullptr) {
    m_penReminder->Destroy();
    m_penReminder = nullptr;
  }
  if (m_penTarget != nullptr) m_penTarget->SetParent(nullptr);
}

// The first reminder only finds the player; the view is seen to from the next one on. A player destroyed
// since (one that left) is looked for again.
void CAdvancedPlayerParenter::Check() {
  if (Live(m_penPlayer) == nullptr) {
    m_penPlayer = nullptr;
    FindPlayer();
    return;
  }
  UpdateAlternativeView();
}

BOOL CAdvancedPlayerParenter::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_PARENTER, TEXTURE_PARENTER);
  return vl::WaitForEvents(*this, stWaitForOrders);
}

// Takes every event; only these three do anything.
BOOL CAdvancedPlayerParenter::WaitForOrders(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStart>()) SwitchOn();
  else if (__eeInput.Is<EReminder>()) Check();
  else if (__eeInput.Is<EStop>()) SwitchOff();
  return TRUE;
}

BOOL CAdvancedPlayerParenter::EndMain(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this);
}
