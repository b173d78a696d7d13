#include <Vorlund/Logic/Trigger.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Logic/ActiveProcedures.h>
#include <algorithm>
#include <vector>

namespace {
constexpr ULONG colTargetLink = 0xFF0000FFu;
constexpr ULONG colVisible = 0x7F0000FFu;
constexpr TIME tmLevelStart = 0.1f;
constexpr FLOAT fMinSendRange = 0.01f;
constexpr TIME tmCountMessage = 3.0f;
// Only in this world do two triggers, by their names, also start and stop the rain.
constexpr char strRainWorld[] = "01_Memkaret";
constexpr char strStartRain[] = "Trigger start rain";
constexpr char strStopRain[] = "Trigger stop rain";
}  // namespace

#define VL_TRIGGER_TARGET(n, i, strName, chKey) \
  VL_PROPERTY_AT(ENTITYPTR, nullptr, n, m_apenTarget, i, strName, chKey, colTargetLink, nullptr)
#define VL_TRIGGER_EVENT(n, i, strName, chKey) \
  VL_PROPERTY_AT(ENUM, &EventEType_enum, n, m_aeetTarget, i, strName, chKey, colVisible, EET_TRIGGER)

VL_PROPERTIES(CTrigger,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Trigger")),
  VL_TRIGGER_TARGET(3, 0, "Target 01", 'T'),
  VL_TRIGGER_TARGET(4, 1, "Target 02", 'Y'),
  VL_TRIGGER_TARGET(5, 2, "Target 03", 'U'),
  VL_TRIGGER_TARGET(6, 3, "Target 04", 'I'),
  VL_TRIGGER_TARGET(7, 4, "Target 05", 'O'),
  VL_TRIGGER_TARGET(20, 5, "Target 06", 0),
  VL_TRIGGER_TARGET(21, 6, "Target 07", 0),
  VL_TRIGGER_TARGET(22, 7, "Target 08", 0),
  VL_TRIGGER_TARGET(23, 8, "Target 09", 0),
  VL_TRIGGER_TARGET(24, 9, "Target 10", 0),
  VL_TRIGGER_EVENT(8, 0, "Event type Target 01", 'G'),
  VL_TRIGGER_EVENT(9, 1, "Event type Target 02", 'H'),
  VL_TRIGGER_EVENT(10, 2, "Event type Target 03", 'J'),
  VL_TRIGGER_EVENT(11, 3, "Event type Target 04", 'K'),
  VL_TRIGGER_EVENT(12, 4, "Event type Target 05", 'L'),
  VL_TRIGGER_EVENT(50, 5, "Event type Target 06", 0),
  VL_TRIGGER_EVENT(51, 6, "Event type Target 07", 0),
  VL_TRIGGER_EVENT(52, 7, "Event type Target 08", 0),
  VL_TRIGGER_EVENT(53, 8, "Event type Target 09", 0),
  VL_TRIGGER_EVENT(54, 9, "Event type Target 10", 0),
  VL_PROPERTY(STRINGTRANS, 13, m_strMessage, "Message", 'M', CTString("")),
  VL_PROPERTY(FLOAT, 14, m_fMessageTime, "Message time", 0, 3.0f),
  VL_PROPERTY_ENUM(MessageSound, 15, m_mssMessageSound, "Message sound", 0, MSS_NONE),
  VL_PROPERTY(FLOAT, 16, m_fScore, "Score", 'S', 0.0f),
  VL_PROPERTY(FLOAT, 30, m_fWaitTime, "Wait", 'W', 0.0f),
  VL_PROPERTY(BOOL, 31, m_bAutoStart, "Auto start", 'A', FALSE),
  VL_PROPERTY(INDEX, 32, m_ctCount, "Count", 'C', 1),
  VL_PROPERTY(BOOL, 33, m_bUseCount, "Count use", 0, FALSE),
  VL_PROPERTY(BOOL, 34, m_bReuseCount, "Count reuse", 0, FALSE),
  VL_PROPERTY(BOOL, 35, m_bTellCount, "Count tell", 0, FALSE),
  VL_PROPERTY(BOOL, 36, m_bActive, "Active", 'V', TRUE),
  VL_PROPERTY(RANGE, 37, m_fSendRange, "Send Range", 'R', 1.0f),
  VL_PROPERTY_ENUM(EventEType, 38, m_eetRange, "Event type Range", 0, EET_IGNORE),
  VL_PROPERTY(INDEX, 40, m_ctLeft, "", 0, 0),
  VL_PROPERTY(ENTITYPTR, 41, m_penCaused, "", 0, nullptr),
  VL_PROPERTY(INDEX, 42, m_ctMaxTrigs, "Max trigs", 'X', -1),
  VL_PROPERTY(COLOR, 43, m_colTrigger, "Trigger Colour", 0, 0xFFFFFF00u),
  VL_PROPERTY(BOOL, 90, m_bUseNegativeWait, "Use negative Wait Time", 0, FALSE),
  VL_PROPERTY(INDEX, 91, m_ctMaxTrigsAtStart, "", 0, -1),
  VL_PROPERTY(BOOL, 92, m_bResetOnNewRound, "new Round=Trigger Reset", 0, TRUE),
  VL_PROPERTY(STRING, 97, m_strConsoleMessage, "Console Message", 0, CTString("")),
  VL_PROPERTY(BOOL, 98, m_bStartRain, "", 0, FALSE),
  VL_PROPERTY(BOOL, 99, m_bStopRain, "", 0, FALSE))
