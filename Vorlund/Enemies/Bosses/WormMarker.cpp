// The worm marker's tables and record, its answers to the worm and its goal look.
#include <Vorlund/Enemies/Bosses/WormMarker.h>

VL_PROPERTIES(CWormMarker,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', CTString("Marker")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 0x64, m_penTarget0, "Target 0", 'T', 0x00007FFFu, 0, nullptr),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 0x65, m_penTarget1, "Target 1", 0, 0x00007FFFu, 0, nullptr),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 0x66, m_penTarget2, "Target 2", 0, 0x00007FFFu, 0, nullptr),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 0x67, m_penTarget3, "Target 3", 0, 0x00007FFFu, 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x68, m_penWorm, "Worm", 0, nullptr),
  VL_WORM_MODEL_PROPERTIES(0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A))
VL_COMPONENTS(CWormMarker,
  VL_COMPONENT(MODEL, CWormMarker::MODEL_MARKER, "EFNMModels\\Editor\\NavigationMarker.mdl"),
  VL_COMPONENT(TEXTURE, CWormMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\NavigationMarker.tex"))
VL_STATES(CWormMarker,
  VL_PROCEDURE(Main, 1),
  VL_STEP(StartWait, 0x7D690000),
  VL_STEP(Wait, 0x7D690001),
  VL_STEP(WaitHandler, 0x7D690002),
  VL_STEP(AfterWait, 0x7D690003))
VL_CLASS_RECORD(CWormMarker, vl::names::WormMarker, "Thumbnails\\NavigationMarker.tbn")

namespace {
constexpr char strTargetProperty[] = "Target 0";
constexpr char strMarkerClass[] = "Classes\\WormMarker.ecl";
// Farther than any target: the first free one is nearer.
constexpr FLOAT fNoDistance = 3e38f;
}  // namespace

CEntity *CWormMarker::Target(INDEX i) const {
  const CEntityPointer *apen[ctTargets] = {&m_penTarget0, &m_penTarget1, &m_penTarget2, &m_penTarget3};
  return apen[i]->ep_pen;
}

CWorm *CWormMarker::WormOf(CEntity *pen) { return vl::OfClass<CWorm>(pen); }

// Only current markers count: a marker a member is stepping onto is still free.
BOOL CWormMarker::IsFree(CEntity *penTarget, CEntity *penRequester) const {
  if (penTarget == nullptr) return FALSE;
  CWorm *penWorm = WormOf(penRequester);
  return penWorm == nullptr || !penWorm->IsMarkerOccupied(penTarget);
}

CEntity *CWormMarker::FirstFreeTarget(CEntity *penRequester) const {
  for (INDEX i = 0; i < ctTargets; i++) {
    if (IsFree(Target(i), penRequester)) return Target(i);
  }
  return nullptr;
}

// Strictly nearer only: of equal distances the lower target stays chosen.
CEntity *CWormMarker::NearestFreeTarget(CEntity *penRequester, const FLOAT3D &vReference) const {
  FLOAT fBest = fNoDistance;
  CEntity *penBest = nullptr;
  for (INDEX i = 0; i < ctTargets; i++) {
    CEntity *pen = Target(i);
    if (!IsFree(pen, penRequester)) continue;
    const FLOAT fDistance = (pen->GetPlacement().pl_PositionVector - vReference).Length();
    if (fDistance < fBest) {
      fBest = fDistance;
      penBest = pen;
    }
  }
  return penBest;
}

// The draw is made whether or not the goal or a player is used, so the marker's random stream moves on
// the same with or without a goal.
BOOL CWormMarker::ReferencePoint(CEntity *penRequester, FLOAT3D &vReference) {
  const ULONG ulDraw = IRnd();
  INDEX ctPlayers = 0;
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    if (GetPlayerEntity(i) != nullptr) ctPlayers++;
  }
  CWorm *penWorm = WormOf(m_penWorm.ep_pen);
  if (penWorm != nullptr && penWorm->m_penGoalMarker != nullptr) {
    vReference = penWorm->m_penGoalMarker->GetPlacement().pl_PositionVector;
    return TRUE;
  }
  // No player to draw from, and no goal: nothing to steer by.
  if (ctPlayers == 0) return FALSE;
  INDEX iRank = (INDEX)(ulDraw % (ULONG)ctPlayers);
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *penPlayer = GetPlayerEntity(i);
    if (penPlayer == nullptr) continue;
    if (iRank-- == 0) {
      vReference = penPlayer->GetPlacement().pl_PositionVector;
      return TRUE;
    }
  }
  return FALSE;
}

void CWormMarker::Answer(CEntity *penRequester, BOOL bSpawn, CEntity *penTarget) {
  if (penRequester == nullptr) return;
  ERecieveDirection eAnswer;
  eAnswer.bSpawn = bSpawn;
  eAnswer.penTarget = penTarget;
  penRequester->SendEvent(eAnswer);
}

void CWormMarker::AnswerSpawnRequest(CEntity *penRequester) { Answer(penRequester, TRUE, FirstFreeTarget(penRequester)); }

void CWormMarker::AnswerMoveRequest(CEntity *penRequester) {
  FLOAT3D vReference;
  CEntity *penChoice = ReferencePoint(penRequester, vReference) ? NearestFreeTarget(penRequester, vReference)
                                                                : FirstFreeTarget(penRequester);
  Answer(penRequester, FALSE, penChoice);
}

// Only a worm without a goal, and none of whose members stands here, takes this marker as its goal.
void CWormMarker::BecomeGoal() {
  CWorm *penWorm = WormOf(m_penWorm.ep_pen);
  if (penWorm == nullptr || penWorm->m_penGoalMarker != nullptr || penWorm->IsMarkerOccupied(this)) return;
  penWorm->m_penGoalMarker = this;
  vl::wormmodel::SetupModel(*this, vl::wormmodel::Mode::Switch);
}

SLONG CWormMarker::GetUsedMemory() {
  return CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CWormMarker) - sizeof(CRationalEntity)) +
         vl::wormmodel::BlockTextLengths(*this) + (SLONG)m_strName.Length();
}

BOOL CWormMarker::MovesByTargetedRoute(CTString &strTarget) const {
  strTarget = strTargetProperty;
  return TRUE;
}

// Markers dropped from a worm marker are worm markers linked through its first target.
BOOL CWormMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTarget) const {
  fnmMarkerClass = CTFileName(strMarkerClass);
  strTarget = strTargetProperty;
  return TRUE;
}

BOOL CWormMarker::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  GetModelObject()->StretchModel(FLOAT3D(fEditorStretch, fEditorStretch, fEditorStretch));
  SetModel(MODEL_MARKER);
  ModelChangeNotify();
  SetModelMainTexture(TEXTURE_MARKER);
  return vl::WaitFor(*this, tmStartWait, stStartWait);
}

// What comes in before the wait is over is not answered.
BOOL CWormMarker::StartWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stWait); }

BOOL CWormMarker::Wait(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitHandler); }

BOOL CWormMarker::WaitHandler(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ERequestDirection>()) {
    const ERequestDirection &eRequest = __eeInput.As<ERequestDirection>();
    if (eRequest.bSpawn) AnswerSpawnRequest(eRequest.penRequester.ep_pen);
    else AnswerMoveRequest(eRequest.penRequester.ep_pen);
  } else if (__eeInput.Is<EStart>()) {
    BecomeGoal();
  } else if (__eeInput.Is<EStop>()) {
    SwitchToEditorModel();
  }
  return TRUE;
}

BOOL CWormMarker::AfterWait(const CEntityEvent &__eeInput) { return vl::Done(*this); }
