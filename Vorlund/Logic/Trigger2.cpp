#include <Vorlund/Logic/Trigger2.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Logic/TriggerFiring.h>
#include <algorithm>
#include <string>
#include <string_view>

namespace {
constexpr TIME tmLevelStart = 0.1f;
constexpr FLOAT fMinSendRange = 0.01f;
constexpr INDEX ctPlayerSlots = CNetworkLibrary::MaxPlayers;

// The console names a level's trigger may set: a checkpoint save, as the player marker asks for one, and
// the HUD hidden or shown for a scripted moment. A level comes from anywhere; the rest of the shell (the
// user's settings, the host's commands and files) stays out of its reach. Kept in docs/classes.md.
constexpr const char *astrAllowedCommands[] = {"gam_bQuickSave", "hud_bShowAll", "hud_bShowInfo"};

// The blanks of the C locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The name of a statement "name = number" (blanks around each part, the number -?D+ or -?D+.D+), or none
// when it is not one. Read in one pass: a statement may be as long as a level's string.
std::string_view SettingName(std::string_view str) {
  size_t i = 0;
  const auto SkipBlanks = [&] { while (i < str.size() && IsBlank(str[i])) i++; };
  const auto Digits = [&] {
    const size_t iFrom = i;
    while (i < str.size() && IsDigit(str[i])) i++;
    return i > iFrom;
  };
  SkipBlanks();
  if (i == str.size() || !IsNameStart(str[i])) return {};
  const size_t iName = i;
  while (i < str.size() && (IsNameStart(str[i]) || IsDigit(str[i]))) i++;
  const std::string_view strName = str.substr(iName, i - iName);
  SkipBlanks();
  if (i == str.size() || str[i] != '=') return {};
  i++;
  SkipBlanks();
  if (i < str.size() && str[i] == '-') i++;
  if (!Digits()) return {};
  if (i < str.size() && str[i] == '.') {
    i++;
    if (!Digits()) return {};
  }
  SkipBlanks();
  return i == str.size() ? strName : std::string_view();
}
}  // namespace

VL_ENUM_DESCRIPTOR(ETType, {ETT_NORMAL, "Normal"}, {ETT_DELAYED, "Delayed"}, {ETT_PROCEDURAL, "Procedural"},
                   {ETT_RANDOM, "Random"});

VL_PROPERTIES(CTrigger2,
  VL_TRIGGER_COMMON_PROPERTIES("Trigger 2"),
  VL_PROPERTY_ENUM(ETType, 93, m_ettType, "Type", 0, ETT_NORMAL),
  VL_PROPERTY(INDEX, 94, m_iSlot, "", 0, 0),
  VL_PROPERTY(STRING, 95, m_strSendRangeClass, "Send Range Class", 0, CTString("")),
  VL_PROPERTY(BOOL, 96, m_bMessageForAll, "Message for all Players", 0, TRUE),
  VL_PROPERTY(STRING, 97, m_strConsoleMessage, "Console Message", 0, CTString("")),
  VL_PROPERTY(BOOL, 98, m_bDebugMessages, "Debug Messages", 0, FALSE),
  VL_PROPERTY(STRING, 99, m_strOnlyByClass, "Triggerable only by class", 0, CTString("")),
  VL_PROPERTY(FLOAT, 100, m_fMinTimeBetween, "Min Time between Trigs", 0, 0.0f),
  VL_PROPERTY(FLOAT, 101, m_tmLastTrigger, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 102, m_bShowOnRadar, "Show on Radar", 0, FALSE),
  VL_PROPERTY(COLOR, 103, m_colRadar, "Radar Color", 0, 0xFFFFFF00u),
  VL_PROPERTY(STRING, 104, m_strConsoleCommand, "Console Command", 0, CTString("")))
VL_COMPONENTS(CTrigger2,
  VL_COMPONENT(MODEL, CTrigger2::MODEL_TRIGGER, "EFNMModels\\Editor\\Trigger.mdl"),
  VL_COMPONENT(TEXTURE, CTrigger2::TEXTURE_TRIGGER, "EFNMModels\\Editor\\Camera.tex"))

#define VL_TRIGGER2_DELAYED_ROWS(i, n)                                                                 \
  VL_SHARED_STEP_AS(DelayedWait##i, (20532 << 16) + (n), FiringWait, CTrigger2::stDelayedWaitOver##i), \
  VL_STEP(DelayedWaitOver##i, (20532 << 16) + (n) + 1),                                                \
  VL_STEP(DelayedSend##i, (20532 << 16) + (n) + 2)
VL_STATES_SHARING(CTrigger2, vl::trigger,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x50340037),
  VL_SHARED_STEP_AS(LevelStarted, 0x50340038, Start),
  VL_SHARED_STEP(Active, 0x5034002b),
  VL_SHARED_STEP(ActiveWait, 0x5034002c),
  VL_SHARED_STEP(Inactive, 0x50340030),
  VL_SHARED_STEP(InactiveLoop, 0x50340035),
  VL_STEP(InactiveWait, 0x50340031),
  VL_PROCEDURE(FireNormal, 0x50340000),
  VL_SHARED_STEP_AS(NormalWait, 0x50340001, FiringWait, CTrigger2::stNormalWaitOver),
  VL_STEP(NormalWaitOver, 0x50340002),
  VL_STEP(NormalSend, 0x50340003),
  VL_PROCEDURE(FireDelayed, 0x50340004),
  VL_TRIGGER2_DELAYED_ROWS(01, 5),
  VL_TRIGGER2_DELAYED_ROWS(02, 8),
  VL_TRIGGER2_DELAYED_ROWS(03, 11),
  VL_TRIGGER2_DELAYED_ROWS(04, 14),
  VL_TRIGGER2_DELAYED_ROWS(05, 17),
  VL_TRIGGER2_DELAYED_ROWS(06, 20),
  VL_TRIGGER2_DELAYED_ROWS(07, 23),
  VL_TRIGGER2_DELAYED_ROWS(08, 26),
  VL_TRIGGER2_DELAYED_ROWS(09, 29),
  VL_TRIGGER2_DELAYED_ROWS(10, 32),
  VL_PROCEDURE(FireProcedural, 0x50340023),
  VL_SHARED_STEP_AS(ProceduralWait, 0x50340024, FiringWait, CTrigger2::stProceduralWaitOver),
  VL_STEP(ProceduralWaitOver, 0x50340025),
  VL_STEP(ProceduralSend, 0x50340026),
  VL_PROCEDURE(FireRandom, 0x50340027),
  VL_SHARED_STEP_AS(RandomWait, 0x50340028, FiringWait, CTrigger2::stRandomWaitOver),
  VL_STEP(RandomWaitOver, 0x50340029),
  VL_STEP(RandomSend, 0x5034002a))
#undef VL_TRIGGER2_DELAYED_ROWS
VL_CLASS_RECORD(CTrigger2, vl::names::Trigger2, "Thumbnails\\Trigger.tbn")

#undef VL_TRIGGER_TARGET
#undef VL_TRIGGER_EVENT

SLONG CTrigger2::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CTrigger2) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strMessage.Length();
}

BOOL CTrigger2::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  colAmbient = m_colTrigger;
  return TRUE;
}

// A level's command runs only when every statement is "name = number" with a name of the list; strings,
// calls and expressions are refused whole, so nothing of a refused command runs.
BOOL CTrigger2::IsAllowedCommand(const CTString &strCommand) {
  const std::string_view str = strCommand.c_str();
  BOOL bAny = FALSE;
  size_t iStart = 0;
  while (iStart <= str.size()) {
    size_t iEnd = str.find(';', iStart);
    if (iEnd == std::string::npos) iEnd = str.size();
    const std::string_view strStatement = str.substr(iStart, iEnd - iStart);
    iStart = iEnd + 1;
    if (strStatement.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    const std::string_view strName = SettingName(strStatement);
    if (strName.empty()) return FALSE;
    if (std::none_of(std::begin(astrAllowedCommands), std::end(astrAllowedCommands),
                     [&](const char *strAllowed) { return strName == strAllowed; })) {
      return FALSE;
    }
    bAny = TRUE;
  }
  return bAny;
}

// ---- Main

BOOL CTrigger2::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_TRIGGER, TEXTURE_TRIGGER);
  m_fSendRange = std::max(m_fSendRange, fMinSendRange);
  return vl::WaitFor(*this, tmLevelStart, stWaitForLevelStart);
}

BOOL CTrigger2::WaitForLevelStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLevelStarted); }

// ---- active and inactive

