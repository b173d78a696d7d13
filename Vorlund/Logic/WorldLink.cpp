#include <Vorlund/Logic/WorldLink.h>
#include <Engine/Network/Network.h>

VL_PROPERTIES(CWorldLink,
  VL_PROPERTY(STRING, 1, m_strGroup, "Group", 'G', CTString("")),
  VL_PROPERTY(FILENAMENODEP, 2, m_strWorld, "World", 'W', CTString("")),
  VL_PROPERTY(BOOL, 3, m_bStoreWorld, "Store world", 'S', FALSE),
  VL_PROPERTY_ENUM(WorldLinkType, 4, m_eType, "Type", 'Y', WLT_RELATIVE))
VL_COMPONENTS(CWorldLink,
  VL_COMPONENT(MODEL, CWorldLink::MODEL_WORLDLINK, "EFNMModels\\Editor\\WorldLink.mdl"),
  VL_COMPONENT(TEXTURE, CWorldLink::TEXTURE_WORLDLINK, "EFNMModels\\Editor\\WorldLink.tex"))
VL_STATES(CWorldLink, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CWorldLink, vl::names::WorldLink, "Thumbnails\\WorldLink.tbn")

// The engine changes the world later; a second link triggered before then overwrites the hand-over and
// asks again.
BOOL CWorldLink::HandleEvent(const CEntityEvent &ee) {
  if (!ee.Is<ETrigger>()) return FALSE;
  _strWorldLinkGroup = m_strGroup;
  _plWorldLinkPlacement = GetPlacement();
  _wltWorldLinkType = m_eType;
  _pNetwork->ChangeLevel(m_strWorld, m_bStoreWorld, 0);
  return TRUE;
}

// Whatever the designer named it, it is named by its group.
BOOL CWorldLink::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  SetModel(MODEL_WORLDLINK);
  SetModelMainTexture(TEXTURE_WORLDLINK);
  m_strName.PrintF("World link - %s", m_strGroup.c_str());
  return TRUE;
}
