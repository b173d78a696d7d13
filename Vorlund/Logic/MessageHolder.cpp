#include <Vorlund/Logic/MessageHolder.h>
#include <Vorlund/Common/EntityInfo.h>

// The description stands second although its ID is 3.
VL_PROPERTIES(CMessageHolder,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("MessageHolder")),
  VL_PROPERTY(STRING, 3, m_strDescription, "", 0, ""),
  VL_PROPERTY(FILENAME, 2, m_fnmMessage, "Message", 'M', CTFileName("")),
  VL_PROPERTY(FLOAT, 4, m_fDistance, "Distance", 'D', 2.0f),
  VL_PROPERTY(BOOL, 5, m_bActive, "Active", 'A', TRUE),
  VL_PROPERTY(ENTITYPTR, 6, m_penNext, "Next", 'X', nullptr))
VL_COMPONENTS(CMessageHolder,
  VL_COMPONENT(MODEL, CMessageHolder::MODEL_HOLDER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CMessageHolder::TEXTURE_HOLDER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES(CMessageHolder,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForTriggers, 0x00e20000),
  VL_STEP(EndMain, 0x00e20001))
VL_CLASS_RECORD(CMessageHolder, vl::names::MessageHolder, "Thumbnails\\MessageHolder.tbn")

const CTString &CMessageHolder::GetDescription() const {
  m_strDescription.PrintF("%s", m_fnmMessage.FileName().c_str());
  return m_strDescription;
}

BOOL CMessageHolder::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_HOLDER, TEXTURE_HOLDER);
  return vl::WaitForEvents(*this, stWaitForTriggers);
}

BOOL CMessageHolder::WaitForTriggers(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.Is<EActivate>() || __eeInput.Is<EDeactivate>()) {
    m_bActive = __eeInput.Is<EActivate>();
    return TRUE;
  }
  if (!__eeInput.Is<ETrigger>()) return FALSE;
  if (!m_bActive) return TRUE;
  if (CEntity *penPlayer = FixupCausedToPlayer(this, __eeInput.As<ETrigger>().penCaused, TRUE)) {
    EComputerMessage eMessage;
    eMessage.fnmMessage = m_fnmMessage;
    penPlayer->SendEvent(eMessage);
  }
  return TRUE;
}

BOOL CMessageHolder::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }
