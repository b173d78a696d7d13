/*
 * Ties the message holder to the engine through its property, component and state tables, with the
 * states running the shared message steps; its own code just derives the description from the
 * message file.
 */
#include <Vorlund/Logic/MessageHolder.h>
#include <Vorlund/Logic/MessageProcedures.h>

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
VL_STATES_SHARING(CMessageHolder, vl::message,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(WaitForTriggers, 0x00e20000),
  VL_SHARED_STEP(EndMain, 0x00e20001))
VL_CLASS_RECORD(CMessageHolder, vl::names::MessageHolder, "Thumbnails\\MessageHolder.tbn")

const CTString &CMessageHolder::GetDescription() const {
  // Written anew on each call, so it follows a changed m_fnmMessage; "%s" keeps a percent sign in
  // the name literal.
  m_strDescription.PrintF("%s", m_fnmMessage.FileName().c_str());
  // A reference to the member, not a copy: the next call rewrites the text a caller still holds.
  return m_strDescription;
}
