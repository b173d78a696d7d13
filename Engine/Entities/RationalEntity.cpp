#include <Engine/Base/Recorder.h>
#include <Engine/Entities/Entity.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/World/World.h>
#include <algorithm>

CRationalEntity::CRationalEntity() = default;

// A copy starts with the original's state and timer value; the timer is armed again only by the world
// that runs the copy.
CRationalEntity::CRationalEntity(const CRationalEntity &other)
    : CLiveEntity(other), en_stslStateStack(other.en_stslStateStack) {}

CRationalEntity &CRationalEntity::operator=(const CRationalEntity &other) {
  if (this == &other) return *this;
  CLiveEntity::operator=(other);
  en_stslStateStack = other.en_stslStateStack;
  return *this;
}

CRationalEntity::~CRationalEntity() {
  if (en_pwoWorld != nullptr && en_timeTimer >= 0) en_pwoWorld->CancelTimer(this);
}

void CRationalEntity::ClearMovingTemp() {}
void CRationalEntity::PreMoving() {}
void CRationalEntity::DoMoving() {}
void CRationalEntity::PostMoving() {}

// Layout: "RTNL" timer time, timer order, stack depth, then (state, owner class) per level.
void CRationalEntity::Write_t(CTStream *ostr) {
  CLiveEntity::Write_t(ostr);
  CTStream &strm = *ostr;
  strm.WriteID_t("RTNL");
  strm << (DOUBLE)en_timeTimer << en_ulTimerSeq << (ULONG)en_stslStateStack.size();
  for (const CStateStackEntry &sse : en_stslStateStack) {
    strm << sse.sse_slState;
    strm.WriteString_t(en_pcrClass->cr_apcrChain[(size_t)sse.sse_iOwnerDepth]->cr_strExportName);
  }
}

void CRationalEntity::Read_t(CTStream *istr) {
  CLiveEntity::Read_t(istr);
  CTStream &strm = *istr;
  strm.ExpectID_t("RTNL");
  DOUBLE tmTimer;
  ULONG ulSeq, ctLevels;
  strm >> tmTimer >> ulSeq >> ctLevels;
  if (ctLevels > 1024) strm.Throw_t("state stack of %u levels", ctLevels);
  en_stslStateStack.clear();
  std::string strOwner;
  for (ULONG i = 0; i < ctLevels; i++) {
    SLONG slState;
    strm >> slState;
    strm.ReadString_t(strOwner);
    const CDLLEntityClass *pdecOwner = nullptr;
    for (CClassRuntime *pcr : en_pcrClass->cr_apcrChain) {
      if (pcr->cr_strExportName == strOwner) pdecOwner = pcr->cr_pdec;
    }
    if (pdecOwner == nullptr) strm.Throw_t("state owner '%s' is not in the chain of '%s'", strOwner.c_str(), GetClassName());
    const INDEX iOwnerDepth = en_pcrClass->DepthOf(pdecOwner);
    const CStateRow *psr = en_pcrClass->FindRow(slState, iOwnerDepth);
    if (psr == nullptr) strm.Throw_t("state 0x%08x is not in class '%s'", (unsigned)slState, strOwner.c_str());
    en_stslStateStack.push_back({slState, pdecOwner, psr->sr_pehe, iOwnerDepth});
  }
  if (en_timeTimer >= 0 && en_pwoWorld != nullptr) en_pwoWorld->CancelTimer(this);
  en_timeTimer = tmTimer;
  en_ulTimerSeq = ulSeq;
  if (en_timeTimer >= 0 && en_pwoWorld != nullptr) en_pwoWorld->RestoreTimer(this);
}

CEventHandler CRationalEntity::HandlerForStateAndEvent(SLONG slState, SLONG slEvent) {
  const CStateRow *psr = en_pcrClass->FindRow(slState, 0);
  return psr != nullptr ? psr->sr_pehe->ehe_pHandler : nullptr;
}

const CStateRow &CRationalEntity::ResolveTarget(INDEX iLevel, SLONG slTarget, BOOL bOverride) const {
  const CClassRuntime &cr = *en_pcrClass;
  const CStateRow *psr;
  if (bOverride) {
    psr = cr.OverrideRow(slTarget);
  } else {
    // Without override a state is looked up from the class whose handler asks, then its bases: classes
    // sharing a class ID each find their own states.
    INDEX iFrom = 0;
    if (iLevel >= 0 && iLevel < (INDEX)en_stslStateStack.size()) iFrom = std::max<INDEX>(en_stslStateStack[(size_t)iLevel].sse_iOwnerDepth, 0);
    psr = cr.FindRow(slTarget, iFrom);
    if (psr == nullptr && iFrom > 0) psr = cr.FindRow(slTarget, 0);
  }
  if (psr == nullptr) FatalError("%s: no state 0x%08x", GetClassName(), (unsigned)slTarget);
  return *psr;
}

// The stack keeps what the row resolved; levels above it end.
void CRationalEntity::SetLevel(INDEX iLevel, const CStateRow &sr) {
  en_stslStateStack.resize((size_t)iLevel + 1);
  CStateStackEntry &sse = en_stslStateStack[(size_t)iLevel];
  sse.sse_slState = sr.sr_slState;
  sse.sse_pdecOwner = sr.sr_pdecOwner;
  sse.sse_pehe = sr.sr_pehe;
  sse.sse_iOwnerDepth = sr.sr_iDepth;
  if (!_pRecorder->rec_setStatesWatched.empty() && _pRecorder->rec_setStatesWatched.count(sr.sr_pehe) != 0) {
    _pRecorder->rec_asStates.push_back({.iTick = _pTimer->tm_iTick, .slID = (SLONG)en_ulID, .pehe = sr.sr_pehe, .sqOrder = _pRecorder->NextOrder()});
  }
}

BOOL CRationalEntity::RunHandler(INDEX iLevel, const CEntityEvent &ee) {
  const CEventHandlerEntry *pehe = en_stslStateStack[(size_t)iLevel].sse_pehe;
  INDEX iOldLevel = en_iHandlingLevel;
  CWorld::HandlerScope hs(en_pwoWorld, this);
  en_iHandlingLevel = iLevel;
  BOOL bHandled = (this->*(pehe->ehe_pHandler))(ee);
  en_iHandlingLevel = iOldLevel;
  return bHandled;
}

BOOL CRationalEntity::HandleFromLevel(INDEX iLevel, const CEntityEvent &ee) {
  // An event a level does not take goes to the procedure that called it, down to Main.
  for (INDEX i = iLevel; i >= 0; i--) {
    if (i >= (INDEX)en_stslStateStack.size()) continue;
    if (RunHandler(i, ee)) return TRUE;
    if (IsDeleted()) return TRUE;
  }
  return FALSE;
}

BOOL CRationalEntity::HandleEvent(const CEntityEvent &ee) {
  if (en_stslStateStack.empty()) return FALSE;
  return HandleFromLevel((INDEX)en_stslStateStack.size() - 1, ee);
}

void CRationalEntity::Jump(SLONG slTargetState, BOOL bOverride, const CEntityEvent &eeInput) {
  if (en_stslStateStack.empty()) return;
  INDEX iLevel = CurrentLevel();
  SetLevel(iLevel, ResolveTarget(iLevel, slTargetState, bOverride));
  RunHandler(iLevel, eeInput);
}

void CRationalEntity::Call(SLONG slTargetState, BOOL bOverride, const CEntityEvent &eeInput) {
  if (en_stslStateStack.empty()) return;
  INDEX iLevel = CurrentLevel();
  SetLevel(iLevel + 1, ResolveTarget(iLevel, slTargetState, bOverride));
  RunHandler(iLevel + 1, eeInput);
}

void CRationalEntity::Return(const CEntityEvent &eeReturn) {
  if (en_stslStateStack.empty()) return;
  INDEX iLevel = CurrentLevel();
  en_stslStateStack.resize((size_t)iLevel);
  if (iLevel == 0) {
    // Main has returned: the machine has ended.
    UnsetTimer();
    return;
  }
  HandleFromLevel(iLevel - 1, eeReturn);
}

// A delay of 0 or less still arms the timer: it fires in the next tick.
void CRationalEntity::SetTimerAfter(TIME tmDelta) { SetTimerAt(_pTimer->CurrentTick() + (tmDelta > 0 ? tmDelta : 0)); }

void CRationalEntity::SetTimerAt(TIME tmAbsolute) {
  if (en_pwoWorld != nullptr && en_timeTimer >= 0) en_pwoWorld->CancelTimer(this);
  // A time that is no number arms none either: among the timers it would stand first for ever and
  // hold back every other.
  if (!(tmAbsolute >= 0)) {
    en_timeTimer = -1;
    return;
  }
  en_timeTimer = tmAbsolute;
  if (en_pwoWorld != nullptr) en_pwoWorld->ScheduleTimer(this);
}

void CRationalEntity::UnsetTimer() {
  if (en_pwoWorld != nullptr && en_timeTimer >= 0) en_pwoWorld->CancelTimer(this);
  en_timeTimer = -1;
}

void CRationalEntity::StartMachine(const CEntityEvent &ee) {
  UnsetTimer();
  en_stslStateStack.clear();
  SetLevel(0, ResolveTarget(-1, 1, TRUE));
  RunHandler(0, ee);
}

void CRationalEntity::StopMachine() {
  UnsetTimer();
  en_stslStateStack.clear();
}
