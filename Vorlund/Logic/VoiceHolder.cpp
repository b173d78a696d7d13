/*
 * Sets up an entity whose states all come from the shared message steps; the class itself adds
 * loading the sound ahead, a description made from the file name, and the count that ends it.
 */
#include <Vorlund/Logic/VoiceHolder.h>
#include <Vorlund/Logic/MessageProcedures.h>

// The description stands second although its ID is 3.
VL_PROPERTIES(CVoiceHolder,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("VoiceHolder")),
  VL_PROPERTY(STRING, 3, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FILENAME, 2, m_fnmMessage, "Message", 'M', CTFileName("")),
  VL_PROPERTY(BOOL, 5, m_bActive, "Active", 'A', TRUE),
  VL_PROPERTY(INDEX, 6, m_ctMaxTrigs, "Max trigs", 'X', 1))
VL_COMPONENTS(CVoiceHolder,
  VL_COMPONENT(MODEL, CVoiceHolder::MODEL_HOLDER, "EFNMModels\\Editor\\VoiceHolder.mdl"),
  VL_COMPONENT(TEXTURE, CVoiceHolder::TEXTURE_HOLDER, "EFNMModels\\Editor\\VoiceHolder.tex"))
VL_STATES_SHARING(CVoiceHolder, vl::message,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(WaitForTriggers, 0x00e70000),
  VL_SHARED_STEP(EndMain, 0x00e70001))
VL_CLASS_RECORD(CVoiceHolder, vl::names::VoiceHolder, "Thumbnails\\VoiceHolder.tbn")

// A file the level names outside the data root is not loaded.
void CVoiceHolder::Precache() {
  if (m_fnmMessage.IsEmpty() || !CFileSystem::IsNameBelowRoot(m_fnmMessage)) return;
  // A sound that fails to load with an engine error is passed over, so precaching carries on
  // without it.
  try {
    _pAssets->ObtainSound_t(m_fnmMessage);
  } catch (const CEngineError &) {
  }
}

const CTString &CVoiceHolder::GetDescription() const {
  // The name goes in as an argument, so a percent sign in it is not read as a format.
  m_strDescription.PrintF("%s", m_fnmMessage.FileName().c_str());
  return m_strDescription;
}

// After "Max trigs" messages the holder is gone.
BOOL CVoiceHolder::MessageHanded() {
  // Zero or less means no limit and is never counted down; a count of 2 returns TRUE at 1 left,
  // then destroys the holder at 0.
  if (m_ctMaxTrigs <= 0) return TRUE;
  m_ctMaxTrigs--;
  if (m_ctMaxTrigs != 0) return TRUE;
  Destroy();
  return vl::GoOn(*this, stEndMain);
}