// The filter, in its order: the least time, the causer's class, the time kept, the limit; then counting.
void CTrigger2::AcceptTrigger(CEntity *penCaused) {
  const TIME tmNow = _pTimer->CurrentTick();
  if (m_fMinTimeBetween != 0 && m_tmLastTrigger != 0 && tmNow - m_fMinTimeBetween < m_tmLastTrigger) {
    if (m_bDebugMessages) CPrintF(TRANS("%s received Trigger event, but min Time was not reached\n"), m_strName.c_str());
    return;
  }
  if (!m_strOnlyByClass.IsEmpty() && (penCaused == nullptr || !penCaused->IsOfClass(m_strOnlyByClass.c_str()))) {
    if (m_bDebugMessages) CPrintF(TRANS("%s received Trigger event, but from wrong class\n"), m_strName.c_str());
    return;
  }
  // A trigger the limit refuses still counts as the last one taken.
  m_tmLastTrigger = tmNow;
  if (m_bDebugMessages && penCaused != nullptr) {
    CPrintF(TRANS("%s triggered through %s\n"), m_strName.c_str(), penCaused->GetName().c_str());
  } else if (m_bDebugMessages) {
    CPrintF(TRANS("%s triggered through unknown entity\n"), m_strName.c_str());
  }
  if (m_ctMaxTrigs <= 0 && m_ctMaxTrigs != -1) return;
  m_penCaused = penCaused;
  vl::trigger::CountTrigger(*this, [&] { CallFiring(); });
}

// A "Type" outside the four fires nothing.
void CTrigger2::CallFiring() {
  static constexpr SLONG aslFirings[] = {stFireNormal, stFireDelayed, stFireProcedural, stFireRandom};
  if (m_ettType < 0 || m_ettType >= (INDEX)std::size(aslFirings)) return;
  Call(aslFirings[m_ettType], TRUE, EVoid());
}

BOOL CTrigger2::InactiveWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>() && m_bDebugMessages) {
    CPrintF(TRANS("%s received Trigger event, but is currently inactive\n"), m_strName.c_str());
  }
  return vl::active::InactiveWait(*this, __eeInput);
}

// ---- firing

// A wait of 0 or less goes on at once.
BOOL CTrigger2::WaitOrGoOn(SLONG slWait, SLONG slNext) {
  if (m_fWaitTime > 0) return vl::WaitFor(*this, m_fWaitTime, slWait);
  return vl::GoOn(*this, slNext);
}

// An empty slot, or none chosen, sends nothing.
void CTrigger2::SendToSlot(INDEX iSlot) {
  if (iSlot < 1 || iSlot > ctTargets) return;
  SendToTarget(m_apenTarget[iSlot - 1], m_aeetTarget[iSlot - 1], m_penCaused);
}

BOOL CTrigger2::FireNormal(const CEntityEvent &__eeInput) { return WaitOrGoOn(stNormalWait, stNormalSend); }
BOOL CTrigger2::NormalWaitOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNormalSend); }
BOOL CTrigger2::NormalSend(const CEntityEvent &__eeInput) {
  for (INDEX i = 1; i <= ctTargets; i++) SendToSlot(i);
  FireCommonPart();
  return vl::Done(*this, EVoid());
}

// The common part at once, then a wait before each target, empty slots included: ten waits in all.
BOOL CTrigger2::FireDelayed(const CEntityEvent &__eeInput) {
  FireCommonPart();
  return DelayedNext(1);
}

namespace {
// The steps of the delayed firing's target i, by their state IDs.
struct DelayedSteps {
  SLONG slWait, slSend;
};
}  // namespace

#define VL_TRIGGER2_DELAYED_STEP(i) {CTrigger2::stDelayedWait##i, CTrigger2::stDelayedSend##i}
static constexpr DelayedSteps adsDelayed[] = {
    VL_TRIGGER2_DELAYED_STEP(01), VL_TRIGGER2_DELAYED_STEP(02), VL_TRIGGER2_DELAYED_STEP(03),
    VL_TRIGGER2_DELAYED_STEP(04), VL_TRIGGER2_DELAYED_STEP(05), VL_TRIGGER2_DELAYED_STEP(06),
    VL_TRIGGER2_DELAYED_STEP(07), VL_TRIGGER2_DELAYED_STEP(08), VL_TRIGGER2_DELAYED_STEP(09),
    VL_TRIGGER2_DELAYED_STEP(10)};
#undef VL_TRIGGER2_DELAYED_STEP
static_assert(std::size(adsDelayed) == CTrigger2::ctTargets);

BOOL CTrigger2::DelayedNext(INDEX iTarget) {
  const DelayedSteps &ds = adsDelayed[iTarget - 1];
  return WaitOrGoOn(ds.slWait, ds.slSend);
}

BOOL CTrigger2::DelayedSend(INDEX iTarget) {
  SendToSlot(iTarget);
  if (iTarget == ctTargets) return vl::Done(*this, EVoid());
  return DelayedNext(iTarget + 1);
}

#define VL_TRIGGER2_DELAYED_HANDLERS(i, iTarget)                                                                  \
  BOOL CTrigger2::DelayedWaitOver##i(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stDelayedSend##i); } \
  BOOL CTrigger2::DelayedSend##i(const CEntityEvent &__eeInput) { return DelayedSend(iTarget); }
VL_TRIGGER2_DELAYED_HANDLERS(01, 1)
VL_TRIGGER2_DELAYED_HANDLERS(02, 2)
VL_TRIGGER2_DELAYED_HANDLERS(03, 3)
VL_TRIGGER2_DELAYED_HANDLERS(04, 4)
VL_TRIGGER2_DELAYED_HANDLERS(05, 5)
VL_TRIGGER2_DELAYED_HANDLERS(06, 6)
VL_TRIGGER2_DELAYED_HANDLERS(07, 7)
VL_TRIGGER2_DELAYED_HANDLERS(08, 8)
VL_TRIGGER2_DELAYED_HANDLERS(09, 9)
VL_TRIGGER2_DELAYED_HANDLERS(10, 10)
#undef VL_TRIGGER2_DELAYED_HANDLERS

// The next set slot after the current one, round from 10 to 1; with no target set the search ends after
// the ten slots and the slot stays as it was.
BOOL CTrigger2::FireProcedural(const CEntityEvent &__eeInput) {
  INDEX iSlot = m_iSlot;
  for (INDEX i = 0; i < ctTargets; i++) {
    iSlot = (iSlot >= ctTargets || iSlot < 0) ? 1 : iSlot + 1;
    if (m_apenTarget[iSlot - 1] != nullptr) {
      m_iSlot = iSlot;
      break;
    }
  }
  return WaitOrGoOn(stProceduralWait, stProceduralSend);
}
BOOL CTrigger2::ProceduralWaitOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stProceduralSend); }
BOOL CTrigger2::ProceduralSend(const CEntityEvent &__eeInput) {
  SendToSlot(m_iSlot);
  FireCommonPart();
  return vl::Done(*this, EVoid());
}

BOOL CTrigger2::FireRandom(const CEntityEvent &__eeInput) { return WaitOrGoOn(stRandomWait, stRandomSend); }
BOOL CTrigger2::RandomWaitOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stRandomSend); }
// Nine slots share the chances below 1; Target 10 comes only with a random number of exactly 1. Levels
// were made with that spread, so it stays.
BOOL CTrigger2::RandomSend(const CEntityEvent &__eeInput) {
  m_iSlot = (INDEX)(9.0f * FRnd() + 1.0f);
  SendToSlot(m_iSlot);
  FireCommonPart();
  return vl::Done(*this, EVoid());
}

// ---- the common part of every firing

void CTrigger2::SendToRangeClass() {
  const CTString strClass = m_strSendRangeClass;
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen->IsDerivedFromClass(strClass.c_str())) SendToTarget(pen, m_eetRange, m_penCaused);
  });
}

void CTrigger2::PrintMessage() {
  if (m_strMessage.IsEmpty()) return;
  const CTString strMessage = TranslateConst(m_strMessage.c_str(), 0);
  if (!m_bMessageForAll) {
    PrintCenterMessage(this, m_penCaused, strMessage, m_fMessageTime, m_mssMessageSound);
    return;
  }
  for (INDEX i = 0; i < ctPlayerSlots; i++) {
    CEntity *penPlayer = GetPlayerEntity(i);
    if (penPlayer != nullptr) PrintCenterMessage(this, penPlayer, strMessage, m_fMessageTime, m_mssMessageSound);
  }
}

void CTrigger2::RunConsoleCommand() {
  if (m_strConsoleCommand.IsEmpty()) return;
  if (!IsAllowedCommand(m_strConsoleCommand)) {
    CPrintF(TRANS("%s: console command refused, not on the list a level may run: %s\n"), m_strName.c_str(),
            m_strConsoleCommand.c_str());
    return;
  }
  _pShell->Execute(m_strConsoleCommand);
}

// The order of the sends is part of the behaviour: the range, the score, the message, the console line,
// the command, and the limit last.
void CTrigger2::FireCommonPart() {
  if (m_eetRange != EET_IGNORE) {
    if (m_strSendRangeClass.IsEmpty()) {
      vl::trigger::SendIntoBox(*this, m_fSendRange, m_eetRange);
    } else {
      SendToRangeClass();
    }
  }
  if (m_fScore > 0) vl::trigger::GiveScore(*this, m_penCaused, m_fScore);
  PrintMessage();
  vl::trigger::PrintConsoleMessage(m_strConsoleMessage);
  RunConsoleCommand();
  if (m_ctMaxTrigs > 0) m_ctMaxTrigs--;
}