VL_COMPONENTS(CTrigger,
  VL_COMPONENT(MODEL, CTrigger::MODEL_TRIGGER, "EFNMModels\\Editor\\Trigger.mdl"),
  VL_COMPONENT(TEXTURE, CTrigger::TEXTURE_TRIGGER, "EFNMModels\\Editor\\Camera.tex"))
VL_STATES(CTrigger,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x00cd000e),
  VL_STEP(LevelStarted, 0x00cd000f),
  VL_PROCEDURE(Active, 0x00cd0004),
  VL_STEP(ActiveWait, 0x00cd0005),
  VL_PROCEDURE(Inactive, 0x00cd0007),
  VL_STEP(InactiveLoop, 0x00cd000c),
  VL_STEP(InactiveWait, 0x00cd0008),
  VL_PROCEDURE(Fire, 0x00cd0000),
  VL_STEP(WaitBeforeFiring, 0x00cd0001),
  VL_STEP(WaitOver, 0x00cd0002),
  VL_STEP(FireStep, 0x00cd0003))
VL_CLASS_RECORD(CTrigger, vl::names::Trigger, "Thumbnails\\Trigger.tbn")

#undef VL_TRIGGER_TARGET
#undef VL_TRIGGER_EVENT

SLONG CTrigger::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CTrigger) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strMessage.Length();
}

BOOL CTrigger::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  colAmbient = m_colTrigger;
  return TRUE;
}

// ---- Main

BOOL CTrigger::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_TRIGGER, TEXTURE_TRIGGER);
  m_fSendRange = std::max(m_fSendRange, fMinSendRange);
  return vl::WaitFor(*this, tmLevelStart, stWaitForLevelStart);
}

BOOL CTrigger::WaitForLevelStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLevelStarted); }

BOOL CTrigger::LevelStarted(const CEntityEvent &__eeInput) {
  if (GetWorld()->GetFileName().FileName() == strRainWorld) {
    if (m_strName == strStartRain) m_bStartRain = TRUE;
    if (m_strName == strStopRain) m_bStopRain = TRUE;
  }
  m_ctMaxTrigsAtStart = m_ctMaxTrigs;
  return vl::active::Start(*this);
}

// ---- active and inactive

BOOL CTrigger::Active(const CEntityEvent &__eeInput) {
  m_ctLeft = m_ctCount;
  return vl::active::Active(*this);
}

BOOL CTrigger::ActiveWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    if (m_bAutoStart) Call(stFire, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<ETrigger>()) {
    m_penCaused = __eeInput.As<ETrigger>().penCaused;
    CountTrigger();
    return TRUE;
  }
  // A start is counted as a trigger of its causer, when it arrives.
  if (__eeInput.Is<EStart>()) {
    SendToTarget(this, EET_TRIGGER, __eeInput.As<EStart>().penCaused);
    return TRUE;
  }
  return vl::active::ActiveWait(*this, __eeInput);
}

// Without "Count use" every trigger fires; with it, the one that brings the count-down below 1 fires, and
// a spent count-down waits for the next entry into the active state unless "Count reuse" refills it.
void CTrigger::CountTrigger() {
  if (!m_bUseCount) {
    Call(stFire, TRUE, EVoid());
    return;
  }
  if (m_ctLeft <= 0) return;
  m_ctLeft--;
  if (m_ctLeft < 1) {
    m_ctLeft = m_bReuseCount ? m_ctCount : 0;
    Call(stFire, TRUE, EVoid());
    return;
  }
  if (m_bTellCount) {
    CTString strLeft;
    strLeft.PrintF(TRANS("%d more to go..."), (int)m_ctLeft);
    PrintCenterMessage(this, m_penCaused, strLeft, tmCountMessage, MSS_INFO);
  }
}

BOOL CTrigger::Inactive(const CEntityEvent &__eeInput) { return vl::active::Inactive(*this); }
BOOL CTrigger::InactiveLoop(const CEntityEvent &__eeInput) { return vl::active::InactiveLoop(*this); }
BOOL CTrigger::InactiveWait(const CEntityEvent &__eeInput) { return vl::active::InactiveWait(*this, __eeInput); }

// ---- firing

// A wait of 0 or less fires at once.
BOOL CTrigger::Fire(const CEntityEvent &__eeInput) {
  if (m_fWaitTime > 0) return vl::WaitFor(*this, m_fWaitTime, stWaitBeforeFiring);
  return vl::GoOn(*this, stFireStep);
}

BOOL CTrigger::WaitBeforeFiring(const CEntityEvent &__eeInput) { return vl::active::FiringWait(*this, __eeInput, stWaitOver); }
BOOL CTrigger::WaitOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stFireStep); }

void CTrigger::SendToWeather(const CEntityEvent &ee) {
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen->IsOfClass(vl::names::EnvironmentParticlesHolder)) pen->SendEvent(ee);
  });
}

// The box is centred on the trigger, so the trigger stands in it. A trigger or a start sent there would
// come back to it as a trigger and fire it again within the same tick, without end; those go to the
// others in the box only. Every other event reaches the trigger too (a deactivation switches it off).
void CTrigger::SendIntoBox() {
  const FLOAT3D &vPos = GetPlacement().pl_PositionVector;
  const FLOAT3D vRange(m_fSendRange, m_fSendRange, m_fSendRange);
  const FLOATaabbox3D box(vPos - vRange, vPos + vRange);
  if (m_eetRange != EET_TRIGGER && m_eetRange != EET_START) {
    SendInRange(this, m_eetRange, box);
    return;
  }
  std::vector<CEntity *> apenInBox;
  GetWorld()->FindEntitiesInBox(box, apenInBox);
  for (CEntity *pen : apenInBox) {
    if (pen != this) SendToTarget(pen, m_eetRange, nullptr);
  }
}

// The order of the sends is part of the behaviour: the weather, the targets in order, the box, the
// player's score, the message, the console line, and the destruction last of all.
BOOL CTrigger::FireStep(const CEntityEvent &__eeInput) {
  if (m_bStartRain) SendToWeather(EStart());
  if (m_bStopRain) SendToWeather(EStop());
  for (INDEX i = 0; i < ctTargets; i++) SendToTarget(m_apenTarget[i], m_aeetTarget[i], m_penCaused);
  if (m_eetRange != EET_IGNORE) SendIntoBox();
  // The score and the secret are given once in the trigger's life, found or not.
  if (m_fScore > 0) {
    CEntity *penPlayer = FixupCausedToPlayer(this, m_penCaused, TRUE);
    if (penPlayer != nullptr) {
      EReceiveScore eScore;
      eScore.iPoints = (INDEX)m_fScore;
      penPlayer->SendEvent(eScore);
      penPlayer->SendEvent(ESecretFound());
    }
    m_fScore = 0;
  }
  if (!m_strMessage.IsEmpty()) {
    PrintCenterMessage(this, m_penCaused, TranslateConst(m_strMessage.c_str(), 0), m_fMessageTime, m_mssMessageSound);
  }
  if (!m_strConsoleMessage.IsEmpty()) CPrintF(TRANS("%s\n"), m_strConsoleMessage.c_str());
  if (m_ctMaxTrigs > 0) {
    m_ctMaxTrigs--;
    if (m_ctMaxTrigs <= 0) Destroy();
  }
  return vl::Done(*this, EVoid());
}
